#include "clipopname.h"

#include "clipbestand.h"
#include "codec.h"
#include "errors.h"
#include "makenregels.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "speelgeluid.h"
#include "spraak.h"
#include "vragenbank.h"

#include <QFileInfo>

namespace kw {

namespace {

const QString overschrijvenVraag = QStringLiteral("File bestaat al, overschrijven?");

} // namespace

ClipOpname::ClipOpname(TVragenbank &bank, MediaPlayer &speler) : m_bank(bank), m_speler(speler) {}

int32_t ClipOpname::nieuwNummer(int32_t cat) const
{
    return m_bank.aantal(cat) + 1;
}

std::string ClipOpname::nieuwPad(int32_t cat) const
{
    return clipPad(m_bank.WerkMap, m_bank.CatNaam(cat), std::to_string(nieuwNummer(cat)));
}

void ClipOpname::nieuweOpname(const QString &pad, int32_t cat, int32_t nummer)
{
    HuidigeOpname = vanQt(pad);
    m_laatsteOpname = Opname{pad, m_bank.Generatie, cat, nummer};
}

void ClipOpname::vergeten()
{
    HuidigeOpname.clear();
    m_laatsteOpname.reset();
}

ClipOpname::Stand ClipOpname::opnemen(int32_t cat)
{
    // A recording that still runs is finished first, so that the clip's name follows the bank's own
    // count and cannot be that of a question the bank already has.
    beeindigen();
    const int32_t nummer = nieuwNummer(cat);
    const std::string clip = nieuwPad(cat);
    const QString pad = naarQt(clip);
    if (clipPlek(pad) == ClipPlek::Anders) {
        // A FIFO, device or folder by the clip's name takes no recording (nor is it handed to the
        // system's program); it is left as it is, and there is no clip for the question.
        vergeten();
        return {false, std::nullopt, QStringLiteral(" Kan geluidsbestand niet opnemen ")};
    }

    try {
        m_speler.FileName = pad;
        m_speler.Wait = false;
        m_speler.Open();
        if (!magZonderVragenOpnemen(pad, cat) && !MessageBox::vraag(overschrijvenVraag)) {
            // Nothing is recorded: the current clip stays what it was.
            sluitSpelerStil();
            return {false, std::nullopt, {}};
        }
        m_speler.StartRecording();
        nieuweOpname(pad, cat, nummer);
        return {false, true, {}};
    } catch (const EMCIDeviceError &) {
        // Nothing records: the player is released, and the system's own program records instead.
        sluitSpelerStil();
        switch (StartFile(clip, "rec")) {
        case StartUitkomst::Gestart:
            HuidigeOpname = clip;
            break;
        case StartUitkomst::Geannuleerd:
            break;
        case StartUitkomst::Mislukt:
            // The clip the user meant to make is not there: no question may refer to it, nor to the
            // clip before it.
            HuidigeOpname.clear();
            break;
        }
        return {false, false, {}};
    } catch (...) {
        sluitSpelerStil();
        HuidigeOpname.clear();
        return {false, false, QStringLiteral(" Kan geluidsbestand niet opnemen ")};
    }
}

ClipOpname::Stand ClipOpname::inspreken(int32_t cat, const QString &tekst, const QString &stem, int snelheid)
{
    beeindigen();
    // The clip takes the name a recording of this question would get.
    const int32_t nummer = nieuwNummer(cat);
    const QString pad = naarQt(nieuwPad(cat));
    if (clipPlek(pad) == ClipPlek::Anders) {
        // As for a recording: a FIFO, device or folder by the clip's name is not spoken into.
        vergeten();
        return {false, std::nullopt, QStringLiteral("Kan file niet openen")};
    }

    QString fout;
    const QByteArray wave = spreek(tekst, stem, snelheid, &fout);
    if (wave.isEmpty())
        return {std::nullopt, std::nullopt, fout};
    if (!magZonderVragenOpnemen(pad, cat) && !MessageBox::vraag(overschrijvenVraag))
        return {};
    if (!schrijfClip(pad, wave, &fout)) {
        // As after a recording that could not be made: no question may refer to this clip, nor to the one
        // before it.
        HuidigeOpname.clear();
        return {false, std::nullopt, fout};
    }
    nieuweOpname(pad, cat, nummer);
    return {true, std::nullopt, {}};
}

ClipOpname::Stand ClipOpname::stoppen()
{
    m_speler.Stop();
    m_speler.Close();
    return {!HuidigeOpname.empty(), false, {}};
}

ClipOpname::Stand ClipOpname::laden(const QString &pad)
{
    HuidigeOpname = vanQt(pad);
    return {true, std::nullopt, {}};
}

ClipOpname::Stand ClipOpname::vastgelegd()
{
    vergeten();
    return {false, std::nullopt, {}};
}

void ClipOpname::afspelen()
{
    beeindigen();
    SpeelGeluid(m_speler, HuidigeOpname);
}

bool ClipOpname::spelerOpen() const
{
    return m_speler.isOpen();
}

void ClipOpname::sluitSpelerStil()
{
    if (!m_speler.isOpen())
        return;
    try {
        m_speler.Close();
    } catch (...) {
    }
}

void ClipOpname::beeindigen()
{
    if (!m_speler.isOpen())
        return;
    try {
        m_speler.Stop();
    } catch (...) {
        sluitSpelerStil();
        throw;
    }
    m_speler.Close();
}

std::string ClipOpname::bestaandeOpname() const
{
    return isGewoonBestand(naarQt(HuidigeOpname)) ? HuidigeOpname : std::string();
}

bool ClipOpname::isClipVanEenVraag(const QString &pad) const
{
    const QFileInfo clip(pad);
    for (const std::string &wave : wavesMetZelfdeNaam(m_bank, vanQt(pad)))
        if (QFileInfo(naarQt(wave)) == clip)
            return true;
    return false;
}

bool ClipOpname::magZonderVragenOpnemen(const QString &pad, int32_t cat) const
{
    if (!QFileInfo::exists(pad))
        return true;
    // Any other file may be a clip of another question, also of a lesson that is not loaded (categories
    // of the same name share clip names in one folder).
    const bool eigenOpname = m_laatsteOpname && m_laatsteOpname->pad == pad &&
                             m_laatsteOpname->generatie == m_bank.Generatie && m_laatsteOpname->cat == cat &&
                             m_laatsteOpname->nummer == nieuwNummer(cat);
    return eigenOpname && !isClipVanEenVraag(pad);
}

} // namespace kw
