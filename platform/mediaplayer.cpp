#include "mediaplayer.h"

#include "errors.h"

namespace kw {

// Placeholder until the sound device is wired: every open fails with the device error.
struct MediaPlayer::Impl {
    bool open = false;
};

namespace {
MediaPlayer::TestApparaat s_testApparaat;
}

MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}
MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::setTestApparaat(TestApparaat apparaat) { s_testApparaat = std::move(apparaat); }

void MediaPlayer::Open()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Open ") + FileName);
        d->open = true;
        return;
    }
    throw EMCIDeviceError("Er is geen geluidsapparaat");
}

void MediaPlayer::Play()
{
    if (s_testApparaat)
        s_testApparaat(QStringLiteral("Play"));
}

void MediaPlayer::StartRecording()
{
    if (s_testApparaat)
        s_testApparaat(QStringLiteral("StartRecording"));
}

void MediaPlayer::Stop()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Stop"));
        return;
    }
    if (!d->open)
        throw EMCIDeviceError("Het geluidsapparaat is niet open");
}

void MediaPlayer::Close()
{
    if (s_testApparaat)
        s_testApparaat(QStringLiteral("Close"));
    d->open = false;
}

bool MediaPlayer::isOpen() const { return d->open; }
bool MediaPlayer::isRecording() const { return false; }
qint64 MediaPlayer::lengteMs() const { return 0; }

} // namespace kw
