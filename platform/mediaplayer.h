#pragma once
// The media player: plays a wave file to its end on the default output of the desktop sound server,
// and records the default input into a wave file. Operations as the windows use them: file name,
// wait, open, play, start recording, stop, close. Open raises EMCIDeviceError when the file cannot be
// decoded or there is no sound device; stop on a player that is not open raises it too.
//
// Test seam: setTestApparaat() replaces the sound device for window tests (see below); the real
// device is tested against a real sound server.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kw {

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    QString FileName;
    bool Wait = false;

    void Open();
    void Play();
    void StartRecording();
    void Stop();
    void Close();

    bool isOpen() const;
    bool isRecording() const;
    // Length of the open clip in milliseconds (0 when none is open).
    qint64 lengteMs() const;

    // Test seam. When set, every player reports each operation as "Open <file>", "Play", "StartRecording",
    // "Stop", "Close" to the function instead of using the sound device; the function may throw
    // EMCIDeviceError (or anything else) to play a failing device. Pass nullptr to use the real device.
    using TestApparaat = std::function<void(const QString &operatie)>;
    static void setTestApparaat(TestApparaat apparaat);

signals:
    // While recording: the time recorded so far, for a running display.
    void opnameTijd(qint64 ms);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kw
