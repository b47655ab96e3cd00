// Every file the program writes goes through the one safe writer: a lesson, an exported list, a PDF, a
// spoken clip and the recovery file. On a disk that is full or fills up half-way the old file stays
// byte for byte, nothing is left beside it and the error says "Disk full"; with room the new file is
// whole and keeps the old one's permissions.
#include "bladen.h"
#include "errors.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "spraak.h"
#include "testsupport.h"
#include "toon.h"
#include "veiligbestand.h"
#include "volleschijf.h"
#include "vragenbank.h"
#include "woordenlijstopslag.h"

#include <QtTest>

#include <sys/stat.h>

using kwtest::VolleSchijf;

namespace {

enum Soort { Les, Lijst, Pdf, Clip, HerstelBestand };

std::string les(int vragen)
{
    std::string s = "jan\r\ngeheim\r\n1\r\nWoorden\r\n" + std::to_string(vragen) + "\r\n";
    for (int q = 1; q <= vragen; ++q)
        s += "vraag " + std::to_string(q) + "\r\nantwoord " + std::to_string(q) + "\r\nWoorden\r\n1\r\n2\r\n01-01-2026\r\n\r\n";
    return s;
}

// Writes the file of this kind to `pad`; empty, or the error's text as the user sees it.
QString schrijf(Soort soort, const QString &pad, const QByteArray &clip)
{
    try {
        switch (soort) {
        case Les:
            kw::Bewaren(kwtest::bank(), pad);
            break;
        case Lijst:
            kw::exporteerCategorie(pad, kwtest::bank(), 1);
            break;
        case Pdf:
            kw::bewaarPdf(pad, kw::categorieAfdruk(kwtest::bank(), 1, false, kw::AfdrukSoort::Woordenlijst, "les.les", "01-01-2026"),
                          kw::standaardOpmaak());
            break;
        case Clip: {
            QString fout;
            if (!kw::schrijfClip(pad, clip, &fout))
                return fout;
            break;
        }
        case HerstelBestand: {
            kw::SchrijfOpties opties;
            opties.modus = 0600;
            kw::veiligSchrijven(pad, kw::lesTekst(kwtest::bank()), opties);
            break;
        }
        }
    } catch (const kw::Fout &e) {
        return QString::fromStdString(e.tekst()) + QLatin1Char('.');
    }
    return {};
}

mode_t modus(const QString &pad)
{
    struct stat st {};
    ::stat(QFile::encodeName(pad).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

class TstVeiligBestand : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    QByteArray m_clip;

private slots:
    void initTestCase()
    {
        // A clip as a real program writes it: two seconds of tone through libsndfile.
        m_clip = QByteArray::fromStdString(kwtest::leesBestand(kwtest::maakToon(m_tmp.filePath("toon.wav"), 2.0)));
        QVERIFY(m_clip.size() > 100000);
    }
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(m_tmp, "bron.les", les(4000))));
    }

    void schijfVol_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<int>("deel");  // room left: 0 none, 1 half the file, 2 enough
        const char *namen[] = {"les", "woordenlijst", "pdf", "clip", "herstelbestand"};
        for (int soort = Les; soort <= HerstelBestand; ++soort) {
            QTest::addRow("%s, schijf vol", namen[soort]) << soort << 0;
            QTest::addRow("%s, vol halverwege", namen[soort]) << soort << 1;
            QTest::addRow("%s, ruimte genoeg", namen[soort]) << soort << 2;
        }
    }
    void schijfVol()
    {
        QFETCH(int, soort);
        QFETCH(int, deel);
        // The file as it comes out with room, for its size and contents.
        QTemporaryDir ruim;
        const QString voorbeeld = ruim.filePath("voorbeeld");
        QCOMPARE(schrijf(Soort(soort), voorbeeld, m_clip), QString());
        const std::string verwacht = kwtest::leesBestand(voorbeeld);
        QVERIFY(verwacht.size() > 8192);

        QString fout;
        VolleSchijf schijf(VolleSchijf::Grens, 0, &fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        const QString pad = schijf.map() + QStringLiteral("/bestand");
        const std::string oud = "de oude inhoud\r\n";
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(oud.data(), qint64(oud.size())) == qint64(oud.size()));
        f.close();
        QVERIFY(::chmod(QFile::encodeName(pad).constData(), 0640) == 0);

        QVERIFY(schijf.vul(deel == 0 ? 0 : deel == 1 ? qint64(verwacht.size() / 2) : qint64(4 * verwacht.size())));
        const QString uitkomst = schrijf(Soort(soort), pad, m_clip);
        schijf.ruimOp();

        QCOMPARE(QDir(schijf.map()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"bestand"});
        if (deel < 2) {
            QCOMPARE(uitkomst, QStringLiteral("Disk full."));
            QCOMPARE(kwtest::leesBestand(pad), oud);
            QCOMPARE(modus(pad), mode_t(0640));
            return;
        }
        QCOMPARE(uitkomst, QString());
        if (soort == Pdf) {
            // A PDF holds the moment it was made; the rest is the same.
            const std::string pdf = kwtest::leesBestand(pad);
            QCOMPARE(pdf.size(), verwacht.size());
            QVERIFY(pdf.starts_with("%PDF-"));
            QVERIFY(pdf.find("%%EOF") != std::string::npos);
        } else {
            QCOMPARE(kwtest::leesBestand(pad), verwacht);
        }
        // A file that replaces another keeps its permissions; the recovery file is always the user's alone.
        QCOMPARE(modus(pad), mode_t(soort == HerstelBestand ? 0600 : 0640));
    }

    // A new file gets the usual permissions (the umask's), the recovery file 0600; a symbolic link
    // stays a link, its target replaced.
    void nieuwBestandEnKoppeling()
    {
        const mode_t masker = ::umask(022);
        ::umask(masker);
        QTemporaryDir map;
        QCOMPARE(schrijf(Les, map.filePath("nieuw.les"), m_clip), QString());
        QCOMPARE(modus(map.filePath("nieuw.les")), mode_t(0666 & ~masker));
        QCOMPARE(schrijf(HerstelBestand, map.filePath("herstel.les"), m_clip), QString());
        QCOMPARE(modus(map.filePath("herstel.les")), mode_t(0600));

        QVERIFY(QFile::link(map.filePath("nieuw.les"), map.filePath("koppeling.les")));
        kwtest::bank().categorie(1)->Naam = "Anders";
        QCOMPARE(schrijf(Les, map.filePath("koppeling.les"), m_clip), QString());
        QVERIFY(QFileInfo(map.filePath("koppeling.les")).isSymLink());
        QCOMPARE(kwtest::leesBestand(map.filePath("nieuw.les")), kw::lesTekst(kwtest::bank()));
    }

    // A writer that fails half-way leaves the old file and no new one.
    void schrijverFaalt()
    {
        QTemporaryDir map;
        const QString pad = kwtest::schrijfBestand(map, "les.les", "oud");
        QVERIFY_THROWS_EXCEPTION(kw::Fout, kw::veiligSchrijven(pad, [](const std::function<void(std::string_view)> &uit) {
            uit("nieuw");
            throw kw::Fout("kapot");
        }));
        QCOMPARE(kwtest::leesBestand(pad), std::string("oud"));
        QCOMPARE(QDir(map.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"les.les"});
    }
};

QTEST_MAIN(TstVeiligBestand)
#include "tst_veiligbestand.moc"
