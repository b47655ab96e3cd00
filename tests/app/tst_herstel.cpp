// Work that survives a crash: the recovery file while the lesson holds unsaved changes, the question
// at the next start after the program was killed, and the file gone after a save or a normal close.
// The crash is real: this test program runs itself as the program in a child and kills it with SIGKILL.
#include "bankdialogen.h"
#include "codec.h"
#include "filedialog.h"
#include "herstel.h"
#include "lesbestand.h"
#include "messagebox.h"
#include "quizstaat.h"
#include "testsupport.h"
#include "tfimporteren.h"
#include "tfkwistelen.h"
#include "tfmain.h"
#include "tfww.h"
#include "vensters.h"
#include "venstertest.h"
#include "volleschijf.h"
#include "vragenbank.h"

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTimeZone>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <ctime>

#include <sys/stat.h>

using kw::FileDialog;
using kw::FMain;
using kw::Herstel;
using kw::MessageBox;

namespace {

// With the reviews of its question asked in reverse.
const std::string lesA = kwtest::les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren", "0", "0", "", "",
                                      "-kwistelen-leerschema-", "1", "0.9", "", "1", "1 1 1 1767225600:3"});
const std::string lesB =
    kwtest::les({"jan", "geheim", "1", "Kleuren", "1", "rood", "red", "Kleuren", "2", "1", "", ""});
// The moment the child's clock says, and how the question shows it in Amsterdam (UTC+1 in March).
const QDateTime crashTijd(QDate(2026, 3, 5), QTime(13, 7), Qt::UTC);
const QString vraag = QStringLiteral(
    "Kwistelen is de vorige keer niet netjes afgesloten. Niet bewaarde wijzigingen van 05-03-2026 14:07 terugzetten?");

QAction *actie(const char *naam) { return FMain->findChild<QAction *>(QLatin1String(naam)); }

QString titel()
{
    FMain->winId();
    return FMain->windowHandle()->title();
}

mode_t modus(const QString &pad)
{
    struct stat st {};
    ::stat(QFile::encodeName(pad).constData(), &st);
    return st.st_mode & 07777;
}

// The lesson part of a recovery file: what follows its three header lines.
std::string lesInHerstel(const QString &pad)
{
    const std::string data = kwtest::leesBestand(pad);
    size_t p = 0;
    for (int i = 0; i < 3 && p != std::string::npos; ++i)
        p = data.find("\r\n", p) == std::string::npos ? std::string::npos : data.find("\r\n", p) + 2;
    return p == std::string::npos ? std::string() : data.substr(p);
}

// The program as a user starts it: the identity prompt answered, then the main window on screen.
bool start(const std::string &naam, const std::string &wachtwoord = "geheim")
{
    kwtest::bank() = kw::TVragenbank{};
    kwtest::naamEnWachtwoord({QString::fromStdString(naam), QString::fromStdString(wachtwoord), true});
    kw::maakVensters(kwtest::staat());
    if (!FMain->FormShow())
        return false;
    FMain->show();
    return true;
}

int hersteldeVragen()
{
    int n = 0;
    for (const auto &g : kwtest::Wachtrij::berichten())
        n += g.soort == MessageBox::HerstelVraag;
    return n;
}

