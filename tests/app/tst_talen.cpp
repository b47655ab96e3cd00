// Lessons in other scripts through the program's own windows: made in the editor by a user with a
// name in that script, saved, quizzed with answers typed, shown in the feedback, the mistakes and the
// overview, saved and loaded again; Arabic right to left wherever a question or an answer is shown.
#include "bankdialogen.h"
#include "opgaven.h"
#include "venstertest.h"

#include "codec.h"
#include "datum.h"
#include "errorhandler.h"
#include "filedialog.h"
#include "tffouten.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "tfresalg.h"
#include "tfresult.h"
#include "tfresultaten.h"
#include "tfww.h"
#include "vragenbank.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kw;
using namespace kwtest;

namespace {

struct Paar {
    QString vraag, antwoord;
};

// Where the text in a rectangle of a widget stands: -1 left of the middle, 1 right of it, 0 when
// nothing is drawn there. Text is every pixel that differs clearly from the background (also the grey
// of a disabled field); glyphs missing from the machine's fonts are drawn as boxes, which count too.
int inktKant(QWidget *w, QRect vak = {})
{
    const QImage beeld = w->grab().toImage();
    vak = (vak.isNull() ? beeld.rect() : vak).adjusted(4, 3, -4, -3);
    const int achtergrond = qGray(beeld.pixel(vak.topLeft()));
    int links = vak.right(), rechts = -1;
    for (int y = vak.top(); y <= vak.bottom(); ++y)
        for (int x = vak.left(); x <= vak.right(); ++x)
            if (std::abs(qGray(beeld.pixel(x, y)) - achtergrond) > 25) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
    if (rechts < 0)
        return 0;
    const int midden = (links + rechts) / 2;
    return midden > vak.center().x() ? 1 : -1;
}

QString vandaag() { return naarQt(vandaagTekst()); }

// Types a text key by key, as a keyboard of the language does: every key press brings one character.
void tik(QWidget *w, const QString &tekst)
{
    w->setFocus();
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const qsizetype n = tekst[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, tekst.mid(i, n));
        QCoreApplication::sendEvent(w, &druk);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, tekst.mid(i, n));
        QCoreApplication::sendEvent(w, &los);
        i += n - 1;
    }
}

// Replaces what an edit box holds by a text typed key by key.
void typTekst(QWidget *venster, const char *naam, const QString &tekst)
{
    auto *e = kind<QLineEdit>(venster, naam);
    e->clear();
    tik(e, tekst);
}

// A lesson file as the program writes it in UTF-8: the mark, then every line ended by CR LF.
std::string utf8Les(const QStringList &regels)
{
    std::string s = "\xEF\xBB\xBF";
    for (const QString &r : regels)
        s += vanQt(r) + "\r\n";
    return s;
}

} // namespace

class TstTalen : public QObject {
    Q_OBJECT

    QAction *actie(const char *naam) { return FMain->findChild<QAction *>(QLatin1String(naam)); }

private slots:
    void init()
    {
        beginVensters();
        FMain->show();
    }
    void cleanup() { eindVensters(); }

