// The general error handler and the message-box seam.
#include "errorhandler.h"
#include "errors.h"
#include "filedialog.h"
#include "messagebox.h"
#include "wachtrij.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using kw::MessageBox;

class TstSeams : public QObject {
    Q_OBJECT
private slots:
    void init() { kwtest::Wachtrij::installeer(); }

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
        const auto g = kwtest::Wachtrij::berichten();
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
        QCOMPARE(kwtest::Wachtrij::teksten(),
                 QStringList({"'abc' is not a valid integer value.", "'abc' is not a valid integer value."}));
    }

    void geheugenfout()
    {
        kw::bewaakt([] { throw std::bad_alloc(); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Out of memory."});
    }

    void vragenNemenAntwoordenOpVolgorde()
    {
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        MessageBox::bericht(QStringLiteral("info"));  // takes no queued answer
        QVERIFY(MessageBox::vraag(QStringLiteral("een")));
        QVERIFY(!MessageBox::vraag(QStringLiteral("twee")));
        QVERIFY(!MessageBox::vraag(QStringLiteral("zonder antwoord: Cancel")));
        const auto g = kwtest::Wachtrij::berichten();
        QCOMPARE(g[0].soort, MessageBox::Eigen);
        QCOMPARE(g[1].soort, MessageBox::Vraag);
        QCOMPARE(g[1].titel, QStringLiteral("Kwistelen"));
    }

    // The save question takes its own queue of choices, "Annuleren" when none is queued.
    void bewaarVraagNeemtKeuzesOpVolgorde()
    {
        kwtest::Wachtrij::keuze(MessageBox::NietBewaren);
        kwtest::Wachtrij::keuze(MessageBox::Bewaren);
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        QCOMPARE(MessageBox::bewaarVraag(QStringLiteral("een")), MessageBox::NietBewaren);
        QVERIFY(MessageBox::vraag(QStringLiteral("twee")));
        QCOMPARE(MessageBox::bewaarVraag(QStringLiteral("drie")), MessageBox::Bewaren);
        QCOMPARE(MessageBox::bewaarVraag(QStringLiteral("zonder keuze")), MessageBox::Annuleren);
        const auto g = kwtest::Wachtrij::berichten();
        QCOMPARE(g.size(), 4);
        QCOMPARE(g[0].soort, MessageBox::BewaarVraag);
        QCOMPARE(g[0].titel, QStringLiteral("Kwistelen"));
        QCOMPARE(g[1].soort, MessageBox::Vraag);
        QCOMPARE(kwtest::Wachtrij::teksten(), (QStringList{"een", "twee", "drie", "zonder keuze"}));
    }

    // The real save question: no icon, "Kwistelen" as caption, the three buttons with "Bewaren" the
    // default; each button gives its own answer, Enter the default's, Escape "Annuleren".
    void echteBewaarVraag_data()
    {
        QTest::addColumn<QString>("knop");  // a button's text, or the key pressed
        QTest::addColumn<int>("keuze");
        QTest::newRow("Bewaren") << "Bewaren" << int(MessageBox::Bewaren);
        QTest::newRow("Niet bewaren") << "Niet bewaren" << int(MessageBox::NietBewaren);
        QTest::newRow("Annuleren") << "Annuleren" << int(MessageBox::Annuleren);
        QTest::newRow("Enter") << "Enter" << int(MessageBox::Bewaren);
        QTest::newRow("Escape") << "Escape" << int(MessageBox::Annuleren);
    }
    void echteBewaarVraag()
    {
        QFETCH(QString, knop);
        QFETCH(int, keuze);
        kwtest::Wachtrij::echt();
        QStringList knoppen;
        QString titel, tekst, standaard;
        bool icoon = true;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            titel = box->windowTitle();
            tekst = box->text();
            icoon = box->icon() != QMessageBox::NoIcon;
            standaard = box->defaultButton()->text().remove('&');
            QPushButton *gekozen = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                knoppen << b->text().remove('&');
                if (b->text().remove('&') == knop)
                    gekozen = qobject_cast<QPushButton *>(b);
            }
            if (gekozen)
                QTest::mouseClick(gekozen, Qt::LeftButton);
            else
                QTest::keyClick(box, knop == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        });
        const MessageBox::Keuze k = MessageBox::bewaarVraag(QStringLiteral("Wijzigingen bewaren?"));
        kwtest::Wachtrij::installeer();
        QCOMPARE(int(k), keuze);
        knoppen.sort();
        QCOMPARE(knoppen, (QStringList{"Annuleren", "Bewaren", "Niet bewaren"}));
        QCOMPARE(standaard, QStringLiteral("Bewaren"));
        QCOMPARE(titel, QStringLiteral("Kwistelen"));
        QCOMPARE(tekst, QStringLiteral("Wijzigingen bewaren?"));
        QVERIFY(!icoon);
    }

    // The running program shows its boxes and dialogs for real and keeps no log of them: a box is only
    // counted. The log is there while a test asks for it.
    void zonderTestModusBlijftNietsBewaard()
    {
        MessageBox::bericht(QStringLiteral("in de test"));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"in de test"});
        kwtest::Wachtrij::echt();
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
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QVERIFY(kwtest::Wachtrij::invoer().isEmpty());
    }
};

QTEST_MAIN(TstSeams)
#include "tst_seams.moc"
