// The name and password dialog, through its real controls.
#include "codec.h"
#include "lesbestand.h"
#include "testsupport.h"
#include "tfww.h"
#include "vragenbank.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>


// Each slot gets a fresh dialog, built in init after kwtest::begin() and deleted in cleanup; tests
// reach its boxes and buttons only through findChild with their object names.
class TstTFWW : public QObject {
    Q_OBJECT
    kw::TFWW *dlg = nullptr;

private slots:
    void init()
    {
        kwtest::begin();
        // The dialog is given kwtest::bank(), the same bank whose Gebruiker the tests check after
        // clicking, so what OK stores is where the checks look.
        dlg = new kw::TFWW(kwtest::bank());
    }
    void cleanup() { delete dlg; }

    void okBewaartWatGetyptIs_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("ww");
        QTest::addColumn<QString>("naamNa");
        QTest::addColumn<QString>("wwNa");
        QTest::newRow("gewoon") << "Jan" << "geheim" << "Jan" << "geheim";
        // Only an empty password is replaced, by "-algemeen-"; the rows below show that blank,
        // accented or empty names and passwords are stored exactly as typed, without trimming.
        QTest::newRow("leeg wachtwoord") << "Jan" << "" << "Jan" << "-algemeen-";
        QTest::newRow("blanks blijven") << "  " << " x " << "  " << " x ";
        QTest::newRow("lege naam") << "" << "w" << "" << "w";
        QTest::newRow("accent") << QString::fromUtf8("Jos\u00e9") << "w" << QString::fromUtf8("Jos\u00e9") << "w";
        QTest::newRow("Russisch") << "Иван" << "пароль" << "Иван" << "пароль";
        QTest::newRow("Arabisch en Chinees") << "محمد" << "密码" << "محمد" << "密码";
        // These characters lie outside the Basic Multilingual Plane, so QString holds each as a
        // surrogate pair, and both halves must come back through naarQt.
        QTest::newRow("buiten het basisvlak") << "\U0001F415" << "\U00020000" << "\U0001F415" << "\U00020000";
    }
    void okBewaartWatGetyptIs()
    {
        QFETCH(QString, naam);
        QFETCH(QString, ww);
        QFETCH(QString, naamNa);
        QFETCH(QString, wwNa);
        dlg->FormShow();
        // The texts are set after FormShow because FormShow fills the boxes from the bank's
        // identity, as the test of the dialog's opening shows.
        dlg->findChild<QLineEdit *>("NaamEdit")->setText(naam);
        dlg->findChild<QLineEdit *>("WWEdit")->setText(ww);
        dlg->findChild<QPushButton *>("OKBtn")->click();
        QCOMPARE(kw::naarQt(kwtest::bank().Gebruiker.Naam), naamNa);
        QCOMPARE(kw::naarQt(kwtest::bank().Gebruiker.Wachtwoord), wwNa);
    }

    // A name or password pasted with its line end is taken without it.
    void geplaktZonderRegeleinde()
    {
        dlg->FormShow();
        for (const char *naam : {"NaamEdit", "WWEdit"}) {
            auto *e = dlg->findChild<QLineEdit *>(naam);
            e->clear();
            // The clipboard is set again before each paste, and the box must drop the trailing
            // "\r\n" on its own.
            QGuiApplication::clipboard()->setText(QStringLiteral("Jan\r\n"));
            e->paste();
            QCOMPARE(e->text(), QStringLiteral("Jan"));
        }
        dlg->findChild<QPushButton *>("OKBtn")->click();
        // Both boxes were pasted with "Jan", so the name and the password each end up "Jan".
        QCOMPARE(kwtest::bank().Gebruiker.Naam, std::string("Jan"));
        QCOMPARE(kwtest::bank().Gebruiker.Wachtwoord, std::string("Jan"));
    }

    void opentMetDeHuidigeIdentiteitEnVerbergtHetWachtwoord()
    {
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        dlg->FormShow();
        auto *ww = dlg->findChild<QLineEdit *>("WWEdit");
        QCOMPARE(dlg->findChild<QLineEdit *>("NaamEdit")->text(), QStringLiteral("Jan"));
        QCOMPARE(ww->text(), QStringLiteral("-algemeen-"));
        QCOMPARE(ww->echoMode(), QLineEdit::Password);
        QVERIFY(dlg->findChild<QPushButton *>("OKBtn")->isDefault());
    }

    // Confirming the dialog sets a new identity: the next save makes a new hash of the password, with a
    // new salt, also when the password stayed the same; saves in between keep the hash they made. The
    // dialog shows the password itself again (masked), not its hash.
    void okGeeftEenNieuweHash()
    {
        // Skips the first line of the saved lesson text, the name, and returns the second, which
        // holds the password as it is saved.
        const auto wachtwoordRegel = [] {
            const std::string les = kw::lesTekst(kwtest::bank());
            kw::RegelLezer lezer(les);
            lezer.volgende();
            return std::string(lezer.volgende());
        };
        auto *ww = dlg->findChild<QLineEdit *>("WWEdit");
        dlg->FormShow();
        dlg->findChild<QLineEdit *>("NaamEdit")->setText("Jan");
        ww->setText("Geheim");
        dlg->findChild<QPushButton *>("OKBtn")->click();
        kwtest::bank().nieuweCategorie("A");
        const std::string eerste = wachtwoordRegel();
        QVERIFY(kw::isWachtwoordHash(eerste));
        // Typed as "Geheim", the hash accepts "GEHEIM" here and "geheim" below, so these checks
        // show that matching ignores case.
        QVERIFY(kw::wachtwoordKlopt(eerste, "GEHEIM"));
        // A second save gives the identical line, so the salt and hash are kept between saves and
        // are not remade each time.
        QCOMPARE(wachtwoordRegel(), eerste);

        // Closed, the dialog keeps no password in its box; opened again, it shows the identity's.
        QVERIFY(ww->text().isEmpty());
        dlg->FormShow();
        QCOMPARE(ww->text(), QStringLiteral("Geheim"));
        QCOMPARE(ww->echoMode(), QLineEdit::Password);
        // Cancel also empties the password box and leaves the saved hash as it was.
        dlg->findChild<QPushButton *>("CancelBtn")->click();
        QVERIFY(ww->text().isEmpty());
        QCOMPARE(wachtwoordRegel(), eerste);

        dlg->FormShow();
        // OK with the password left unchanged still counts as a new identity, so the next save
        // gives a different hash for the same password.
        dlg->findChild<QPushButton *>("OKBtn")->click();
        QCOMPARE(kwtest::bank().Gebruiker.Wachtwoord, std::string("Geheim"));
        const std::string tweede = wachtwoordRegel();
        QVERIFY(tweede != eerste);
        QVERIFY(kw::wachtwoordKlopt(tweede, "geheim"));
    }

    void laatMaarVerandertNiets()
    {
        kwtest::bank().Gebruiker = {"Jan", "w"};
        dlg->FormShow();
        dlg->findChild<QLineEdit *>("NaamEdit")->setText("Piet");
        dlg->findChild<QPushButton *>("CancelBtn")->click();
        QCOMPARE(kwtest::bank().Gebruiker.Naam, std::string("Jan"));
        QCOMPARE(kwtest::bank().Gebruiker.Wachtwoord, std::string("w"));
    }
};

// QTEST_MAIN, unlike the GUI-less entry point, provides the application object that the widgets
// and the clipboard need.
QTEST_MAIN(TstTFWW)
#include "tst_tfww.moc"
