// Merging a second lesson into the loaded one: the rule on its own, and the "Bijladen" menu command.
#include "bankdialogen.h"
#include "bijladen.h"
#include "codec.h"
#include "errors.h"
#include "filedialog.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfmain.h"
#include "tfww.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kw;

namespace {

// A bank from a short description: "Dieren:hond,kat|Kleuren:rood" holds two categories; "Leeg:" is
// a category without questions, "" a bank without categories. Question w has the answer "w-a".
TVragenbank bankVan(const std::string &beschrijving)
{
    // The owner is "maker" with the public password, so a lesson written from this bank is
    // accepted for any user, as the first row of eigenaarControle expects.
    TVragenbank b;
    b.Gebruiker = {"maker", algemeenWachtwoord};
    if (beschrijving.empty())
        return b;
    // Each part between '|' is one category, for example "Dieren:hond,kat" and "Kleuren:rood"; the
    // name is the text before the first ':' and the questions are the comma-separated text after
    // it.
    const QStringList cats = QString::fromStdString(beschrijving).split(QLatin1Char('|'));
    for (const QString &cat : cats) {
        const qsizetype dp = cat.indexOf(QLatin1Char(':'));
        const std::string naam = cat.left(dp).toStdString();
        const QString rest = cat.mid(dp + 1);
        // "Leeg:" must give a category with no questions; splitting an empty string would give one
        // empty entry and so one empty question.
        const QStringList vragen = rest.isEmpty() ? QStringList() : rest.split(QLatin1Char(','));
        const int32_t c = b.nieuweCategorie(naam);
        // The count is set before the loop, and the loop reads it back through AantVragen, so
        // every question index from 1 to n exists when kwtest::vraag is called.
        kwtest::zetAantal(b, c, static_cast<int32_t>(vragen.size()));
        for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
            // Questions are numbered from 1 and the list from 0, hence q - 1.
            kwtest::vraag(b, c, q).Vraag = vragen[q - 1].toStdString();
            kwtest::vraag(b, c, q).Antwoord = kwtest::vraag(b, c, q).Vraag + "-a";
            kwtest::vraag(b, c, q).HerkomstCat = naam;
            // Each position gets its own values: the second question has Goed 2, Fout 12 and
            // Laatst "02-02-2024". A field that is shifted or copied from another question then
            // shows up when lesTekst outputs are compared.
            kwtest::vraag(b, c, q).Goed = q;
            kwtest::vraag(b, c, q).Fout = 10 + q;
            kwtest::vraag(b, c, q).Laatst = "0" + std::to_string(q) + "-02-2024";
        }
    }
    return b;
}

// The description of a bank, from its Vraag rows.
std::string beschrijf(const TVragenbank &b)
{
    // This is the inverse of bankVan for the Vraag texts only. A category A holding x, followed by
    // an empty category B, gives "A:x|B:".
    std::string s;
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        if (c > 1)
            s += '|';
        // An empty category still writes its name and colon, so "B:" stays visible in expected
        // results.
        s += b.CatNaam(c) + ':';
        for (int32_t q = 1; q <= b.AantVragen(c); ++q)
            s += (q > 1 ? "," : "") + kwtest::vraag(b, c, q).Vraag;
    }
    return s;
}

// Returns the whole lesson file text of the described bank, with its two owner lines first.
std::string lesVan(const std::string &beschrijving)
{
    return lesTekst(bankVan(beschrijving));
}

// The seven lines of one question record.
std::string record(const std::string &vraag, const std::string &goed = "1", const std::string &fout = "0")
{
    // The fields are written in the order that veldenEnStatistiek checks: question, answer (the
    // question plus "-a"), origin category "H", Goed, Fout, date and sound.
    return kwtest::les({vraag, vraag + "-a", "H", goed, fout, "01-02-2024", ""});
}

// These are the two owner lines of a public lesson. Tests put them in front of a body that starts
// at the number of categories.
const std::string eigenaar = kwtest::les({"maker", "-algemeen-"});

} // namespace

