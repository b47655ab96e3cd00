#include "speelgeluid.h"

#include "codec.h"
#include "errors.h"
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"

namespace kw {

// Placeholder: playing and the launcher are completed with the sound device.
void SpeelGeluid(MediaPlayer &speler, const std::string &pad)
{
    try {
        speler.FileName = naarQt(pad);
        speler.Wait = true;
        speler.Open();
        speler.Play();
        speler.Close();
    } catch (const EMCIDeviceError &) {
        StartFile(pad, "play");
    } catch (...) {
        MessageBox::bericht(QStringLiteral(" Kan geluidsbestand niet afspelen "));
    }
}

void StartFile(const std::string &pad, const std::string &)
{
    openMetSysteem(naarQt(pad));
}

} // namespace kw
