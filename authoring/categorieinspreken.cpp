#include "categorieinspreken.h"

#include "clipbestand.h"
#include "codec.h"
#include "datum.h"
#include "makenregels.h"
#include "messagebox.h"
#include "spraak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <vector>

namespace kw {

namespace {

bool alleenWit(const std::string &tekst)
{
    for (const char t : tekst)
        if (static_cast<unsigned char>(t) > ' ')
            return false;
    return true;
}

// A clip that is spoken and where it goes.
struct Clip {
    std::string tekst, antwoord, pad;
    QString tijdelijk, bewaard;  // the new clip until it is in place; a file it replaces meanwhile
};

// Puts the new clips in their places; on a failure everything done is undone: the clips placed are
// removed and the files they replaced come back. False on a failure.
bool zetOpHunPlaats(std::vector<Clip> &clips, const QString &bewaarMap)
{
    size_t geplaatst = 0;
    bool gelukt = true;
    for (; geplaatst < clips.size(); ++geplaatst) {
        Clip &c = clips[geplaatst];
        const QString doel = naarQt(c.pad);
        if (QFileInfo::exists(doel)) {
            c.bewaard = QDir(bewaarMap).filePath(QStringLiteral("oud%1.wav").arg(geplaatst));
            if (!QFile::rename(doel, c.bewaard)) {
                c.bewaard.clear();
                gelukt = false;
                break;
            }
        }
        if (!QFile::rename(c.tijdelijk, doel)) {
            gelukt = false;
            break;
        }
    }
    if (gelukt)
        return true;
    for (size_t i = 0; i <= geplaatst && i < clips.size(); ++i) {
        const QString doel = naarQt(clips[i].pad);
        if (i < geplaatst)
            QFile::remove(doel);
        if (!clips[i].bewaard.isEmpty())
            QFile::rename(clips[i].bewaard, doel);
    }
    return false;
}

} // namespace

std::string gesprokenNaam(const std::string &naam) { return naam + " (gesproken)"; }

int32_t CategorieInspreker::maak(const CategorieInspreekKeuze &keuze, QWidget *ouder)
{
    const int32_t c = keuze.categorie;
    if (!m_bank.isCategorie(c))
        return 0;
    if (m_bank.WerkMap.empty()) {
        MessageBox::bericht(QStringLiteral(" Eerst map instellen"));
        return 0;
    }
    const std::string naam = gesprokenNaam(m_bank.CatNaam(c));

    // The category as it was made, whichever way it was last asked.
    const TVragenbank &bank = m_bank;
    std::vector<Clip> clips;
    int overgeslagen = 0;
    for (int32_t q = 1; m_bank.isVraag(c, q); ++q) {
        const Opgave &o = *bank.opgave(c, q);
        const std::string &vraag = o.Vraag;
        const std::string &antwoord = o.Antwoord;
        const std::string &tekst = keuze.antwoorden ? antwoord : vraag;
        // A sound question has no text to speak, and an answer that is the marker is never asked.
        if (tekst == geluidMarker || antwoord == geluidMarker || alleenWit(tekst) || alleenWit(antwoord)) {
            ++overgeslagen;
            continue;
        }
        clips.push_back({tekst, antwoord, {}, {}, {}});
    }
    if (clips.empty()) {
        MessageBox::bericht(QStringLiteral("Deze categorie heeft geen vragen met tekst om in te spreken."));
        return 0;
    }
    int bestaan = 0;
    for (size_t i = 0; i < clips.size(); ++i) {
        clips[i].pad = clipPad(m_bank.WerkMap, naam, std::to_string(i + 1));
        const ClipPlek plek = clipPlek(naarQt(clips[i].pad));
        // A folder, FIFO or device by a clip's name is not replaced (a folder moved aside would go with
        // the work folder): nothing is made.
        if (plek == ClipPlek::Anders) {
            MessageBox::bericht(QStringLiteral("Kan file niet openen"));
            return 0;
        }
        bestaan += plek == ClipPlek::Bestand ? 1 : 0;
    }
    // One question for all the files that would be replaced, before anything is made.
    if (bestaan > 0
        && !MessageBox::vraag(bestaan == 1 ? QStringLiteral("File bestaat al, overschrijven?")
                                           : QStringLiteral("%1 files bestaan al, overschrijven?").arg(bestaan)))
        return 0;

    // The clips are made in a folder of their own beside their places, so that a cancelled or failed
    // run leaves nothing behind and the finished clips are put in place by a rename.
    QTemporaryDir werkplaats(QDir(naarQt(m_bank.WerkMap)).filePath(QStringLiteral(".kwistelen-inspreken-XXXXXX")));
    if (!werkplaats.isValid()) {
        MessageBox::bericht(QStringLiteral("Kan file niet openen"));
        return 0;
    }

    const int totaal = int(clips.size());
    QProgressDialog voortgang(QStringLiteral("Inspreken…"), QStringLiteral("Annuleren"), 0, totaal, ouder);
    voortgang.setObjectName(QStringLiteral("VoortgangDlg"));
    voortgang.setWindowTitle(QStringLiteral("Categorie inspreken"));
    voortgang.setMinimumWidth(voortgang.fontMetrics().averageCharWidth() * 45);
    // No window may change the lesson meanwhile.
    voortgang.setWindowModality(Qt::ApplicationModal);
    voortgang.setMinimumDuration(0);
    voortgang.setAutoClose(false);
    voortgang.setAutoReset(false);
    voortgang.setValue(0);
    for (int i = 0; i < totaal; ++i) {
        if (voortgang.wasCanceled())
            return 0;
        voortgang.setLabelText(QStringLiteral("Inspreken: %1 van %2").arg(i + 1).arg(totaal));
        QString fout;
        const QByteArray wave = spreek(naarQt(clips[i].tekst), keuze.stemId, keuze.snelheid, &fout);
        clips[i].tijdelijk = werkplaats.filePath(QStringLiteral("%1.wav").arg(i + 1));
        if (wave.isEmpty() || !schrijfClip(clips[i].tijdelijk, wave, &fout)) {
            voortgang.cancel();
            MessageBox::bericht(QStringLiteral("'%1' kan niet worden ingesproken: %2").arg(naarQt(clips[i].tekst), fout));
            return 0;
        }
        voortgang.setValue(i + 1);
        emit clipGemaakt(i + 1, totaal);
    }
    if (voortgang.wasCanceled())
        return 0;
    if (!zetOpHunPlaats(clips, werkplaats.path())) {
        MessageBox::bericht(QStringLiteral("Kan file niet openen"));
        return 0;
    }
    voortgang.close();

    const int32_t nieuw = m_bank.nieuweCategorie(naam);
    const std::string vandaag = vandaagTekst();
    for (const Clip &clip : clips)
        vraagToevoegen(m_bank, nieuw, geluidMarker, clip.antwoord, clip.pad, vandaag);
    if (overgeslagen == 1)
        MessageBox::bericht(QStringLiteral("1 vraag zonder tekst om in te spreken is overgeslagen."));
    else if (overgeslagen > 1)
        MessageBox::bericht(QStringLiteral("%1 vragen zonder tekst om in te spreken zijn overgeslagen.").arg(overgeslagen));
    return nieuw;
}

} // namespace kw
