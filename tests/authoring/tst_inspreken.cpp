// Spoken clips through the real windows: "Inspreken" in the editor and "Categorie inspreken…" in the main
// menu, with the real speech module and its voices. The clips are checked as files (libsndfile, and sox as
// a reader of its own) and against a clip of the same text made by the espeak-ng program. Playing is
// seen through the media player's test device here; heard on a real sound server in tst_tfmaken_geluid.
#include "../sound/geengewoonbestand.h"

#include "categorieinspreken.h"
#include "codec.h"
#include "filedialog.h"
#include "lesopslag.h"
#include "makenregels.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "module.h"
#include "spraak.h"
#include "testsupport.h"
#include "tfcatinspreken.h"
#include "tfinspreken.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <sndfile.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

using kw::FileDialog;
using kw::InputBox;
using kw::MessageBox;

namespace {

std::string s(const QString &q) { return kw::vanQt(q); }

struct Clip {
    bool leesbaar = false;
    int formaat = 0;
    int kanalen = 0;
    int rate = 0;
    double seconden = 0;
    double rms = 0;  // 1.0 = full scale
};

Clip leesClip(const QString &pad)
{
    Clip c;
    SF_INFO info{};
    SNDFILE *sf = sf_open(QFile::encodeName(pad).constData(), SFM_READ, &info);
    if (!sf)
        return c;
    c.leesbaar = true;
    c.formaat = info.format;
    c.kanalen = info.channels;
    c.rate = info.samplerate;
    c.seconden = double(info.frames) / info.samplerate;
    std::vector<double> buf(size_t(info.frames) * size_t(info.channels));
    const sf_count_t n = sf_readf_double(sf, buf.data(), info.frames);
    double som = 0;
    for (sf_count_t i = 0; i < n * info.channels; ++i)
        som += buf[size_t(i)] * buf[size_t(i)];
    c.rms = n > 0 ? std::sqrt(som / double(n * info.channels)) : 0;
    sf_close(sf);
    return c;
}

QString draai(const QString &programma, const QStringList &argumenten)
{
    QProcess p;
    p.start(programma, argumenten);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(programma), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// What sox's soxi reads from a clip: file type, encoding, bits, channels, rate.
QStringList soxi(const QString &pad)
{
    QStringList uit;
    for (const char *optie : {"-t", "-e", "-b", "-c", "-r"})
        uit << draai(QStringLiteral("soxi"), {QLatin1String(optie), pad});
    return uit;
}

// The folder as it is: every file (hidden ones too) with its bytes.
std::map<QString, QByteArray> inhoud(const QString &map)
{
    std::map<QString, QByteArray> alles;
    QDirIterator it(map, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        QFile f(pad);
        alles[pad] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<map>");
    }
    return alles;
}

QStringList namen(const std::map<QString, QByteArray> &alles)
{
    QStringList l;
    for (const auto &[pad, bytes] : alles)
        l << QFileInfo(pad).fileName();
    return l;
}

// Everything in the folder and below it by its path, without opening anything (a FIFO would wait).
QStringList allePaden(const QString &map)
{
    QStringList l;
    QDirIterator it(map, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    l.sort();
    return l;
}

void kiesStem(QComboBox *box, const QString &id)
{
    const int i = box->findData(id);
    QVERIFY2(i >= 0, qPrintable(id));
    box->setCurrentIndex(i);
}

// 30 French words with their Dutch answers.
const std::vector<std::pair<const char *, const char *>> woorden = {
    {"chien", "hond"},     {"chat", "kat"},          {"maison", "huis"},      {"pomme", "appel"},
    {"livre", "boek"},     {"arbre", "boom"},        {"voiture", "auto"},     {"fleur", "bloem"},
    {"pain", "brood"},     {"eau", "water"},         {"soleil", "zon"},       {"lune", "maan"},
    {"porte", "deur"},     {"table", "tafel"},       {"chaise", "stoel"},     {"fromage", "kaas"},
    {"oiseau", "vogel"},   {"cheval", "paard"},      {"vache", "koe"},        {"poisson", "vis"},
    {"jardin", "tuin"},    {"fenêtre", "raam"},      {"lait", "melk"},        {"beurre", "boter"},
    {"rue", "straat"},     {"ville", "stad"},        {"école", "school"},     {"cuisine", "keuken"},
    {"grenouille", "kikker"}, {"montagne", "berg"},
};

const char *const zonderStemmenVlag = "KW_TEST_INSPREKEN_ZONDER_STEMMEN";

// "Inspreken" and "Categorie inspreken…" in an editor with category Frans and a folder: `melding` and no
// dialog; a clip loaded from a file still makes a sound question.
void controleerZonderSpraak(kw::TFMaken *f, const QTemporaryDir &map, const QString &melding)
{
    f->GeluidRadio->click();
    f->InsprekenBtn->click();
    QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding});
    QVERIFY(!f->findChild<kw::TFInspreken *>() || !f->findChild<kw::TFInspreken *>()->isVisible());
    kwtest::Wachtrij::wisBerichten();
    kw::FMain->FormActivate();
    kw::FMain->findChild<QAction *>(QStringLiteral("MCatInspreken"))->trigger();
    QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding});
    QVERIFY(!kw::FMain->findChild<kw::TFCatInspreken *>() || !kw::FMain->findChild<kw::TFCatInspreken *>()->isVisible());
    QCOMPARE(kwtest::bank().AantCat(), 1);

    kwtest::Wachtrij::wisBerichten();
    const QString clip = kwtest::schrijfBestand(map, QStringLiteral("geladen.wav"), "RIFF");
    kwtest::Wachtrij::bestand(clip);
    f->OpnLadenBtn->click();
    QTest::keyClicks(f->AntwEdit, QStringLiteral("hond"));
    f->VlgBtn->click();
    QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    QCOMPARE(kwtest::bank().aantal(1), 1);
    QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, s(clip));
}

} // namespace

