// The general error handler and the message-box seam.
#include "errorhandler.h"
#include "errors.h"
#include "messagebox.h"

#include <QPushButton>
#include <QtTest>

using kw::MessageBox;

class TstSeams : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageBox::setTestModus(true); }

    void foutmeldingKrijgtPunt_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("getoond");
        QTest::newRow("zonder punt") << "File not found" << "File not found.";
        QTest::newRow("met punt") << "Klaar." << "Klaar.";
    }
    void foutmeldingKrijgtPunt()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, getoond);
        kw::bewaakt([&] { throw kw::EInOutError(tekst.toStdString()); });
        const auto g = MessageBox::getoond();
        QCOMPARE(g.size(), 1);
        QCOMPARE(g[0].soort, MessageBox::Foutmelding);
        QCOMPARE(g[0].titel, QStringLiteral("Kwistelen"));
        QCOMPARE(g[0].tekst, getoond);
    }

    void handlerGaatDoorNaFoutEnHoudtWatAlGedaanWas()
    {
        QPushButton knop;
        int stappen = 0;
        kw::verbind(&knop, &QPushButton::clicked, &knop, [&] {
            ++stappen;
            throw kw::EConvertError("'abc' is not a valid integer value");
        });
        knop.click();
        knop.click();
        QCOMPARE(stappen, 2);
        QCOMPARE(MessageBox::teksten(),
                 QStringList({"'abc' is not a valid integer value.", "'abc' is not a valid integer value."}));
    }

    void geheugenfout()
    {
        kw::bewaakt([] { throw std::bad_alloc(); });
        QCOMPARE(MessageBox::teksten(), QStringList{"Out of memory."});
    }

    void vragenNemenAntwoordenOpVolgorde()
    {
        MessageBox::setNextAnswer(MessageBox::OK);
        MessageBox::setNextAnswer(MessageBox::Cancel);
        MessageBox::bericht(QStringLiteral("info"));  // takes no queued answer
        QVERIFY(MessageBox::vraag(QStringLiteral("een")));
        QVERIFY(!MessageBox::vraag(QStringLiteral("twee")));
        QVERIFY(!MessageBox::vraag(QStringLiteral("zonder antwoord: Cancel")));
        const auto g = MessageBox::getoond();
        QCOMPARE(g[0].soort, MessageBox::Eigen);
        QCOMPARE(g[1].soort, MessageBox::Vraag);
        QCOMPARE(g[1].titel, QStringLiteral("Kwistelen"));
    }
};

QTEST_MAIN(TstSeams)
#include "tst_seams.moc"
