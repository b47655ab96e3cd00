#include "mediaplayer.h"

#include "codec.h"
#include "errors.h"
#include "geluidapparaat.h"
#include "module.h"


namespace kw {

namespace {

MediaPlayer::TestApparaat s_testApparaat;

[[noreturn]] void apparaatFout(const QString &tekst) { throw EMCIDeviceError(naarAnsi(tekst)); }

// Turns what the device reports into the player's errors.
void uitkomst(const GeluidUitkomst &u)
{
    switch (u.soort) {
    case GeluidUitkomst::Gelukt:
        return;
    case GeluidUitkomst::ApparaatFout:
        apparaatFout(u.tekst);
    case GeluidUitkomst::AndereFout:
        throw Fout(naarAnsi(u.tekst));
    }
}

} // namespace

struct MediaPlayer::Impl {
    // The device, from the sound module; made by the first Open that uses the real device.
    std::unique_ptr<GeluidSpeler> apparaat;
    // The state of a player on the test device.
    bool testOpen = false;
    bool testOpnemen = false;
};

MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::setTestApparaat(TestApparaat apparaat) { s_testApparaat = std::move(apparaat); }

void MediaPlayer::Open()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Open ") + FileName);
        d->testOpen = true;
        return;
    }
    if (!d->apparaat) {
        // The sound code is loaded now, not before: without it there is no sound device, as on a
        // computer without sound.
        GeluidModule *module = laadModule<GeluidModule>(geluidModule);
        if (module)
            d->apparaat = module->maakSpeler([this](qint64 ms) { emit opnameTijd(ms); });
        if (!d->apparaat)
            apparaatFout(QStringLiteral("Er is geen geluidsapparaat"));
    }
    uitkomst(d->apparaat->open(FileName));
}

void MediaPlayer::Play()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Play"));
        return;
    }
    if (!d->apparaat)
        apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
    uitkomst(d->apparaat->play(Wait, StopKnop));
}

void MediaPlayer::StartRecording()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("StartRecording"));
        d->testOpnemen = true;
        return;
    }
    if (!d->apparaat)
        apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
    uitkomst(d->apparaat->startRecording());
}

void MediaPlayer::Stop()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Stop"));
        d->testOpnemen = false;
        return;
    }
    if (!d->apparaat)
        apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
    uitkomst(d->apparaat->stop());
}

void MediaPlayer::Close()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Close"));
        d->testOpen = false;
        d->testOpnemen = false;
        return;
    }
    d->testOpen = false;
    d->testOpnemen = false;
    if (d->apparaat)
        uitkomst(d->apparaat->close());
}

bool MediaPlayer::isOpen() const { return d->testOpen || (d->apparaat && d->apparaat->isOpen()); }
bool MediaPlayer::isRecording() const { return d->testOpnemen || (d->apparaat && d->apparaat->isRecording()); }
qint64 MediaPlayer::lengteMs() const { return d->apparaat ? d->apparaat->lengteMs() : 0; }

} // namespace kw
