#include "speelgeluid.h"

#include "clipbestand.h"
#include "codec.h"
#include "errors.h"
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"

#include <fcntl.h>
#include <unistd.h>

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
    // A FIFO, device or folder in a clip's place would have the player wait or read forever.
    if (clipPlek(naarQt(pad)) == ClipPlek::Anders) {
        MessageBox::bericht(clipNietGevonden);
        return;
    }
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
        // Only a regular file can be emptied for a new clip; opening a FIFO to write would wait for a
        // reader. Nothing is asked then, as there is nothing to overwrite.
        const ClipPlek plek = clipPlek(bestand);
        if (plek == ClipPlek::Anders) {
            MessageBox::bericht(QStringLiteral("Kan file niet openen"));
            return StartUitkomst::Mislukt;
        }
        if (plek == ClipPlek::Bestand && !MessageBox::vraag(QStringLiteral("File bestaat al, overschrijven?")))
            return StartUitkomst::Geannuleerd;
        // A fresh, empty clip file for the associated program to record into.
        const int fd = openClipBestand(bestand, O_WRONLY | O_CREAT | O_TRUNC);
        if (fd < 0) {
            MessageBox::bericht(QStringLiteral("Kan file niet openen"));
            return StartUitkomst::Mislukt;
        }
        ::close(fd);
    }
    // "play" and "open" (which "rec" becomes) both open the file in its associated program.
    return openMetSysteem(bestand) ? StartUitkomst::Gestart : StartUitkomst::Mislukt;
}

} // namespace kw
