#include "speelgeluid.h"

#include "codec.h"
#include "errors.h"
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"

#include <QFile>
#include <QFileInfo>

namespace kw {

namespace {

// After a failure the device is let go as well; what goes wrong while closing adds nothing to tell.
void sluitStil(MediaPlayer &speler)
{
    if (!speler.isOpen())
        return;
    try {
        speler.Close();
    } catch (...) {
    }
}

} // namespace

void SpeelGeluid(MediaPlayer &speler, const std::string &pad)
{
    try {
        speler.FileName = naarQt(pad);
        speler.Wait = true;
        speler.Open();
        speler.Play();
        speler.Close();
    } catch (const EMCIDeviceError &) {
        sluitStil(speler);
        StartFile(pad, "play");
    } catch (...) {
        sluitStil(speler);
        MessageBox::bericht(QStringLiteral(" Kan geluidsbestand niet afspelen "));
    }
}

StartUitkomst StartFile(const std::string &pad, const std::string &modus)
{
    if (modus != "play" && modus != "rec" && modus != "open") {
        MessageBox::bericht(QStringLiteral("Kan file niet starten, foute modus"));
        return StartUitkomst::Mislukt;
    }
    const QString bestand = naarQt(pad);
    if (modus == "rec") {
        if (QFileInfo::exists(bestand) && !MessageBox::vraag(QStringLiteral("File bestaat al, overschrijven?")))
            return StartUitkomst::Geannuleerd;
        // A fresh, empty clip file for the associated program to record into.
        QFile f(bestand);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            MessageBox::bericht(QStringLiteral("Kan file niet openen"));
            return StartUitkomst::Mislukt;
        }
        f.close();
    }
    // "play" and "open" (which "rec" becomes) both open the file in its associated program.
    return openMetSysteem(bestand) ? StartUitkomst::Gestart : StartUitkomst::Mislukt;
}

} // namespace kw
