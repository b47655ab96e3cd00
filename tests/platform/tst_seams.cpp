// The general error handler and the message-box seam.
#include "errorhandler.h"
#include "errors.h"
#include "filedialog.h"
#include "messagebox.h"
#include "wachtrij.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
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

    // Asked without a queued answer, everything counts as closed by the user, and what was shown is
    // kept: the kind, the caption, the text and the buttons of a box; the settings of a file dialog;
    // the prompt of the input box; the name of a dialog.
    void zonderAntwoordGesloten()
    {
        QVERIFY(!MessageBox::vraag(QStringLiteral("Doorgaan?")));
        QCOMPARE(MessageBox::bewaarVraag(QStringLiteral("Bewaren?")), MessageBox::Annuleren);
        QCOMPARE(MessageBox::herstelVraag(QStringLiteral("Terug?")), MessageBox::Terugzetten);
        MessageBox::waarschuwing(QStringLiteral("Let op"));
        const auto b = kwtest::Wachtrij::berichten();
        QCOMPARE(b.size(), 4);
        QCOMPARE(b[0].soort, MessageBox::Vraag);
        QCOMPARE(b[0].knoppen, (QStringList{"OK", "Cancel"}));
        QCOMPARE(b[0].standaard, 0);
        QCOMPARE(b[0].sluiten, 1);
        QCOMPARE(b[1].soort, MessageBox::BewaarVraag);
        QCOMPARE(b[1].titel, QStringLiteral("Kwistelen"));
        QCOMPARE(b[1].knoppen, (QStringList{"&Bewaren", "&Niet bewaren", "&Annuleren"}));
        QCOMPARE(b[1].standaard, 0);
        QCOMPARE(b[2].soort, MessageBox::HerstelVraag);
        QCOMPARE(b[2].knoppen, (QStringList{"&Terugzetten", "&Weggooien"}));
        QCOMPARE(b[2].sluiten, 0);
        QCOMPARE(b[3].soort, MessageBox::Waarschuwing);
        QCOMPARE(b[3].titel, QStringLiteral("Waarschuwing"));
        QCOMPARE(b[3].tekst, QStringLiteral("Let op"));

        QTemporaryDir map;
        kw::FileDialog open(kw::FileDialog::Openen);
        open.title = QStringLiteral("Les laden");
        open.filter = QStringLiteral("Lessen *.les|*.les");
        open.initialDir = map.path();
        open.fileName = QStringLiteral("oud.les");
        QVERIFY(!open.execute(nullptr));
        QCOMPARE(open.fileName, QStringLiteral("oud.les"));
        const auto d = kwtest::Wachtrij::bestandsdialogen();
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].soort, kw::FileDialog::Openen);
        QCOMPARE(d[0].title, QStringLiteral("Les laden"));
        QCOMPARE(d[0].filter, QStringLiteral("Lessen *.les|*.les"));
        QCOMPARE(d[0].initialDir, map.path());

        QCOMPARE(kw::InputBox::vraag(nullptr, QStringLiteral("Nieuw"), QStringLiteral("Naam"), QStringLiteral("x")),
                 QStringLiteral("x"));
        QCOMPARE(kwtest::Wachtrij::invoer().size(), 1);
        QCOMPARE(kwtest::Wachtrij::invoer()[0].prompt, QStringLiteral("Naam"));

        QDialog dlg;
        dlg.setObjectName(QStringLiteral("FProef"));
        QCOMPARE(kw::dialoogloper().toonModaal(dlg), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(kwtest::Wachtrij::dialogen().size(), 1);
        QCOMPARE(kwtest::Wachtrij::dialogen()[0].naam, QStringLiteral("FProef"));
    }

    // A queued file name gets the dialog's default extension when it has none and becomes the full path;
    // the dialog starts in that folder the next time.
    void bestandKrijgtExtensieEnMap()
    {
        QTemporaryDir map;
        kw::FileDialog opslaan(kw::FileDialog::Opslaan);
        opslaan.defaultExt = QStringLiteral("les");
        kwtest::Wachtrij::bestand(map.filePath(QStringLiteral("nieuw")));
        kwtest::Wachtrij::bestand(map.filePath(QStringLiteral("lijst.txt")));
        QVERIFY(opslaan.execute(nullptr));
        QCOMPARE(opslaan.fileName, map.filePath(QStringLiteral("nieuw.les")));
        QVERIFY(opslaan.execute(nullptr));
        QCOMPARE(opslaan.fileName, map.filePath(QStringLiteral("lijst.txt")));
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().constLast().initialDir, map.path());
    }

    // A queued action gets the dialog while it is shown and presses its real button; the dialog's
    // result is what the button made it. A dialog left open stays until it is closed.
    void dialoogKrijgtActie()
    {
        QDialog dlg;
        auto *ok = new QPushButton(QStringLiteral("OK"), &dlg);
        connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
        bool zichtbaar = false;
        kwtest::Wachtrij::dialoog<QDialog>([&](QDialog &d) {
            zichtbaar = d.isVisible();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        kwtest::Wachtrij::laatOpen();
        QCOMPARE(kw::dialoogloper().toonModaal(dlg), int(QDialog::Accepted));
        QVERIFY(zichtbaar);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(kw::dialoogloper().toonModaal(dlg), int(QDialog::Rejected));
        QCOMPARE(kwtest::Wachtrij::open(), &dlg);
        QVERIFY(dlg.isVisible());
        dlg.close();
    }

    // In strict mode a question without a queued answer ends the test program, with the question's
    // text, instead of being answered for the test.
    void strengZonderAntwoordStopt()
    {
        if (qEnvironmentVariableIsSet("KW_STRENG_KIND")) {
            kwtest::Wachtrij::streng();
            MessageBox::vraag(QStringLiteral("Wie antwoordt hier?"));
            return;
        }
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KW_STRENG_KIND"), QStringLiteral("1"));
        kind.setProcessEnvironment(env);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("strengZonderAntwoordStopt")});
        QVERIFY(kind.waitForFinished(60000));
        QVERIFY(kind.exitStatus() == QProcess::CrashExit || kind.exitCode() != 0);
        const QString uit = QString::fromUtf8(kind.readAllStandardError() + kind.readAllStandardOutput());
        QVERIFY2(uit.contains(QStringLiteral("question without a queued answer: Wie antwoordt hier?")), qPrintable(uit));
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

    // The real question between two courses: its two buttons with their own texts, the first the
    // default; Escape counts as the second.
    void echteKeuzeVraag_data()
    {
        QTest::addColumn<QString>("knop");  // a button's text, or the key pressed
        QTest::addColumn<bool>("eerste");
        QTest::newRow("eerste knop") << "Laden zonder leerschema" << true;
        QTest::newRow("tweede knop") << "Annuleren" << false;
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("Escape") << "Escape" << false;
    }
    void echteKeuzeVraag()
    {
        QFETCH(QString, knop);
        QFETCH(bool, eerste);
        kwtest::Wachtrij::echt();
        QStringList knoppen;
        QString standaard;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            standaard = box->defaultButton()->text();
            QPushButton *gekozen = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                knoppen << b->text();
                if (b->text() == knop)
                    gekozen = qobject_cast<QPushButton *>(b);
            }
            if (gekozen)
                QTest::mouseClick(gekozen, Qt::LeftButton);
            else
                QTest::keyClick(box, knop == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        });
        const bool k = MessageBox::keuzeVraag(QStringLiteral("Het leerschema klopt niet."),
                                              QStringLiteral("Laden zonder leerschema"), QStringLiteral("Annuleren"));
        kwtest::Wachtrij::installeer();
        QCOMPARE(k, eerste);
        knoppen.sort();
        QCOMPARE(knoppen, (QStringList{"Annuleren", "Laden zonder leerschema"}));
        QCOMPARE(standaard, QStringLiteral("Laden zonder leerschema"));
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
