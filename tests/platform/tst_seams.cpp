// The general error handler and the message-box seam.
#include "errorhandler.h"
#include "errors.h"
#include "filedialog.h"
#include "messagebox.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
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

    // The running program shows its boxes and dialogs for real and keeps no log of them: a box is only
    // counted. The log is there while a test asks for it.
    void zonderTestModusBlijftNietsBewaard()
    {
        kw::InputBox::reset();
        MessageBox::bericht(QStringLiteral("in de test"));
        QCOMPARE(MessageBox::teksten(), QStringList{"in de test"});
        MessageBox::setTestModus(false);
        const quint64 voor = MessageBox::aantalGetoond();
        int gesloten = 0;
        const auto sluitStraks = [&] {
            QTimer::singleShot(0, this, [&] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                QApplication::activeModalWidget()->close();
                ++gesloten;
            });
        };
        for (int i = 0; i < 3; ++i) {
            sluitStraks();
            MessageBox::bericht(QStringLiteral("echt"));
        }
        sluitStraks();
        QCOMPARE(kw::InputBox::vraag(nullptr, QStringLiteral("Geef nieuwe categorie op"), QString(), QString()),
                 QString());
        QCOMPARE(gesloten, 4);
        QCOMPARE(MessageBox::aantalGetoond(), voor + 3);
        QVERIFY(MessageBox::getoond().isEmpty());
        QVERIFY(kw::InputBox::getoond().isEmpty());
    }
};

QTEST_MAIN(TstSeams)
#include "tst_seams.moc"