    // Three questions each: two ask for a word of the language, one asks in it. `getypt` is how the
    // first answer is typed: a letter with its accent as two characters where the language has such
    // letters, which is judged right against the one-character form the lesson holds.
    void lesInEenAnderSchrift_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("wachtwoord");
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QList<Paar>>("paren");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<bool>("rechtsNaarLinks");
        QTest::newRow("Russisch") << "Иван" << "пароль" << "Животные"
                                  << QList<Paar>{{"meeuw", "чайка"}, {"kat", "кошка"}, {"собака", "hond"}}
                                  << QStringLiteral("чаи\u0306ка") << false;
        QTest::newRow("Grieks") << "Γιάννης" << "κωδικός" << "Ζώα"
                                << QList<Paar>{{"hond", "σκύλος"}, {"kat", "γάτα"}, {"πουλί", "vogel"}}
                                << QStringLiteral("σκυ\u0301λος") << false;
        QTest::newRow("Pools") << "Łukasz" << "hasło" << "Zwierzęta"
                               << QList<Paar>{{"zwaan", "łabędź"}, {"kat", "kot"}, {"pies", "hond"}}
                               << QStringLiteral("łabe\u0328dz\u0301") << false;
        QTest::newRow("Turks") << "Ayşe" << "şifre" << "Hayvanlar"
                               << QList<Paar>{{"hond", "köpek"}, {"vogel", "kuş"}, {"ağaç", "boom"}}
                               << QStringLiteral("ko\u0308pek") << false;
        QTest::newRow("Chinees") << "王芳" << "密码" << "动物" << QList<Paar>{{"hond", "狗"}, {"kat", "猫"}, {"鸟", "vogel"}}
                                 << QStringLiteral("狗") << false;
        QTest::newRow("Arabisch") << "محمد" << "كلمة" << "حيوانات"
                                  << QList<Paar>{{"hond", "كلب"}, {"kat", "قطة"}, {"طائر", "vogel"}}
                                  << QStringLiteral("كلب") << true;
    }
    void lesInEenAnderSchrift()
    {
        QFETCH(QString, naam);
        QFETCH(QString, wachtwoord);
        QFETCH(QString, categorie);
        QFETCH(QList<Paar>, paren);
        QFETCH(QString, getypt);
        QFETCH(bool, rechtsNaarLinks);
        const int links = -1, rechts = 1, taal = rechtsNaarLinks ? rechts : links;
        QTemporaryDir map;

        // The user's name and password in the language.
        kwtest::naamEnWachtwoord({naam, wachtwoord});
        actie("Instellennaamenwachtwoord1")->trigger();
        QCOMPARE(naarQt(kwtest::bank().Gebruiker.Naam), naam);
        QCOMPARE(naarQt(kwtest::bank().Gebruiker.Wachtwoord), wachtwoord);

        // The lesson made in the editor, every text typed key by key.
        actie("MMaken")->trigger();
        QVERIFY(FMaken.bouw()->isVisible());
        kwtest::Wachtrij::tekst(categorie);
        FMaken.bouw()->NwCatBtn->click();
        for (const Paar &p : paren) {
            FMaken.bouw()->VraagEdit->clear();
            tik(FMaken.bouw()->VraagEdit, p.vraag);
            FMaken.bouw()->AntwEdit->clear();
            tik(FMaken.bouw()->AntwEdit, p.antwoord);
            if (&p == &paren[0])
                QCOMPARE(inktKant(FMaken.bouw()->AntwEdit), taal);
            FMaken.bouw()->VlgBtn->click();
        }
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(kwtest::bank().AantVragen(1), 3);
        QCOMPARE(naarQt(kwtest::bank().CatNaam(1)), categorie);
        QCOMPARE(naarQt(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord), paren[0].antwoord);
        QCOMPARE(naarQt(kwtest::vraag(kwtest::bank(), 1, 3).HerkomstCat), categorie);

        // Back to the main window, whose menu now offers the quiz.
        FMaken.bouw()->StpBtn->click();
        FMain->FormActivate();

        // Saved as UTF-8 with the byte-order mark, in the lines of every lesson.
        const QString eerste = map.filePath(QStringLiteral("les.les"));
        kwtest::Wachtrij::bestand(eerste);
        bewaakt([] { FMain->MBewarenClick(); });
        QStringList regels{naam, wachtwoord, "1", categorie, "3"};
        for (const Paar &p : paren)
            regels << p.vraag << p.antwoord << categorie << "0" << "0" << vandaag() << "";
        QCOMPARE(kwtest::metWachtwoord(kwtest::leesBestand(eerste), vanQt(wachtwoord)), utf8Les(regels));

        // The quiz, with feedback after every answer: right (typed in the other form), wrong, right.
        QVERIFY(startKwis(categorie, {{}, {{"ResRadio", QStringLiteral("Resultaat per opgave")}}})->isVisible());
        QCOMPARE(tekst(FKwistelen.bouw(), "CatTxtEdit"), categorie);
        QCOMPARE(inktKant(kind(FKwistelen.bouw(), "CatTxtEdit")), taal);

        QCOMPARE(tekst(FKwistelen.bouw(), "VraagEdit"), paren[0].vraag);
        typTekst(FKwistelen.bouw(), "AntwEdit", getypt);
        QCOMPARE(inktKant(kind(FKwistelen.bouw(), "AntwEdit")), taal);
        klik(FKwistelen.bouw(), "OKBtn");
        verwerk();
        QVERIFY(FResult.bouw()->isVisible());
        QVERIFY(kind<QLabel>(FResult.bouw(), "GoedLbl")->isVisible());
        QCOMPARE(tekst(FResult.bouw(), "AntwEdit"), getypt);  // as typed
        QCOMPARE(inktKant(kind(FResult.bouw(), "AntwEdit")), taal);
        klik(FResult.bouw(), "StpBtn");
        verwerk();

        QCOMPARE(tekst(FKwistelen.bouw(), "VraagEdit"), paren[1].vraag);
        typTekst(FKwistelen.bouw(), "AntwEdit", paren[0].antwoord);
        klik(FKwistelen.bouw(), "OKBtn");
        verwerk();
        QVERIFY(kind<QLabel>(FResult.bouw(), "FoutLbl")->isVisible());
        klik(FResult.bouw(), "StpBtn");
        verwerk();

        QCOMPARE(tekst(FKwistelen.bouw(), "VraagEdit"), paren[2].vraag);
        QCOMPARE(inktKant(kind(FKwistelen.bouw(), "VraagEdit")), taal);
        typTekst(FKwistelen.bouw(), "AntwEdit", paren[2].antwoord);
        klik(FKwistelen.bouw(), "OKBtn");
        verwerk();
        QVERIFY(kind<QLabel>(FResult.bouw(), "GoedLbl")->isVisible());
        QCOMPARE(tekst(FResult.bouw(), "VraagEdit"), paren[2].vraag);
        QCOMPARE(inktKant(kind(FResult.bouw(), "VraagEdit")), taal);
        klik(FResult.bouw(), "StpBtn");
        verwerk();
        QCOMPARE(boxen().constLast(), QStringLiteral("Dat was de laatste vraag"));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Goed), (std::vector<int32_t>{1, 0, 1}));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Fout), (std::vector<int32_t>{0, 1, 0}));
        // The lesson keeps its texts as they were made.
        QCOMPARE(naarQt(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord), paren[0].antwoord);

        // The mistakes: the question, the wrong answer, the right one.
        QVERIFY(FResultaten.bouw()->isVisible());
        QCOMPARE(tekst(FResultaten.bouw(), "CatEdit"), categorie);
        klik(FResultaten.bouw(), "BekijkBtn");
        QVERIFY(FFouten.bouw()->isVisible());
        auto *fouten = kind<QTableWidget>(FFouten.bouw(), "FoutGrid");
        QCOMPARE(fouten->rowCount(), 1);
        QCOMPARE(fouten->item(0, 0)->text(), paren[1].vraag);
        QCOMPARE(fouten->item(0, 1)->text(), paren[0].antwoord);
        QCOMPARE(fouten->item(0, 2)->text(), paren[1].antwoord);
        const auto cel = [](QAbstractItemView *v, int r, int k) { return v->visualRect(v->model()->index(r, k)); };
        QCOMPARE(inktKant(fouten->viewport(), cel(fouten, 0, 0)), links);
        QCOMPARE(inktKant(fouten->viewport(), cel(fouten, 0, 1)), taal);
        QCOMPARE(inktKant(fouten->viewport(), cel(fouten, 0, 2)), taal);

        // The overview of the category.
        actie("Algemeenoverzicht1")->trigger();
        QVERIFY(FResAlg.bouw()->isVisible());
        QCOMPARE(FResAlg.bouw()->CatCBox->currentText(), categorie);
        QTableView *overzicht = FResAlg.bouw()->ResAlgGrid;
        QCOMPARE(overzicht->model()->index(0, 1).data().toString(), paren[0].antwoord);
        QCOMPARE(overzicht->model()->index(2, 0).data().toString(), paren[2].vraag);
        QCOMPARE(inktKant(overzicht->viewport(), cel(overzicht, 0, 0)), links);
        QCOMPARE(inktKant(overzicht->viewport(), cel(overzicht, 0, 1)), taal);
        QCOMPARE(inktKant(overzicht->viewport(), cel(overzicht, 2, 0)), taal);
        QCOMPARE(inktKant(overzicht->viewport(), cel(overzicht, 2, 1)), links);

        // Saved with its statistics, loaded again and saved again: the same bytes.
        const QString tweede = map.filePath(QStringLiteral("na de kwis.les"));
        kwtest::Wachtrij::bestand(tweede);
        bewaakt([] { FMain->MBewarenClick(); });
        const std::string naDeKwis = kwtest::metWachtwoord(kwtest::leesBestand(tweede), vanQt(wachtwoord));
        QVERIFY(naDeKwis.starts_with(utf8Les({naam, wachtwoord, "1", categorie, "3", paren[0].vraag,
                                              paren[0].antwoord, categorie, "1", "0"})));
        kwtest::bank() = TVragenbank{};
        kwtest::bank().Gebruiker = {vanQt(naam), vanQt(wachtwoord)};
        kwtest::Wachtrij::bestand(tweede);
        actie("MLaden")->trigger();
        QCOMPARE(kwtest::bank().AantVragen(1), 3);
        const QString derde = map.filePath(QStringLiteral("terug.les"));
        kwtest::Wachtrij::bestand(derde);
        actie("MBewaren")->trigger();
        QCOMPARE(kwtest::metWachtwoord(kwtest::leesBestand(derde), vanQt(wachtwoord)), naDeKwis);
        QVERIFY2(foutmeldingen().isEmpty(), qPrintable(foutmeldingen().join('|')));
    }

    // A lesson of Windows-1252 texts made in the editor stays a Windows-1252 file, as before.
    void nederlandseLesBlijftWindows1252()
    {
        kwtest::bank().Gebruiker = {"Jos\u00e9", "-algemeen-"};
        actie("MMaken")->trigger();
        kwtest::Wachtrij::tekst(QStringLiteral("Frans"));
        FMaken.bouw()->NwCatBtn->click();
        tik(FMaken.bouw()->VraagEdit, QStringLiteral("koffie"));
        tik(FMaken.bouw()->AntwEdit, QStringLiteral("caf\u00e9 \u20ac"));
        FMaken.bouw()->VlgBtn->click();
        QTemporaryDir map;
        kwtest::Wachtrij::bestand(map.filePath(QStringLiteral("frans.les")));
        bewaakt([] { FMain->MBewarenClick(); });
        QCOMPARE(kwtest::leesBestand(map.filePath(QStringLiteral("frans.les"))),
                 kwtest::les({"Jos\xe9", "-algemeen-", "1", "Frans", "1", "koffie", "caf\xe9 \x80", "Frans", "0", "0",
                              vandaagTekst(), ""}));
    }

    // An input method composes a text and then hands it over; every field that takes text takes it,
    // in every window, the overview's cells included, and nothing turns input methods off.
    void invoermethodeInElkTekstveld()
    {
        categorie(kwtest::bank(), "Dieren", {{"hond", "dog"}});
        const QList<QWidget *> vensters = alleVensters();
        // Fields for numbers and dates only: they take digits.
        const QStringList getallen{"HoeveelEdit", "VanafEdit", "WatProcEdit", "NummerEdit"};
        const auto neemtSamengesteldeTekst = [](QLineEdit *e) {
            QVERIFY2(e->testAttribute(Qt::WA_InputMethodEnabled), qPrintable(e->objectName()));
            QVERIFY2(e->inputMask().isEmpty(), qPrintable(e->objectName()));
            e->setEnabled(true);
            e->clear();
            QInputMethodEvent samenstellen(QStringLiteral("gou"), {});
            QCoreApplication::sendEvent(e, &samenstellen);
            QInputMethodEvent vastleggen;
            vastleggen.setCommitString(QStringLiteral("狗 كلب"));
            QCoreApplication::sendEvent(e, &vastleggen);
            QVERIFY2(e->text() == QStringLiteral("狗 كلب"), qPrintable(e->objectName() + ": " + e->text()));
        };
        QList<QLineEdit *> getest;
        for (QWidget *venster : vensters) {
            for (QLineEdit *e : venster->findChildren<QLineEdit *>()) {
                if (e->isReadOnly() || getallen.contains(e->objectName()))
                    continue;
                neemtSamengesteldeTekst(e);
                if (QTest::currentTestFailed())
                    return;
                getest << e;
            }
        }
        // The fields where words, names and categories are typed are among them.
        for (QLineEdit *veld : {FWW.bouw()->NaamEdit, FWW.bouw()->WWEdit, FMaken.bouw()->VraagEdit, FMaken.bouw()->AntwEdit,
                                FKwistelen.bouw()->AntwEdit, FKwistInstel.bouw()->CatCBox->lineEdit()})
            QVERIFY2(getest.contains(veld), qPrintable(veld->objectName()));

        // A cell of the overview, edited.
        actie("Algemeenoverzicht1")->trigger();
        QTableView *grid = FResAlg.bouw()->ResAlgGrid;
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor"));
        QVERIFY(editor);
        neemtSamengesteldeTekst(editor);
    }

    // Nothing in the program forces a direction on its windows: a text field takes the direction of
    // what it holds.
    void geenVensterDwingtEenRichting()
    {
        const QList<QWidget *> vensters = alleVensters();
        for (QWidget *venster : vensters) {
            QVERIFY2(!venster->testAttribute(Qt::WA_SetLayoutDirection), qPrintable(venster->objectName()));
            for (QWidget *w : venster->findChildren<QWidget *>()) {
                // The program's own controls, all named; Qt's inner parts follow their control.
                if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                QVERIFY2(!w->testAttribute(Qt::WA_SetLayoutDirection),
                         qPrintable(venster->objectName() + "." + w->objectName() + " " + w->metaObject()->className() +
                                    " in " + (w->parentWidget() ? w->parentWidget()->metaObject()->className() : "")));
            }
        }
    }

private:
    // The program's nine windows, built now.
    static QList<QWidget *> alleVensters()
    {
        return {FMain,          FWW.bouw(),         FMaken.bouw(),  FKwistInstel.bouw(), FKwistelen.bouw(),
                FResult.bouw(), FResultaten.bouw(), FFouten.bouw(), FResAlg.bouw()};
    }
    static QStringList foutmeldingen()
    {
        QStringList s;
        for (const auto &g : kwtest::Wachtrij::berichten())
            if (g.soort == MessageBox::Foutmelding)
                s << g.tekst;
        return s;
    }
};

QTEST_MAIN(TstTalen)
#include "tst_talen.moc"
