#pragma once
// The media player: plays a wave file to its end on the default output of the desktop sound server,
// and records the default input into a wave file. Operations as the windows use them: file name,
// wait, open, play, start recording, stop, close. Open raises EMCIDeviceError when the file cannot be
// decoded or there is no sound device; stop on a player that is not open raises it too.
//
// How the operations behave on the real device:
// - Open checks that the sound server has a device. When the file exists it must be a sound file that
//   libsndfile decodes (every WAV flavour: 8/16/24/32-bit PCM, float, A-law, µ-law, ...) in a format
//   the output takes; otherwise Open raises EMCIDeviceError. A file that does not exist yet is
//   accepted, so that a clip can be recorded into it: "FileName := pad; Open; StartRecording; ...;
//   Stop; Close" leaves a 16-bit PCM WAV at pad. The sound code is loaded by the first Open, not
//   before (it is the module geluid.so, see geluidapparaat.h); when that module is missing or does not
//   load, there is no sound device: Open raises EMCIDeviceError "Er is geen geluidsapparaat".
// - Play plays the open file from its start. With Wait it returns when the clip has played to its end;
//   meanwhile the program's windows repaint but take no user input, except that Escape, or a click on
//   StopKnop (the control that started the clip), ends the clip at once; other keys and clicks of that
//   time are dropped. A clip that never ends (a sound server that hangs) is given up a few seconds after
//   its length, with an error. Without Wait, Play returns at
//   once and the clip plays on until its end, Stop or Close. Play on a player opened on a file that does
//   not exist (or no longer decodes) raises EMCIDeviceError.
// - StartRecording records the default input into the file until Stop or Close, and returns at once
//   (Wait applies to Play only). No input, or a file that cannot be created, raises EMCIDeviceError.
//   The file is a valid WAV all along (its header follows the data), and Stop completes it.
// - Stop ends playing or recording; the player stays open. Close stops and releases the device.
//
// Test seam: setTestApparaat() replaces the sound device for window tests (see below); the real
// device is tested against a real sound server.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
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
    // The control that starts clips with this player: a click on it while Play waits ends the clip.
    QPointer<QWidget> StopKnop;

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