class TstInspreken : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> map;
    QStringList apparaat;  // what the players asked of the sound device
    kw::TFMaken *f = nullptr;

    QAction *actie(const char *naam) { return kw::FMain->findChild<QAction *>(QLatin1String(naam)); }

    // The editor on screen with category `naam`, the test's folder and the kind `geluid`.
    void editor(const QString &naam)
    {
        f = kw::FMaken.bouw();
        f->show();
        kwtest::Wachtrij::tekst(naam);
        f->NwCatBtn->click();
        kwtest::Wachtrij::bestand(map->filePath(QStringLiteral("Kwistelenfile")));
        f->MapBtn->click();
    }

    void typ(QLineEdit *veld, const QString &tekst)
    {
        veld->setFocus();
        veld->clear();
        // Key by key, also letters no key of a Latin keyboard gives (as a keyboard layout of that script does).
        for (const QChar ch : tekst)
            QTest::sendKeyEvent(QTest::Click, veld, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // The dialog "Inspreken" as "Inspreken" left it: open, or null when it was not opened.
    kw::TFInspreken *inspreekDialoog()
    {
        auto *d = f->findChild<kw::TFInspreken *>(QStringLiteral("FInspreken"));
        return d && d->isVisible() ? d : nullptr;
    }
    kw::TFCatInspreken *catDialoog()
    {
        auto *d = kw::FMain->findChild<kw::TFCatInspreken *>(QStringLiteral("FCatInspreken"));
        return d && d->isVisible() ? d : nullptr;
    }

    // A lesson with category Frans of the 30 words, in the test's folder, as loaded (nothing unsaved).
    void lesFrans()
    {
        const int32_t c = kwtest::bank().nieuweCategorie("Frans");
        for (const auto &[vraag, antwoord] : woorden)
            kw::vraagToevoegen(kwtest::bank(), c, s(QString::fromUtf8(vraag)), antwoord, "", "01-01-2024");
        kwtest::bank().WerkMap = s(map->path());
        kwtest::bank().markeerBewaard();
        kw::FMain->FormActivate();
    }

    // "Categorie inspreken…" up to its dialog, with the category, voice and what is spoken chosen.
    kw::TFCatInspreken *catInspreken(const QString &stem, bool antwoorden)
    {
        actie("MCatInspreken")->trigger();
        kw::TFCatInspreken *d = catDialoog();
        if (!d)
            return nullptr;
        d->CatCBox->setCurrentIndex(d->CatCBox->findText(QStringLiteral("Frans")));
        kiesStem(d->StemCBox, stem);
        QTest::mouseClick(antwoorden ? d->AntwoordenRadio : d->VragenRadio, Qt::LeftButton, {}, QPoint(8, 8));
        return d;
    }

    kw::CategorieInspreker *inspreker()
    {
        return kw::FMain->findChild<kw::CategorieInspreker *>(QStringLiteral("CatInspreker"));
    }

private slots:
    void init()
    {
        kwtest::begin();
        map.emplace();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::laatsteSpraakKeuze() = {};
        apparaat.clear();
        kw::MediaPlayer::setTestApparaat([this](const QString &operatie) { apparaat << operatie; });
        kw::maakVensters(kwtest::staat());
        kw::FMain->show();
    }
    void cleanup()
    {
        kw::ruimVenstersOp();
        f = nullptr;
        kw::MediaPlayer::setTestApparaat(nullptr);
    }

    // The word typed last in the question field, spoken in the voice chosen: a clip where a recording of
    // the question goes, 16-bit PCM mono at the synthesiser's rate, as long as the espeak-ng program makes
    // it, holding speech; played at once, and stored by "Opnemen" as a recorded clip is. The next time the
    // voice and speed are proposed again.
    void inspreken_data()
    {
        QTest::addColumn<QString>("woord");
        QTest::addColumn<bool>("inVraagveld");  // typed in the question field (else in the dialog)
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("espeakStem");
        QTest::addRow("Nederlands") << QStringLiteral("fiets") << true << QStringLiteral("gmw/nl") << QStringLiteral("nl");
        QTest::addRow("Frans") << QStringLiteral("grenouille") << true << QStringLiteral("roa/fr") << QStringLiteral("fr");
        // Any script the voice speaks, typed in the question field or in the dialog.
        QTest::addRow("Russisch") << QStringLiteral("собака") << true << QStringLiteral("zle/ru") << QStringLiteral("ru");
        QTest::addRow("Grieks") << QStringLiteral("σκύλος") << false << QStringLiteral("grk/el") << QStringLiteral("el");
    }
    void inspreken()
    {
        QFETCH(QString, woord);
        QFETCH(bool, inVraagveld);
        QFETCH(QString, stem);
        QFETCH(QString, espeakStem);
        editor(QStringLiteral("Woorden"));
        if (inVraagveld)
            typ(f->VraagEdit, woord);
        f->GeluidRadio->click();
        QVERIFY(f->InsprekenBtn->isEnabled());
        QCOMPARE(f->VraagEdit->text(), QStringLiteral("-geluid-"));

        QTest::mouseClick(f->InsprekenBtn, Qt::LeftButton);
        kw::TFInspreken *d = inspreekDialoog();
        QVERIFY2(d, qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(d->isModal());
        QCOMPARE(d->TekstEdit->text(), inVraagveld ? woord : QString());
        QCOMPARE(d->StemCBox->currentData().toString(), QStringLiteral("gmw/nl"));  // nothing chosen before
        QVERIFY(d->StemCBox->findText(QStringLiteral("Nederlands")) >= 0);
        QVERIFY(d->StemCBox->findText(QStringLiteral("Frans (Frankrijk)")) >= 0);
        if (!inVraagveld)
            typ(d->TekstEdit, woord);
        kiesStem(d->StemCBox, stem);
        d->SnelheidEdit->setValue(160);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));

        const QString pad = map->filePath(QStringLiteral("WoordenN1.wav"));
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(pad));
        QCOMPARE(apparaat, (QStringList{QStringLiteral("Open ") + pad, QStringLiteral("Play"), QStringLiteral("Close")}));
        QVERIFY(f->PlaySpd->isEnabled());

        const Clip clip = leesClip(pad);
        QVERIFY(clip.leesbaar);
        QCOMPARE(clip.formaat, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QCOMPARE(clip.kanalen, 1);
        QCOMPARE(soxi(pad), (QStringList{QStringLiteral("wav"), QStringLiteral("Signed Integer PCM"),
                                         QStringLiteral("16"), QStringLiteral("1"), QStringLiteral("22050")}));
        QVERIFY2(clip.seconden > 0.25 && clip.seconden < 3.0, qPrintable(QString::number(clip.seconden)));
        QVERIFY2(clip.rms > 0.02, qPrintable(QString::number(clip.rms)));  // speech; silence is ~0

        // The espeak-ng program says the same word at the same speed in about the same time.
        const QString ref = map->filePath(QStringLiteral("espeak.wav"));
        draai(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), espeakStem, QStringLiteral("-s"),
                                            QStringLiteral("160"), QStringLiteral("-w"), ref, woord});
        const Clip verwacht = leesClip(ref);
        QCOMPARE(clip.rate, verwacht.rate);
        QVERIFY2(std::abs(clip.seconden - verwacht.seconden) < 0.25 * verwacht.seconden,
                 qPrintable(QStringLiteral("%1 s, espeak-ng %2 s").arg(clip.seconden).arg(verwacht.seconden)));

        typ(f->AntwEdit, QStringLiteral("antwoord"));
        f->VlgBtn->click();
        QCOMPARE(kwtest::bank().aantal(1), 1);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("-geluid-"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord, std::string("antwoord"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, s(pad));

        // Next time: the same word (the last typed), voice and speed. Annuleren makes nothing.
        apparaat.clear();
        QTest::mouseClick(f->InsprekenBtn, Qt::LeftButton);
        QVERIFY(inspreekDialoog());
        QCOMPARE(d->TekstEdit->text(), inVraagveld ? woord : QString());
        QCOMPARE(d->StemCBox->currentData().toString(), stem);
        QCOMPARE(d->SnelheidEdit->value(), 160);
        QTest::mouseClick(d->AnnulerenBtn, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QVERIFY(!QFile::exists(map->filePath(QStringLiteral("WoordenN2.wav"))));
        QVERIFY(apparaat.isEmpty());
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // One French clip spoken, then Russian words typed as written questions: they carry no clip, in the
    // bank and in the saved lesson, and a later sound question needs a clip of its own.
    void gesprokenClipHoortBijEenVraag()
    {
        editor(QStringLiteral("Woorden"));
        f->GeluidRadio->click();
        f->InsprekenBtn->click();
        kw::TFInspreken *d = inspreekDialoog();
        QVERIFY2(d, qPrintable(kwtest::Wachtrij::teksten().join('|')));
        typ(d->TekstEdit, QStringLiteral("grenouille"));
        kiesStem(d->StemCBox, QStringLiteral("roa/fr"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        const QString frans = map->filePath(QStringLiteral("WoordenN1.wav"));
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(frans));
        typ(f->AntwEdit, QStringLiteral("kikker"));
        f->VlgBtn->click();
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
        QVERIFY(!f->PlaySpd->isEnabled());

        f->GeschrevenRadio->click();
        const std::vector<std::pair<QString, QString>> russisch{
            {QStringLiteral("собака"), QStringLiteral("hond")},  {QStringLiteral("кошка"), QStringLiteral("kat")},
            {QStringLiteral("дом"), QStringLiteral("huis")},     {QStringLiteral("молоко"), QStringLiteral("melk")},
            {QStringLiteral("город"), QStringLiteral("stad")},   {QStringLiteral("вода"), QStringLiteral("water")}};
        for (const auto &[vraag, antwoord] : russisch) {
            typ(f->VraagEdit, vraag);
            typ(f->AntwEdit, antwoord);
            f->VlgBtn->click();
        }
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(kwtest::bank().aantal(1), 7);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, s(frans));
        for (int32_t q = 2; q <= 7; ++q)
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Wave, std::string());

        // A second sound question without a clip of its own stores nothing.
        f->GeluidRadio->click();
        typ(f->AntwEdit, QStringLiteral("pad"));
        f->VlgBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Geen geluid opgenomen ")});
        QCOMPARE(kwtest::bank().aantal(1), 7);

        // Saved and loaded again: only the French word has a clip.
        const QString les = map->filePath(QStringLiteral("woorden.les"));
        kw::Bewaren(kwtest::bank(), les);
        kw::ruimVenstersOp();
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        QVERIFY(kw::laadLes(kwtest::bank(), les));
        QCOMPARE(kwtest::bank().aantal(1), 7);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, s(frans));
        for (int32_t q = 2; q <= 7; ++q)
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Wave, std::string());
        f = nullptr;
    }

    // A clip name that holds something other than a regular file is not spoken into, for a question
    // or for a whole category: refused at once, nothing made, the thing left as it was (a folder was
    // moved aside with the working files once, and removed with them).
    void geenGewoonBestand_data() { kwtest::nietGewoneBestanden(false); }
    void geenGewoonBestand()
    {
        QFETCH(QString, soort);
        editor(QStringLiteral("Frans"));
        f->GeluidRadio->click();
        const QString clip = kwtest::maakNietGewoon(soort, map->path(), QStringLiteral("FransN1.wav"));
        const unsigned voor = kwtest::soortVan(clip);
        f->InsprekenBtn->click();
        kw::TFInspreken *d = inspreekDialoog();
        QVERIFY2(d, qPrintable(kwtest::Wachtrij::teksten().join('|')));
        typ(d->TekstEdit, QStringLiteral("chat"));
        kwtest::zonderWachten("speaking a question", [&] { QTest::mouseClick(d->OKBtn, Qt::LeftButton); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("Kan file niet openen")});
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
        QVERIFY(apparaat.isEmpty());
        QCOMPARE(kwtest::soortVan(clip), voor);

        // The category "Frans (gesproken)" would get its third clip there.
        kwtest::Wachtrij::wisBerichten();
        f->hide();
        const int32_t c = kwtest::bank().nieuweCategorie("Dieren");
        for (const char *woord : {"chien", "chat", "cheval"})
            kw::vraagToevoegen(kwtest::bank(), c, woord, "antwoord", "", "01-01-2024");
        const QString derde = kwtest::maakNietGewoon(soort, map->path(), QStringLiteral("Dieren (gesproken)N3.wav"));
        const unsigned derdeVoor = kwtest::soortVan(derde);
        const QStringList inMapVoor = allePaden(map->path());
        kw::FMain->FormActivate();
        actie("MCatInspreken")->trigger();
        kw::TFCatInspreken *cd = catDialoog();
        QVERIFY(cd);
        cd->CatCBox->setCurrentIndex(cd->CatCBox->findText(QStringLiteral("Dieren")));
        kiesStem(cd->StemCBox, QStringLiteral("roa/fr"));
        kwtest::zonderWachten("speaking a category", [&] { cd->OKBtn->click(); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("Kan file niet openen")});
        QCOMPARE(kwtest::bank().AantCat(), 2);
        QCOMPARE(kwtest::soortVan(derde), derdeVoor);
        QCOMPARE(allePaden(map->path()), inMapVoor);
        if (soort == QLatin1String("map"))
            QVERIFY(QFile::exists(derde + QStringLiteral("/binnen.txt")));
    }

    // "Inspreken" asks what Record asks first, and is there only for the kind "Geluid".
    void eerstCategorieEnMap()
    {
        f = kw::FMaken.bouw();
        f->show();
        QVERIFY(!f->InsprekenBtn->isEnabled());
        f->GeluidRadio->click();
        QVERIFY(f->InsprekenBtn->isEnabled());
        f->InsprekenBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Eerst categorie instellen")});
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::tekst(QStringLiteral("Frans"));
        f->NwCatBtn->click();
        f->InsprekenBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Eerst map instellen")});
        QVERIFY(!inspreekDialoog());
        f->GeschrevenRadio->click();
        QVERIFY(!f->InsprekenBtn->isEnabled());
    }

    // A clip that is there already (made by sox): asked first, as for a recording. Cancel keeps its bytes
    // and makes nothing the current clip; OK replaces it. Speaking the same question again asks nothing.
    void overschrijven()
    {
        editor(QStringLiteral("Frans"));
        f->GeluidRadio->click();
        const QString pad = map->filePath(QStringLiteral("FransN1.wav"));
        draai(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), pad,
                                      QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"),
                                      QStringLiteral("440")});
        const QByteArray oud = QByteArray::fromStdString(kwtest::leesBestand(pad));
        QVERIFY(!oud.isEmpty());

        auto spreekIn = [&] {
            f->InsprekenBtn->click();
            kw::TFInspreken *d = inspreekDialoog();
            QVERIFY(d);
            typ(d->TekstEdit, QStringLiteral("bonjour"));
            kiesStem(d->StemCBox, QStringLiteral("roa/fr"));
            d->OKBtn->click();
        };
        spreekIn();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("File bestaat al, overschrijven?")});
        QCOMPARE(QByteArray::fromStdString(kwtest::leesBestand(pad)), oud);
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
        QVERIFY(apparaat.isEmpty());

        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        spreekIn();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("File bestaat al, overschrijven?")});
        const Clip nieuw = leesClip(pad);
        QCOMPARE(nieuw.rate, 22050);
        QVERIFY(nieuw.rms > 0.02);
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(pad));
        QCOMPARE(apparaat.count(QStringLiteral("Play")), 1);

        kwtest::Wachtrij::wisBerichten();
        spreekIn();
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QCOMPARE(apparaat.count(QStringLiteral("Play")), 2);
    }

    // Without the module (or the library it needs): a Dutch message and no dialog, for a question and
    // for a category; the editor goes on storing sound questions as before, and once the module is there
    // again, speaking works. Without the voices: the same, in a process of its own (below).
    void zonderModule()
    {
        QTemporaryDir leeg;
        const QStringList vorige = kw::setModuleMappen({leeg.path()});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("module spraak.so niet gevonden")));
        editor(QStringLiteral("Frans"));
        controleerZonderSpraak(f, *map,
                               QStringLiteral("Inspreken is niet mogelijk: het programmaonderdeel daarvoor (spraak.so) "
                                              "ontbreekt of kan niet worden geladen. Installeer het pakket libespeak-ng1."));
        kw::setModuleMappen(vorige);
        if (QTest::currentTestFailed())
            return;
        f->InsprekenBtn->click();
        QVERIFY2(inspreekDialoog(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
    }

    void zonderStemmen()
    {
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QString::fromLatin1(zonderStemmenVlag), QStringLiteral("1"));
        QProcess kind;
        kind.setProcessEnvironment(omgeving);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(kind.waitForStarted() && kind.waitForFinished(120000));
        const QString uitvoer = QString::fromLocal8Bit(kind.readAll());
        QVERIFY2(kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0, qPrintable(uitvoer));
        QVERIFY2(uitvoer.contains(QStringLiteral("PASS   : InsprekenZonderStemmen::geenStemmen()")), qPrintable(uitvoer));
    }

    // "Categorie inspreken…" on 30 words: a new category "Frans (gesproken)" of 30 sound questions, each
    // clip the spoken question (a listening exercise, the answers as typed) or the spoken answer (a
    // dictation), named as recordings are, with a progress dialog that counts them. The lesson has unsaved
    // changes, the quiz entries can be used, and the editor lists the new category when shown.
    void categorie_data()
    {
        QTest::addColumn<bool>("antwoorden");
        QTest::addColumn<QString>("stem");
        QTest::addRow("de vragen") << false << QStringLiteral("roa/fr");
        QTest::addRow("de antwoorden") << true << QStringLiteral("gmw/nl");
    }
    void categorie()
    {
        QFETCH(bool, antwoorden);
        QFETCH(QString, stem);
        QVERIFY(!actie("MCatInspreken")->isEnabled());
        lesFrans();
        QVERIFY(actie("MCatInspreken")->isEnabled());
        QVERIFY(!kwtest::bank().gewijzigd());
        kw::TFCatInspreken *d = catInspreken(stem, antwoorden);
        QVERIFY(d);
        d->SnelheidEdit->setValue(170);
        QList<int> gemaakt;
        bool voortgangGezien = true;
        connect(inspreker(), &kw::CategorieInspreker::clipGemaakt, this, [&](int n, int totaal) {
            gemaakt << n;
            auto *v = kw::FMain->findChild<QProgressDialog *>(QStringLiteral("VoortgangDlg"));
            voortgangGezien = voortgangGezien && totaal == 30 && v && v->isVisible() && v->value() == n;
        });
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(gemaakt.size(), 30);
        QCOMPARE(gemaakt.last(), 30);
        QVERIFY(voortgangGezien);
        QVERIFY(!kw::FMain->findChild<QProgressDialog *>(QStringLiteral("VoortgangDlg")));

        QCOMPARE(kwtest::bank().AantCat(), 2);
        QCOMPARE(kwtest::bank().CatNaam(2), std::string("Frans (gesproken)"));
        QCOMPARE(kwtest::bank().aantal(2), 30);
        QVERIFY(kwtest::bank().gewijzigd());
        QVERIFY(actie("MKwistelen")->isEnabled() && actie("Kwistelinginstellen1")->isEnabled());
        QStringList clips;
        for (int32_t q = 1; q <= 30; ++q) {
            QCOMPARE(kwtest::vraag(kwtest::bank(), 2, q).Vraag, std::string("-geluid-"));
            QCOMPARE(kwtest::vraag(kwtest::bank(), 2, q).Antwoord, kwtest::vraag(kwtest::bank(), 1, q).Antwoord);
            const QString pad = map->filePath(QStringLiteral("Frans (gesproken)N%1.wav").arg(q));
            QCOMPARE(kwtest::vraag(kwtest::bank(), 2, q).Wave, s(pad));
            const Clip c = leesClip(pad);
            QVERIFY2(c.leesbaar && c.rate == 22050 && c.kanalen == 1 && c.rms > 0.02, qPrintable(pad));
            clips << QFileInfo(pad).fileName();
        }
        // Each clip is its own question's text (or answer's) spoken, not the other one: as long as that text
        // spoken again (the synthesiser may differ by a few samples from one time to the next).
        for (int32_t q : {7, 22, 29}) {
            const std::string &gesproken = antwoorden ? kwtest::vraag(kwtest::bank(), 1, q).Antwoord : kwtest::vraag(kwtest::bank(), 1, q).Vraag;
            const std::string &ander = antwoorden ? kwtest::vraag(kwtest::bank(), 1, q).Vraag : kwtest::vraag(kwtest::bank(), 1, q).Antwoord;
            QString fout;
            QTemporaryDir los;
            const QString verwacht = los.filePath(QStringLiteral("verwacht.wav"));
            const QString anders = los.filePath(QStringLiteral("anders.wav"));
            QVERIFY(kw::schrijfClip(verwacht, kw::spreek(kw::naarQt(gesproken), stem, 170, &fout), &fout));
            QVERIFY(kw::schrijfClip(anders, kw::spreek(kw::naarQt(ander), stem, 170, &fout), &fout));
            const double lengte = leesClip(naarQtPad(2, q)).seconden;
            const double goed = std::abs(lengte - leesClip(verwacht).seconden);
            const double fout2 = std::abs(lengte - leesClip(anders).seconden);
            QVERIFY2(goed < 0.02 && fout2 > 0.05,
                     qPrintable(QStringLiteral("%1: %2 s off the text, %3 s off the other").arg(q).arg(goed).arg(fout2)));
        }
        // Nothing else in the folder: no working files left.
        clips.sort();
        QStringList inMap = namen(inhoud(map->path()));
        inMap.sort();
        QCOMPARE(inMap, clips);

        f = kw::FMaken.bouw();
        f->show();
        QCOMPARE(f->CatCBox->count(), 2);
        QCOMPARE(f->CatCBox->itemText(1), QStringLiteral("Frans (gesproken)"));
    }

    // A category in another script: its words spoken, the new category and its clips named in that script.
    void categorieInAnderSchrift()
    {
        const int32_t c = kwtest::bank().nieuweCategorie(s(QStringLiteral("Русский")));
        for (const char *woord : {"собака", "кошка", "дом", "молоко", "город"})
            kw::vraagToevoegen(kwtest::bank(), c, woord, "antwoord", "", "01-01-2024");
        kwtest::bank().WerkMap = s(map->path());
        kw::FMain->FormActivate();
        actie("MCatInspreken")->trigger();
        kw::TFCatInspreken *d = catDialoog();
        QVERIFY(d);
        QCOMPARE(d->CatCBox->currentText(), QStringLiteral("Русский"));
        kiesStem(d->StemCBox, QStringLiteral("zle/ru"));
        d->OKBtn->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(kw::naarQt(kwtest::bank().CatNaam(2)), QStringLiteral("Русский (gesproken)"));
        QCOMPARE(kwtest::bank().aantal(2), 5);
        for (int32_t q = 1; q <= 5; ++q) {
            const QString pad = map->filePath(QStringLiteral("Русский (gesproken)N%1.wav").arg(q));
            QCOMPARE(kwtest::vraag(kwtest::bank(), 2, q).Wave, s(pad));
            const Clip clip = leesClip(pad);
            QVERIFY2(clip.leesbaar && clip.rms > 0.02 && clip.seconden > 0.25, qPrintable(pad));
        }
    }

    // Cancel half-way: the lesson and the folder exactly as they were, also a clip that was there and
    // that the run would have replaced.
    void annulerenHalverwege()
    {
        lesFrans();
        const QString bestaand = kwtest::schrijfBestand(*map, QStringLiteral("Frans (gesproken)N3.wav"), "RIFF oud");
        const auto voor = inhoud(map->path());
        kw::TFCatInspreken *d = catInspreken(QStringLiteral("roa/fr"), false);
        QVERIFY(d);
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        int laatste = 0;
        connect(inspreker(), &kw::CategorieInspreker::clipGemaakt, this, [&](int n, int) {
            laatste = n;
            if (n != 15)
                return;
            auto *v = kw::FMain->findChild<QProgressDialog *>(QStringLiteral("VoortgangDlg"));
            QVERIFY(v && v->isVisible());
            auto *annuleren = v->findChild<QPushButton *>();
            QVERIFY(annuleren);
            QCOMPARE(annuleren->text(), QStringLiteral("Annuleren"));
            QTest::mouseClick(annuleren, Qt::LeftButton);
        });
        d->OKBtn->click();
        QCOMPARE(laatste, 15);
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("File bestaat al, overschrijven?")});
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QVERIFY(!kwtest::bank().gewijzigd());
        QCOMPARE(inhoud(map->path()), voor);
        QCOMPARE(kwtest::leesBestand(bestaand), std::string("RIFF oud"));
    }

    // Files the run would replace: one question for all of them before anything is spoken. Cancel makes
    // nothing; OK replaces them.
    void overschrijvenEenKeerVoorAlle()
    {
        lesFrans();
        for (const char *naam : {"Frans (gesproken)N1.wav", "Frans (gesproken)N30.wav"})
            kwtest::schrijfBestand(*map, QString::fromLatin1(naam), "RIFF oud");
        const auto voor = inhoud(map->path());
        kw::TFCatInspreken *d = catInspreken(QStringLiteral("roa/fr"), false);
        QVERIFY(d);
        QSignalSpy spy(inspreker(), &kw::CategorieInspreker::clipGemaakt);
        d->OKBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("2 files bestaan al, overschrijven?")});
        QCOMPARE(spy.count(), 0);
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(inhoud(map->path()), voor);

        kwtest::Wachtrij::wisBerichten();
        d = catInspreken(QStringLiteral("roa/fr"), false);
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        d->OKBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("2 files bestaan al, overschrijven?")});
        QCOMPARE(kwtest::bank().AantCat(), 2);
        QCOMPARE(kwtest::bank().aantal(2), 30);
        for (int q : {1, 30})
            QVERIFY(leesClip(map->filePath(QStringLiteral("Frans (gesproken)N%1.wav").arg(q))).rms > 0.02);
    }

    // A question the voice makes no sound of: the run fails with a message naming it, and leaves nothing.
    // Sound questions have no text to speak: they are left out, and the message says so.
    void misluktEnOvergeslagen()
    {
        lesFrans();
        kwtest::vraag(kwtest::bank(), 1, 20).Vraag = "?!";
        const auto voor = inhoud(map->path());
        kw::TFCatInspreken *d = catInspreken(QStringLiteral("roa/fr"), false);
        QVERIFY(d);
        d->OKBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(
                                            "'?!' kan niet worden ingesproken: De stem maakt van deze tekst geen geluid.")});
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(inhoud(map->path()), voor);
        QVERIFY(!kw::FMain->findChild<QProgressDialog *>(QStringLiteral("VoortgangDlg")));

        kwtest::Wachtrij::wisBerichten();
        kwtest::vraag(kwtest::bank(), 1, 20).Vraag = "-geluid-";
        kwtest::vraag(kwtest::bank(), 1, 20).Wave = s(map->filePath(QStringLiteral("opname.wav")));
        d = catInspreken(QStringLiteral("roa/fr"), false);
        d->OKBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(),
                 QStringList{QStringLiteral("1 vraag zonder tekst om in te spreken is overgeslagen.")});
        QCOMPARE(kwtest::bank().aantal(2), 29);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 20).Antwoord, kwtest::vraag(kwtest::bank(), 1, 21).Antwoord);
    }

private:
    QString naarQtPad(int32_t c, int32_t q) { return kw::naarQt(kwtest::vraag(kwtest::bank(), c, q).Wave); }
};

// Runs in the child process started above: the synthesiser finds no voices from its first start on, as on
// a machine without espeak-ng-data.
class InsprekenZonderStemmen : public QObject {
    Q_OBJECT
    QTemporaryDir leeg, map;

private slots:
    void initTestCase() { kw::setSpraakDataMap(leeg.path()); }
    void geenStemmen()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        kw::FMain->show();
        kw::TFMaken *f = kw::FMaken.bouw();
        f->show();
        kwtest::Wachtrij::tekst(QStringLiteral("Frans"));
        f->NwCatBtn->click();
        kwtest::Wachtrij::bestand(map.filePath(QStringLiteral("Kwistelenfile")));
        f->MapBtn->click();
        controleerZonderSpraak(f, map,
                               QStringLiteral("Er zijn geen stemmen voor de spraaksynthese gevonden. "
                                              "Installeer het pakket espeak-ng-data."));
        kw::ruimVenstersOp();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(zonderStemmenVlag)) {
        InsprekenZonderStemmen t;
        return QTest::qExec(&t, argc, argv);
    }
    TstInspreken t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_inspreken.moc"