// The tests cover merging as a rule (text or bank into a bank) and the same merge driven through
// the main window's menu commands.
class TestBijladen : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function. The shared bank's user is set to "piet" with password
    // "geheim", the identity that file owners are checked against.
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"piet", "geheim"};
    }

    // Each row gives the bank before, the file, and the bank expected after. A file category whose
    // name equals a bank category's name (exactly, by character) appends its questions there. Any
    // other file category is appended as a new category in file order. Two equal names that are
    // both new stay two categories, but both go into a matching bank category.
    void samenvoegen_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("equal name extended, other appended")
            << "Dieren:hond,kat|Kleuren:rood" << "Kleuren:groen,blauw|Getallen:een,twee,drie"
            << "Dieren:hond,kat|Kleuren:rood,groen,blauw|Getallen:een,twee,drie";
        QTest::newRow("letter case counts") << "Dieren:hond" << "dieren:kat" << "Dieren:hond|dieren:kat";
        QTest::newRow("a trailing blank counts") << "Dieren:hond" << "Dieren :kat" << "Dieren:hond|Dieren :kat";
        QTest::newRow("two equal new names stay two") << "Dieren:hond" << "Vogels:mus|Vogels:kraai"
                                                      << "Dieren:hond|Vogels:mus|Vogels:kraai";
        QTest::newRow("two file categories into one bank category") << "A:x" << "A:p|A:q" << "A:x,p,q";
        // When the bank holds the name twice, the questions go to the later, higher-numbered
        // category.
        QTest::newRow("two equal bank names: the highest number") << "Dieren:hond|Dieren:kat" << "Dieren:koe"
                                                                  << "Dieren:hond|Dieren:kat,koe";
        // Merging the loaded lesson into itself doubles each category: A gets x,y again and B gets
        // z again.
        QTest::newRow("the loaded lesson itself") << "A:x,y|B:z" << "A:x,y|B:z" << "A:x,y,x,y|B:z,z";
        QTest::newRow("no categories in the file") << "A:x" << "" << "A:x";
        QTest::newRow("empty new category") << "A:x" << "B:" << "A:x|B:";
        // A file category with no questions whose name matches adds nothing, not even a second
        // category.
        QTest::newRow("empty file category into a full one") << "A:x" << "A:" << "A:x";
        QTest::newRow("into an empty category") << "A:|B:y" << "A:x" << "A:x|B:y";
        QTest::newRow("into a bank of empty categories") << "A:|B:" << "C:z|B:y" << "A:|B:y|C:z";
        // A file with a text outside Windows-1252 is written as UTF-8; names match by their characters.
        QTest::newRow("UTF-8 file, Russian category matched")
            << "Животные:кошка|Dieren:hond" << "Животные:собака|Ζώα:σκύλος" << "Животные:кошка,собака|Dieren:hond|Ζώα:σκύλος";
        // A precomposed é matches the same precomposed é, even though the file must then be read
        // as UTF-8.
        QTest::newRow("UTF-8 file, accented name matched") << "Caf\u00e9:x" << "Caf\u00e9:y|\u72d7:z"
                                                           << "Caf\u00e9:x,y|\u72d7:z";
        // Names are compared by their code points without normalisation, so e followed by a
        // combining accent is a different name.
        QTest::newRow("decomposed accent is another name") << "Caf\u00e9:x" << "Cafe\u0301:y"
                                                           << "Caf\u00e9:x|Cafe\u0301:y";
    }

    // Both entry points are checked against the same expectation: the text overload, which checks
    // the owner first, and the bank-into-bank overload used for word lists.
    void samenvoegen()
    {
        QFETCH(QString, bank);
        QFETCH(QString, bestand);
        QFETCH(QString, verwacht);
        // User, current category and working folder are given values the merge must not touch; the
        // checks after the merge show that only the categories change.
        TVragenbank b = bankVan(bank.toStdString());
        b.Gebruiker = {"piet", "geheim"};
        b.HuidigeCat = 2;
        b.WerkMap = "/oud";
        // The file's owner is the public "maker", so piet is allowed.
        QCOMPARE(bijladen(lesVan(bestand.toStdString()), b.Gebruiker, b), Eigenaar::Toegestaan);
        QCOMPARE(QString::fromStdString(beschrijf(b)), verwacht);
        QCOMPARE(b.Gebruiker.Naam, std::string("piet"));
        QCOMPARE(b.Gebruiker.Wachtwoord, std::string("geheim"));
        QCOMPARE(b.HuidigeCat, 2);
        QCOMPARE(b.WerkMap, std::string("/oud"));

        // A word list is merged by the same rule: the file read into a bank of its own first.
        TVragenbank b2 = bankVan(bank.toStdString());
        const std::string les = lesVan(bestand.toStdString());
        // The lesson starts with the owner name and password lines. The two volgende calls pass
        // them, so leesLesInhoud starts at the number of categories.
        RegelLezer lezer(les);
        lezer.volgende();
        lezer.volgende();
        TVragenbank erbij;
        leesLesInhoud(lezer, erbij);
        // The generation is read before the merge; one merge must raise it by exactly one.
        const uint64_t generatie = b2.Generatie;
        bijladen(erbij, b2);
        QCOMPARE(b2.Generatie, generatie + 1);  // windows filled before see the change
        QCOMPARE(QString::fromStdString(beschrijf(b2)), verwacht);
        // b2 still has bankVan's "maker" user while b has piet. With the users made equal, both
        // overloads must produce byte-for-byte the same lesson.
        b2.Gebruiker = b.Gebruiker;
        QCOMPARE(lesTekst(b2), lesTekst(b));
        // After the merge the source bank holds no categories at all.
        QCOMPARE(erbij.AantCat(), 0);
    }

    // Each added question brings its own fields; the questions already there keep theirs.
    void veldenEnStatistiek()
    {
        TVragenbank b = bankVan("Dieren:hond");
        // The asked flag of the existing question is set, so the test can see that merging leaves
        // it alone.
        kwtest::vraag(b, 1, 1).Gehad = 1;
        // The file is public, has one category "Dieren" with one question, and then the seven
        // record lines, including a negative Goed and a sound file.
        const std::string bestand = eigenaar + kwtest::les({"1", "Dieren", "1"}) +
                                    kwtest::les({"-geluid-", "kat", "Huisdieren", "-2", "7", "3-4-2023", "kat.wav"});
        // "Dieren" matches bank category 1, so the new question becomes question 2 there.
        QCOMPARE(bijladen(bestand, kwtest::bank().Gebruiker, b), Eigenaar::Toegestaan);
        QCOMPARE(b.AantVragen(1), 2);
        QCOMPARE(kwtest::vraag(b, 1, 2).Vraag, std::string("-geluid-"));
        QCOMPARE(kwtest::vraag(b, 1, 2).Antwoord, std::string("kat"));
        QCOMPARE(kwtest::vraag(b, 1, 2).HerkomstCat, std::string("Huisdieren"));
        QCOMPARE(kwtest::vraag(b, 1, 2).Goed, -2);
        QCOMPARE(kwtest::vraag(b, 1, 2).Fout, 7);
        QCOMPARE(kwtest::vraag(b, 1, 2).Laatst, std::string("3-4-2023"));
        QCOMPARE(kwtest::vraag(b, 1, 2).Wave, std::string("kat.wav"));
        // The asked flag is not part of the file, so a merged question starts at 0.
        QCOMPARE(kwtest::vraag(b, 1, 2).Gehad, uint8_t(0));
        // the question that was there is untouched, its asked flag included
        QCOMPARE(kwtest::vraag(b, 1, 1).Vraag, std::string("hond"));
        QCOMPARE(kwtest::vraag(b, 1, 1).Goed, 1);
        QCOMPARE(kwtest::vraag(b, 1, 1).Gehad, uint8_t(1));
    }

    // A category made in the editor, still without questions.
    void inCategorieVanDeEditor()
    {
        TVragenbank b;
        // nieuweCategorie gives a category with no question rows. The merge must still produce
        // exactly the two questions and no stray entry.
        b.nieuweCategorie("Nieuw");
        QCOMPARE(bijladen(lesVan("Nieuw:x,y"), kwtest::bank().Gebruiker, b), Eigenaar::Toegestaan);
        QCOMPARE(beschrijf(b), std::string("Nieuw:x,y"));
        QCOMPARE(kwtest::veld(b, 1, &kw::Opgave::Vraag).size(), size_t(2));
    }

    // Each row gives the file's owner name line, its password line and the expected outcome. The
    // name is checked before the password: klaas with the bank's own password "geheim" is still
    // AnderePersoon. "-ALGEMEEN-" is not the public marker, so it counts as a password, and the
    // name klaas then fails.
    void eigenaarControle_data()
    {
        QTest::addColumn<QString>("naamRegel");
        QTest::addColumn<QString>("wachtwoordRegel");
        QTest::addColumn<int>("uitkomst");
        QTest::newRow("public lesson, any user") << "klaas" << "-algemeen-" << int(Eigenaar::Toegestaan);
        QTest::newRow("made for someone else") << "klaas" << "geheim" << int(Eigenaar::AnderePersoon);
        QTest::newRow("wrong password") << "piet" << "open" << int(Eigenaar::FoutWachtwoord);
        QTest::newRow("letter case of a-z ignored") << "PIET" << "GeHeim" << int(Eigenaar::Toegestaan);
        QTest::newRow("public marker in capitals is a password") << "klaas" << "-ALGEMEEN-"
                                                                 << int(Eigenaar::AnderePersoon);
    }

    void eigenaarControle()
    {
        QFETCH(QString, naamRegel);
        QFETCH(QString, wachtwoordRegel);
        QFETCH(int, uitkomst);
        TVragenbank b = bankVan("A:x");
        TVragenbank f = bankVan("A:y|B:z");
        // The owner given here is written into the file by lesTekst.
        f.Gebruiker = {naamRegel.toStdString(), wachtwoordRegel.toStdString()};
        // Saved by that owner: the password line holds the hash of its password (or "-algemeen-").
        const std::string bestand = lesTekst(f);
        QVERIFY(bestand.find("\r\n" + f.Gebruiker.Wachtwoord + "\r\n") == std::string::npos ||
                f.Gebruiker.Wachtwoord == algemeenWachtwoord);
        // piet is the user in every row, set in init.
        QCOMPARE(int(bijladen(bestand, kwtest::bank().Gebruiker, b)), uitkomst);
        // A refused file merges nothing; the bank keeps only "A:x".
        QCOMPARE(QString::fromStdString(beschrijf(b)),
                 uitkomst == int(Eigenaar::Toegestaan) ? QStringLiteral("A:x,y|B:z") : QStringLiteral("A:x"));
    }

    // The number of categories and the counts are read leniently.
    void leidendGetal_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("verwacht");
        // Two full records, p and q, form the questions for a count of 2.
        const auto pq = record("p") + record("q");
        QTest::newRow("a word after the number") << QByteArray::fromStdString(kwtest::les({"1 categorie", "B", "2 woorden"}) + pq)
                                                 << "A:x|B:p,q";
        // Blank lines and blanks are skipped even between the name and the count. So "1", "A", "2
        // x" is one category A with two questions, which matches the bank's A and gives "A:x,p,q".
        QTest::newRow("blank lines, blanks and tabs before it")
            << QByteArray::fromStdString("\r\n \r\n\t1\r\nA\r\n\r\n  \t 2\t\tx\r\n" + pq) << "A:x,p,q";
        // "$1" and "0x2" are both read as hexadecimal numbers.
        QTest::newRow("hexadecimal") << QByteArray::fromStdString(kwtest::les({"$1", "B", "0x2"}) + pq) << "A:x|B:p,q";
        QTest::newRow("a control character ends it")
            << QByteArray::fromStdString(std::string("1\x01zz\r\nB\r\n2\x1a\r\n") + pq) << "A:x|B:p,q";
        QTest::newRow("line feeds only") << QByteArray::fromStdString("1\nB\n2\n" + pq) << "A:x|B:p,q";
        // An empty body reads as zero categories, so nothing is added.
        QTest::newRow("end of file reads 0 categories") << QByteArray() << "A:x";
        // A category name with no count line after it gets a count of 0 and is added empty.
        QTest::newRow("end of file reads a count of 0") << QByteArray::fromStdString(kwtest::les({"1", "B"}))
                                                        << "A:x|B:";
    }

    void leidendGetal()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, verwacht);
        TVragenbank b = bankVan("A:x");
        // The owner lines are put in front, so each row's content starts at the number of
        // categories.
        QCOMPARE(bijladen(eigenaar + inhoud.toStdString(), kwtest::bank().Gebruiker, b), Eigenaar::Toegestaan);
        QCOMPARE(QString::fromStdString(beschrijf(b)), verwacht);
    }

    // Each row gives the body after the owner lines, the kind of exception expected, its message
    // (for "invoer" an empty message means it is not checked), and the bank after. Errors in the
    // header part leave the bank at "A:x", so no header is merged before all headers are read.
    // Errors in the record lines keep the categories that were completed before.
    void fouten_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("verwacht");
        auto rij = [](const char *naam, const std::string &inhoud, const char *soort, const char *melding,
                      const char *verwacht) {
            QTest::newRow(naam) << QByteArray::fromStdString(inhoud) << soort << melding << verwacht;
        };
        const char *ongeldig = "Invalid numeric input";
        rij("categories not a number", kwtest::les({"abc"}), "invoer", ongeldig, "A:x");
        // "2x" is refused, although "2 woorden" with a blank between is accepted in leidendGetal.
        rij("letters stuck to the number", kwtest::les({"1", "B", "2x"}) + record("p") + record("q"), "invoer",
            ongeldig, "A:x");
        rij("beyond 32 bits", kwtest::les({"99999999999"}), "invoer", ongeldig, "A:x");
        rij("a sign alone", kwtest::les({"-"}), "invoer", ongeldig, "A:x");
        rij("bad count of a later category", kwtest::les({"2", "B", "1", "C", "zes"}) + record("p"), "invoer",
            ongeldig, "A:x");
        // A negative number parses, but it is out of range, so it raises a different exception
        // from text that is not a number.
        rij("negative number of categories", kwtest::les({"-1"}), "bereik", "", "A:x");
        rij("negative count of a later category",
            kwtest::les({"2", "B", "1", "A", "-3"}) + record("p"), "bereik", "", "A:x");
        // Running out of lines in the header part raises a range error. Running out within the
        // records raises a conversion error on the empty line, as the rows below expect.
        rij("file ends within the headers", kwtest::les({"3", "B", "0"}), "bereik", "", "A:x");
        // Two billion categories are refused with a range error, because the file is far too short
        // to hold their headers.
        rij("two billion categories in a few bytes", kwtest::les({"2000000000", "B", "0"}), "bereik", "", "A:x");
        // Record lines: the categories before stay merged, the one being read adds nothing.
        rij("bad Fout line part-way",
            kwtest::les({"3", "A", "2", "B", "2", "C", "1"}) + record("p") + record("q") + record("r") +
                record("s", "1", "abc") + record("t"),
            "conversie", "'abc' is not a valid integer value", "A:x,p,q");
        // B (one question r) is completed and added as a new category. A's second record has " 1 "
        // as Goed, and blanks are not allowed in record numbers, unlike the header counts, so A
        // stays "x".
        rij("bad Goed line in a matched category",
            kwtest::les({"2", "B", "1", "A", "2"}) + record("r") + record("p") + record("q", " 1 "), "conversie",
            "' 1 ' is not a valid integer value", "A:x|B:r");
        rij("file ends within the records", kwtest::les({"2", "B", "1", "C", "2"}) + record("r") + record("p"),
            "conversie", "'' is not a valid integer value", "A:x|B:r");
        // A count of two billion questions passes the header check. The second record's Goed line
        // is missing, so the error is a conversion error and B is not added.
        rij("two billion questions in a few bytes", kwtest::les({"1", "B", "2000000000"}) + record("p"),
            "conversie", "'' is not a valid integer value", "A:x");
    }

    void fouten()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, soort);
        QFETCH(QString, melding);
        QFETCH(QString, verwacht);
        TVragenbank b = bankVan("A:x");
        // If nothing is thrown, gevangen stays empty and the comparison with soort fails.
        QString gevangen;
        try {
            // The return value is ignored, because every row expects an exception.
            bijladen(eigenaar + inhoud.toStdString(), kwtest::bank().Gebruiker, b);
        } catch (const EInOutError &e) {
            gevangen = QStringLiteral("invoer");
            if (!melding.isEmpty())
                QCOMPARE(QString::fromLatin1(e.what()), melding);
        } catch (const ERangeError &e) {
            gevangen = QStringLiteral("bereik");
            // For range errors only a non-empty message is required.
            QVERIFY(std::string_view(e.what()).size() > 0);
        } catch (const EConvertError &e) {
            gevangen = QStringLiteral("conversie");
            QCOMPARE(QString::fromLatin1(e.what()), melding);
        }
        QCOMPARE(gevangen, soort);
        QCOMPARE(QString::fromStdString(beschrijf(b)), verwacht);
    }

    // ---- the "Bijladen" command of the main window ----

    void menuBijladen()
    {
        QTemporaryDir map;
        // The second file lies in a subfolder, so a change of working folder to its folder can be
        // seen.
        QVERIFY(QDir(map.path()).mkdir(QStringLiteral("tweede")));
        const QString eerste = kwtest::schrijfBestand(map, QStringLiteral("eerste.les"), lesVan("Dieren:hond,kat|Kleuren:rood"));
        const QString tweede =
            kwtest::schrijfBestand(map, QStringLiteral("tweede/tweede.les"), lesVan("Kleuren:groen|Getallen:een"));
        // Venster makes the program's windows for this test and removes them when it goes out of
        // scope.
        Venster v;
        // The file is queued as the choice the next open dialog returns.
        kwtest::Wachtrij::bestand(eerste);
        FMain->MLaden->trigger();
        QVERIFY(FMain->Bijladen1->isEnabled());
        for (QAction *a : v.vier())
            a->setEnabled(false);
        // Messages from loading are cleared, so the check at 333 sees only what the merge showed.
        kwtest::Wachtrij::wisBerichten();

        kwtest::Wachtrij::bestand(tweede);
        FMain->Bijladen1->trigger();
        QCOMPARE(beschrijf(kwtest::bank()), std::string("Dieren:hond,kat|Kleuren:rood,groen|Getallen:een"));
        // The working folder becomes the absolute folder of the merged file.
        QCOMPARE(naarQt(kwtest::bank().WerkMap), QFileInfo(tweede).absolutePath());
        for (QAction *a : v.vier())
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(FMain->Bijladen1->isEnabled());
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());  // no question asked, no message
        // The last dialog opened is the one for Bijladen. It is an open dialog with default
        // extension "les", the lesson filter, and the first filter selected.
        const kwtest::Wachtrij::Bestandsdialoog dlg = kwtest::Wachtrij::bestandsdialogen().constLast();
        QCOMPARE(dlg.soort, FileDialog::Openen);
        QCOMPARE(dlg.defaultExt, QStringLiteral("les"));
        QCOMPARE(dlg.filter, QStringLiteral("Kwistel bestanden *.les|*.les|Alle bestanden *.*|*.*"));
        QCOMPARE(dlg.filterIndex, 1);
    }

    // The way through the windows: the identity given in the name and password dialog, a lesson saved
    // with "Bewaren" holding no password, loaded with "Laden" and merged with "Bijladen" by the same
    // name and password in other letter case of a..z, and refused to another password.
    void eigenLesDoorDeVensters()
    {
        QTemporaryDir map;
        const QString openbaar = kwtest::schrijfBestand(map, QStringLiteral("openbaar.les"), lesVan("Dieren:hond,kat"));
        const QString eigen = map.filePath(QStringLiteral("eigen.les"));
        Venster v;
        // The lambda queues the answer for the name and password dialog and runs the menu command
        // that opens it.
        const auto identiteit = [](const char *naam, const char *wachtwoord) {
            kwtest::naamEnWachtwoord({QString::fromUtf8(naam), QString::fromUtf8(wachtwoord)});
            FMain->Instellennaamenwachtwoord1->trigger();
        };
        identiteit("Jan", "Geheim");
        kwtest::Wachtrij::bestand(openbaar);
        FMain->MLaden->trigger();
        kwtest::Wachtrij::bestand(eigen);
        // Bewaren writes the loaded lesson with Jan as its owner.
        FMain->MBewaren->trigger();
        const std::string bestand = kwtest::leesBestand(eigen);
        // The file starts with the name line and then an Argon2id hash string in place of the
        // password.
        QVERIFY2(bestand.starts_with("Jan\r\n$argon2id$v=19$m=65536,t=2,p=1$"), bestand.c_str());
        // The password text does not appear in either letter case.
        QVERIFY(bestand.find("eheim") == std::string::npos && bestand.find("EHEIM") == std::string::npos);
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());

        // This is the confirmation question that Laden asks before replacing the loaded data.
        const QString wissen = QStringLiteral("  Laden wist huidige gegevens, doorgaan?  ");
        identiteit("JAN", "gEHEIM");
        // An OK answer is queued for that confirmation.
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        kwtest::Wachtrij::bestand(eigen);
        FMain->MLaden->trigger();
        QCOMPARE(beschrijf(kwtest::bank()), std::string("Dieren:hond,kat"));
        kwtest::Wachtrij::bestand(eigen);
        FMain->Bijladen1->trigger();
        // Bijladen asks no confirmation and accepts the same owner in other letter case, so the
        // lesson is doubled.
        QCOMPARE(beschrijf(kwtest::bank()), std::string("Dieren:hond,kat,hond,kat"));
        // Only Laden's question was shown, once.
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{wissen});

        kwtest::Wachtrij::wisBerichten();
        // "Geheim!" differs by more than letter case, so both commands below are refused.
        identiteit("Jan", "Geheim!");
        kwtest::Wachtrij::bestand(eigen);
        FMain->Bijladen1->trigger();
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        kwtest::Wachtrij::bestand(eigen);
        FMain->MLaden->trigger();
        const QString fout = QStringLiteral("Het ingevoerde wachtwoord klopt niet");
        // The refusal from Bijladen comes first. Laden then asks its question and is refused too.
        // The bank is unchanged by either.
        QCOMPARE(kwtest::Wachtrij::teksten(), (QStringList{fout, wissen, fout}));
        QCOMPARE(beschrijf(kwtest::bank()), std::string("Dieren:hond,kat,hond,kat"));
    }

    // A UTF-8 lesson merged into one read from Windows-1252 makes the whole lesson UTF-8 when saved, the
    // texts of the first file included; a Windows-1252 file merged into a UTF-8 lesson keeps it UTF-8.
    void utf8EnWindows1252Samen_data()
    {
        QTest::addColumn<QByteArray>("eerste");
        QTest::addColumn<QByteArray>("tweede");
        // This lesson is in Windows-1252 bytes: one category with one question whose date is set.
        const std::string ansi = kwtest::les({"maker", "-algemeen-", "1", "Caf\xe9", "1", "th\xe9", "tea", "Caf\xe9", "1", "0",
                                              "01-02-2024", ""});
        // All of it would fit Windows-1252, but it is UTF-8 and stays so.
        const std::string utf8 = "\xEF\xBB\xBF" + kwtest::les({"maker", "-algemeen-", "1", "Caf\u00e9", "1", "caf\u00e9",
                                                                 "coffee", "Caf\u00e9", "0", "2", "", ""});
        // Each order is tried: the first file is loaded, and the second is merged into it.
        QTest::newRow("UTF-8 into Windows-1252") << QByteArray::fromStdString(ansi) << QByteArray::fromStdString(utf8);
        QTest::newRow("Windows-1252 into UTF-8") << QByteArray::fromStdString(utf8) << QByteArray::fromStdString(ansi);
    }
    void utf8EnWindows1252Samen()
    {
        QFETCH(QByteArray, eerste);
        QFETCH(QByteArray, tweede);
        QTemporaryDir map;
        Venster v;
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, QStringLiteral("eerste.les"), eerste.toStdString()));
        FMain->MLaden->trigger();
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, QStringLiteral("tweede.les"), tweede.toStdString()));
        FMain->Bijladen1->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        // The category names match across the two encodings, so there is one category, with the
        // first file's question first.
        QCOMPARE(beschrijf(kwtest::bank()), std::string(eerste.startsWith("\xEF") ? "Caf\u00e9:caf\u00e9,th\u00e9"
                                                                             : "Caf\u00e9:th\u00e9,caf\u00e9"));
        // The owner is reset to the public one, so the expected owner lines are fixed.
        kwtest::bank().Gebruiker = {"maker", algemeenWachtwoord};
        const QString uit = map.filePath(QStringLiteral("samen.les"));
        kwtest::Wachtrij::bestand(uit);
        FMain->MBewaren->trigger();
        const std::string vragen = eerste.startsWith("\xEF")
                                       ? kwtest::les({"caf\u00e9", "coffee", "Caf\u00e9", "0", "2", "", "",
                                                      "th\u00e9", "tea", "Caf\u00e9", "1", "0", "01-02-2024", ""})
                                       : kwtest::les({"th\u00e9", "tea", "Caf\u00e9", "1", "0", "01-02-2024", "",
                                                      "caf\u00e9", "coffee", "Caf\u00e9", "0", "2", "", ""});
        // In both orders the saved file starts with the UTF-8 byte order mark and holds one
        // category of two questions, in merged order.
        QCOMPARE(kwtest::leesBestand(uit),
                 "\xEF\xBB\xBF" + kwtest::les({"maker", "-algemeen-", "1", "Caf\u00e9", "2"}) + vragen);
    }

    // A UTF-8 file that is not UTF-8 throughout is refused before anything is merged.
    void kapotteUtf8()
    {
        TVragenbank b = bankVan("A:x");
        // The lesson text before the merge is kept, to show that nothing changed.
        const std::string voor = lesTekst(b);
        const std::string bestand = "\xEF\xBB\xBF" + eigenaar + kwtest::les({"2", "A", "1", "B", "1"}) + record("goed") +
                                    record("f\xc3\x28out");
        try {
            bijladen(bestand, kwtest::bank().Gebruiker, b);
            QFAIL("a broken UTF-8 file was merged");
        } catch (const EInOutError &e) {
            QCOMPARE(QString::fromStdString(e.tekst()),
                     QStringLiteral("Ongeldig lesbestand: regel 15 is geen geldige UTF-8-tekst"));
        }
        QCOMPARE(lesTekst(b), voor);
        // The bank does not become UTF-8 either.
        QVERIFY(!b.Utf8);
    }

    // The messages shown by the menu are the exception texts with a full stop added. For example,
    // "Invalid numeric input" appears as "Invalid numeric input.".
    void menuMislukt_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<bool>("annuleren");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("cancelled") << QByteArray() << true << QString() << "A:x";
        QTest::newRow("someone else's lesson")
            << QByteArray::fromStdString(kwtest::les({"klaas", "geheim", "1", "B", "1"}) + record("p")) << false
            << "Deze opgaves zijn voor iemand anders gemaakt" << "A:x";
        QTest::newRow("not a number") << QByteArray::fromStdString(eigenaar + kwtest::les({"een"})) << false
                                      << "Invalid numeric input." << "A:x";
        // Category A with question p is complete before B's bad record, so A:x,p stays merged,
        // even though the menu and working folder stay as they were.
        QTest::newRow("bad Fout line after a good category")
            << QByteArray::fromStdString(eigenaar + kwtest::les({"2", "A", "1", "B", "1"}) + record("p") +
                                         record("q", "1", "abc"))
            << false << "'abc' is not a valid integer value." << "A:x,p";
    }

    // A merge that is cancelled, refused or fails leaves the menu and the working folder as they were.
    void menuMislukt()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(bool, annuleren);
        QFETCH(QString, melding);
        QFETCH(QString, verwacht);
        QTemporaryDir map;
        const QString eerste = kwtest::schrijfBestand(map, QStringLiteral("eerste.les"), lesVan("A:x"));
        const QString bestand = kwtest::schrijfBestand(map, QStringLiteral("bij.les"), inhoud.toStdString());
        Venster v;
        kwtest::Wachtrij::bestand(eerste);
        FMain->MLaden->trigger();
        for (QAction *a : v.vier())
            a->setEnabled(false);
        // A folder the merge must not change.
        kwtest::bank().WerkMap = "/ergens";
        kwtest::Wachtrij::wisBerichten();

        // geenBestand makes the dialog return no file, as when it is cancelled.
        if (annuleren)
            kwtest::Wachtrij::geenBestand();
        else
            kwtest::Wachtrij::bestand(bestand);
        FMain->Bijladen1->trigger();
        QCOMPARE(QString::fromStdString(beschrijf(kwtest::bank())), verwacht);
        // A cancelled merge shows no message at all.
        QCOMPARE(kwtest::Wachtrij::teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
        QCOMPARE(kwtest::bank().WerkMap, std::string("/ergens"));
        for (QAction *a : v.vier())
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    }

    // With no categories at all "Bijladen" is "Laden", confirmation question included.
    void menuZonderCategorieenIsLaden_data()
    {
        QTest::addColumn<bool>("doorgaan");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void menuZonderCategorieenIsLaden()
    {
        QFETCH(bool, doorgaan);
        QTemporaryDir map;
        // This lesson file has no categories, so after loading it the bank has none.
        const QString leeg = kwtest::schrijfBestand(map, QStringLiteral("leeg.les"), lesVan(""));
        const QString les = kwtest::schrijfBestand(map, QStringLiteral("les.les"), lesVan("A:x"));
        Venster v;
        kwtest::Wachtrij::bestand(leeg);
        FMain->MLaden->trigger();
        QCOMPARE(kwtest::bank().AantCat(), 0);
        // Bijladen is enabled even with no categories.
        QVERIFY(FMain->Bijladen1->isEnabled());
        kwtest::Wachtrij::wisBerichten();
        // The number of file dialogs is taken before, to count the one Bijladen may open.
        const qsizetype dialogen = kwtest::Wachtrij::bestandsdialogen().size();

        // The answer is queued for the confirmation that this Bijladen asks, as Laden does.
        kwtest::Wachtrij::antwoord(doorgaan ? MessageBox::OK : MessageBox::Cancel);
        kwtest::Wachtrij::bestand(les);
        FMain->Bijladen1->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("  Laden wist huidige gegevens, doorgaan?  ")});
        // After Cancel no file dialog opens.
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().size(), dialogen + (doorgaan ? 1 : 0));
        QCOMPARE(beschrijf(kwtest::bank()), std::string(doorgaan ? "A:x" : ""));
        // This clears the queued file, which stays unused when the file dialog never opens.
        kwtest::Wachtrij::wisBestanden();
    }

private:
    // The program's windows for one test.
    struct Venster {
        // The windows are built from the test state and removed again in the destructor, so each
        // test starts with fresh windows.
        Venster() { maakVensters(kwtest::staat()); }
        ~Venster() { ruimVenstersOp(); }
        QList<QAction *> vier() const
        {
            // These are the four actions that the merge tests switch off beforehand and then check
            // afterwards.
            return {FMain->Kwistelinginstellen1, FMain->MKwistelen, FMain->MResultaten, FMain->MBewaren};
        }
    };
};

// QTEST_MAIN provides the full application object that the window tests need.
QTEST_MAIN(TestBijladen)
#include "tst_bijladen.moc"