// Run as the child: the program started by jan, a lesson loaded and then an import or an edit; once the
// recovery file is on disk it says "klaar" and waits to be killed.
int kindProgramma()
{
    kwtest::Wachtrij::installeer();
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Herstel::setKlok([] { return crashTijd; });
    Herstel::setVertraging(50, 200);
    if (!start("jan"))
        return 3;
    kwtest::Wachtrij::bestand(qEnvironmentVariable("KW_HERSTEL_LES"));
    actie("MLaden")->trigger();
    if (qEnvironmentVariable("KW_HERSTEL_KIND") == QLatin1String("import")) {
        kwtest::Wachtrij::bestand(qEnvironmentVariable("KW_HERSTEL_LIJST"));
        kwtest::Wachtrij::dialoog<kw::TFImporteren>([](kw::TFImporteren &d) { d.OKBtn->click(); });
        actie("Woordenlijstimporteren1")->trigger();
    } else {
        kwtest::bank().zetLaatst(1, 1, "04-03-2026");
    }
    const QString bestand = FMain->herstel()->bestand();
    for (int i = 0; i < 1000 && !QFileInfo::exists(bestand); ++i)
        QTest::qWait(10);
    FMain->herstel()->wacht();
    std::printf("klaar\n");
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

class TstHerstel : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        kwtest::begin();
        Herstel::setKlok([] { return crashTijd; });
        Herstel::setVertraging(5000, 55000);
        Herstel::setStapBudget(4'000'000);
    }
    void cleanup() { kw::ruimVenstersOp(); }

    // The program killed after an import or an edit; the next start offers the work back, to jan only.
    void naEenCrash_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::addColumn<int>("keuze");
        for (const char *wat : {"import", "wijziging"}) {
            QTest::addRow("%s, Terugzetten", wat) << wat << int(MessageBox::Terugzetten);
            QTest::addRow("%s, Weggooien", wat) << wat << int(MessageBox::Weggooien);
        }
    }
    void naEenCrash()
    {
        QFETCH(QString, wat);
        QFETCH(int, keuze);
        QTemporaryDir map;
        const QString les = kwtest::schrijfBestand(map, "dieren.les", lesA);
        const QString lijst = kwtest::schrijfBestand(map, "vogels.txt", "mus\tsparrow\r\nmeeuw\tgull\r\n");

        QProcess kind;
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QStringLiteral("KW_HERSTEL_KIND"), wat);
        omgeving.insert(QStringLiteral("KW_HERSTEL_LES"), les);
        omgeving.insert(QStringLiteral("KW_HERSTEL_LIJST"), lijst);
        kind.setProcessEnvironment(omgeving);
        kind.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(kind.waitForStarted());
        QByteArray uit;
        while (!uit.contains("klaar\n") && kind.waitForReadyRead(30000))
            uit += kind.readAllStandardOutput();
        QVERIFY2(uit.contains("klaar\n"), kind.readAllStandardError().constData());
        kind.kill();  // SIGKILL: nothing of the program runs any more
        QVERIFY(kind.waitForFinished());
        QCOMPARE(kind.exitStatus(), QProcess::CrashExit);

        const QString bestand = Herstel::bestandVoor("jan");
        QVERIFY(QFileInfo::exists(bestand));
        QCOMPARE(modus(bestand), mode_t(0600));
        QCOMPARE(modus(Herstel::map()), mode_t(0700));
        const std::string achtergelaten = kwtest::leesBestand(bestand);
        // It holds the owner as a lesson file does: a hash of the password, never the password.
        QVERIFY(achtergelaten.find("geheim") == std::string::npos);
        QVERIFY(achtergelaten.find("\r\njan\r\n$argon2id$") != std::string::npos);

        // Another user is not offered jan's work, and does not remove it; nor is jan with another
        // password.
        for (const auto &[naam, wachtwoord] : {std::pair{"piet", "geheim"}, std::pair{"jan", "anders"}}) {
            QVERIFY(start(naam, wachtwoord));
            QCOMPARE(hersteldeVragen(), 0);
            QCOMPARE(kwtest::bank().AantCat(), 0);
            kw::ruimVenstersOp();
            QCOMPARE(kwtest::leesBestand(bestand), achtergelaten);
        }

        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::herstel(MessageBox::HerstelKeuze(keuze));
        QVERIFY(start("JAN"));  // names match as the owner check has it
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{vraag});
        QCOMPARE(kwtest::Wachtrij::berichten().first().soort, MessageBox::HerstelVraag);
        QCOMPARE(kwtest::Wachtrij::berichten().first().titel, QStringLiteral("Kwistelen"));
        if (keuze == MessageBox::Weggooien) {
            QVERIFY(!QFileInfo::exists(bestand));
            QCOMPARE(kwtest::bank().AantCat(), 0);
            QCOMPARE(titel(), QStringLiteral("Kwistelen"));
            return;
        }
        // The lesson as it was, unsaved, with its file name.
        QCOMPARE(FMain->LesBestand, les);
        QCOMPARE(FMain->SaveDial.fileName, les);
        QVERIFY(kwtest::bank().gewijzigd());
        QCOMPARE(titel(), QStringLiteral("Kwistelen*"));
        QVERIFY(actie("MBewaren")->isEnabled());
        QCOMPARE(kwtest::bank().CatNaam(1), std::string("Dieren"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Herhalingen[1].laatste().value_or(kw::Herhaling{}).tijd, int64_t(1767225600));
        if (wat == QLatin1String("import")) {
            QCOMPARE(kwtest::bank().AantCat(), 2);
            QCOMPARE(kwtest::bank().AantVragen(2), 2);
            QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 1).Vraag, std::string("mus"));
            QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 2).Antwoord, std::string("gull"));
        } else {
            QCOMPARE(kwtest::bank().AantCat(), 1);
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Laatst, std::string("04-03-2026"));
        }
        // A lesson named on the command line does not replace it unasked.
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        FMain->laadBijStart(map.filePath("dieren.les"));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"  Laden wist huidige gegevens, doorgaan?  "});
        QVERIFY(kwtest::bank().gewijzigd());
        FMain->herstel()->wacht();
        QVERIFY(QFileInfo::exists(bestand));
        // Closing asks about the changes as ever.
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::keuze(MessageBox::Annuleren);
        FMain->close();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Wijzigingen bewaren?"});
    }

    // The file is there once a merge made changes, and gone after a save, "Niet bewaren" on closing,
    // or loading another lesson.
    void weg_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("bewaren") << "bewaren";
        QTest::newRow("sluiten, niet bewaren") << "niet bewaren";
        QTest::newRow("sluiten, bewaren") << "sluiten en bewaren";
        QTest::newRow("andere les laden") << "laden";
    }
    void weg()
    {
        QFETCH(QString, hoe);
        QTemporaryDir map;
        QVERIFY(start("jan"));
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "a.les", lesA));
        actie("MLaden")->trigger();
        const QString bestand = FMain->herstel()->bestand();
        FMain->herstel()->wacht();
        QVERIFY(!QFileInfo::exists(bestand));  // nothing unsaved yet
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "b.les", lesB));
        actie("Bijladen1")->trigger();
        FMain->herstel()->wacht();
        QVERIFY(QFileInfo::exists(bestand));
        QCOMPARE(lesInHerstel(bestand), kw::lesTekst(kwtest::bank()));

        if (hoe == QLatin1String("bewaren")) {
            kwtest::Wachtrij::bestand(map.filePath("samen.les"));
            actie("MBewaren")->trigger();
        } else if (hoe == QLatin1String("laden")) {
            kwtest::Wachtrij::antwoord(MessageBox::OK);
            kwtest::Wachtrij::bestand(map.filePath("a.les"));
            actie("MLaden")->trigger();
        } else {
            kwtest::Wachtrij::keuze(hoe == QLatin1String("niet bewaren") ? MessageBox::NietBewaren : MessageBox::Bewaren);
            kwtest::Wachtrij::bestand(map.filePath("samen.les"));
            FMain->close();
            QVERIFY(!FMain->isVisible());
        }
        FMain->herstel()->wacht();
        QVERIFY(!QFileInfo::exists(bestand));
    }

    // The end of a quiz writes the file at once, with the quiz's statistics, without waiting for the
    // pause after the last change.
    void eindeVanEenKwis()
    {
        QTemporaryDir map;
        QVERIFY(start("jan"));
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "a.les", lesA));
        actie("MLaden")->trigger();
        const QString bestand = FMain->herstel()->bestand();
        kw::TFKwistelen *kwis = kwtest::startKwis(kw::naarQt(kwtest::bank().CatNaam(1)),
                                                  {QStringLiteral("10"), {{"HoeRadio", "In volgorde"}}});
        FMain->herstel()->wacht();
        QVERIFY(kwtest::bank().gewijzigd());  // the question's date was set
        QVERIFY(!QFileInfo::exists(bestand));
        kwtest::kind<QLineEdit>(kwis, "AntwEdit")->setText(QStringLiteral("dog"));
        QTest::mouseClick(kwtest::kind<QPushButton>(kwis, "OKBtn"), Qt::LeftButton);
        kwtest::verwerk();
        QVERIFY(!kwis->isVisible());
        FMain->herstel()->wacht();
        QVERIFY(QFileInfo::exists(bestand));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Goed, 1);
        QCOMPARE(lesInHerstel(bestand), kw::lesTekst(kwtest::bank()));
    }

    // A recovery file that cannot be written says so in the error box, once until a write succeeds
    // again, and leaves nothing half-written behind.
    void schijfVol()
    {
        QTemporaryDir map;
        QVERIFY(start("jan"));
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "a.les", lesA));
        actie("MLaden")->trigger();
        const QString bestand = FMain->herstel()->bestand();
        QString fout;
        kwtest::VolleSchijf schijf(kwtest::VolleSchijf::Grens, 0, &fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        kwtest::Wachtrij::wisBerichten();
        QVERIFY(schijf.vul(0));
        for (int keer = 0; keer < 2; ++keer) {
            kwtest::bank().zetLaatst(1, 1, keer ? "02-01-2026" : "01-01-2026");
            FMain->herstelBijwerken();
            FMain->herstel()->wacht();
            kwtest::verwerk();
        }
        schijf.ruimOp();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Disk full."});
        QCOMPARE(kwtest::Wachtrij::berichten().first().soort, MessageBox::Foutmelding);
        QVERIFY(!QFileInfo::exists(bestand));
        QCOMPARE(QDir(Herstel::map()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(bestand).fileName() + ".lock"});

        FMain->herstelBijwerken();
        FMain->herstel()->wacht();
        kwtest::verwerk();
        QCOMPARE(lesInHerstel(bestand), kw::lesTekst(kwtest::bank()));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Disk full."});
    }

    // A change is written a short while later; a steady stream of changes is written all the same,
    // within the longest wait, and the last change gets there too.
    void naWijzigingen()
    {
        Herstel::setVertraging(100, 400);
        QTemporaryDir map;
        QVERIFY(start("jan"));
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "a.les", lesA));
        actie("MLaden")->trigger();
        const QString bestand = FMain->herstel()->bestand();

        QElapsedTimer klok;
        klok.start();
        int stap = 0;
        // A change every 20 ms, for longer than the longest wait: the timer is restarted each time.
        while (!QFileInfo::exists(bestand) && klok.elapsed() < 3000) {
            kwtest::bank().zetLaatst(1, 1, QStringLiteral("%1-01-2026").arg(++stap % 28 + 1, 2, 10, QLatin1Char('0')).toStdString());
            QTest::qWait(20);
        }
        QVERIFY2(QFileInfo::exists(bestand), "a stream of changes was never written");
        QVERIFY(stap > 3);
        kwtest::bank().zetLaatst(1, 1, "31-12-2026");
        QTRY_COMPARE(lesInHerstel(bestand), kw::lesTekst(kwtest::bank()));
    }

    // The copy of a large lesson is made in slices between other events; changes made in between, to
    // a category already copied, to the one being copied (a question added) and to one still to come,
    // all reach the file, by the next write if not by this one.
    void inStukken()
    {
        Herstel::setVertraging(50, 200);
        Herstel::setStapBudget(1);  // a slice ends at the first chance: after 1024 questions or a category
        QTemporaryDir map;
        std::string groot = "jan\r\ngeheim\r\n3\r\nA\r\n3000\r\nB\r\n3000\r\nC\r\n3000\r\n";
        for (const char *c : {"A", "B", "C"})
            for (int q = 1; q <= 3000; ++q)
                groot += std::string(c) + std::to_string(q) + "\r\nantwoord\r\n" + c + "\r\n0\r\n0\r\n\r\n\r\n";
        QVERIFY(start("jan"));
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "groot.les", groot));
        actie("MLaden")->trigger();
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "b.les", lesB));
        actie("Bijladen1")->trigger();  // written at once: the copy starts
        Herstel *h = FMain->herstel();
        QVERIFY(h->bezig());
        h->wisStappen();
        // Slices until the copy is half-way through B.
        for (int i = 0; i < 4 && h->bezig(); ++i)
            QCoreApplication::processEvents();
        QVERIFY(h->bezig());
        kwtest::bank().zetLaatst(1, 5, "01-02-2026");
        kwtest::bank().zetLaatst(3, 2999, "02-02-2026");
        kwtest::zetAantal(kwtest::bank(), 2, kwtest::bank().AantVragen(2) + 1);
        kwtest::vraag(kwtest::bank(), 2, 3001).Vraag = "B3001";
        kwtest::bank().categorieGewijzigd(2);
        QTRY_VERIFY(!h->bezig());
        QVERIFY(h->stappen().aantal > 4);
        QTRY_COMPARE(lesInHerstel(h->bestand()), kw::lesTekst(kwtest::bank()));
    }

    // A second running instance of jan does not take the first one's file for a crash: it is not
    // offered, not touched, and the second instance writes a file of its own.
    void tweedeInstantie()
    {
        QTemporaryDir map;
        // What the first instance wrote, and its lock, held as a running program holds it.
        QVERIFY(QDir().mkpath(Herstel::map()));
        const QString eerste = Herstel::bestandVoor("jan", 1);
        QVERIFY(start("jan"));
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "a.les", lesA));
        actie("MLaden")->trigger();
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "b.les", lesB));
        actie("Bijladen1")->trigger();
        FMain->herstel()->wacht();
        kw::ruimVenstersOp();
        const std::string inhoud = kwtest::leesBestand(eerste);
        QVERIFY(!inhoud.empty());
        QLockFile levend(eerste + QStringLiteral(".lock"));
        QVERIFY(levend.tryLock(0));

        kwtest::Wachtrij::wisBerichten();
        QVERIFY(start("jan"));
        QCOMPARE(hersteldeVragen(), 0);
        QCOMPARE(FMain->herstel()->bestand(), Herstel::bestandVoor("jan", 2));
        kwtest::Wachtrij::bestand(map.filePath("a.les"));
        actie("MLaden")->trigger();
        kwtest::Wachtrij::bestand(map.filePath("b.les"));
        actie("Bijladen1")->trigger();
        FMain->herstel()->wacht();
        QVERIFY(QFileInfo::exists(Herstel::bestandVoor("jan", 2)));
        QCOMPARE(kwtest::leesBestand(eerste), inhoud);

        // The second instance's file is offered once it is no longer running, while the first runs on.
        kw::ruimVenstersOp();
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::herstel(MessageBox::Weggooien);
        QVERIFY(start("jan"));
        QCOMPARE(hersteldeVragen(), 1);
        QVERIFY(!QFileInfo::exists(Herstel::bestandVoor("jan", 2)));
        QCOMPARE(kwtest::leesBestand(eerste), inhoud);

        // Once the first instance has ended, its file is offered too.
        kw::ruimVenstersOp();
        kwtest::Wachtrij::wisBerichten();
        levend.unlock();
        QVERIFY(QFileInfo::exists(eerste));
        kwtest::Wachtrij::herstel(MessageBox::Weggooien);
        QVERIFY(start("jan"));
        QCOMPARE(hersteldeVragen(), 1);
        QVERIFY(!QFileInfo::exists(eerste));
    }
};

int main(int argc, char *argv[])
{
    // Amsterdam's time, so that the question shows the local time of a moment kept in UTC.
    qputenv("TZ", "Europe/Amsterdam");
    ::tzset();
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KW_HERSTEL_KIND"))
        return kindProgramma();
    TstHerstel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_herstel.moc"
