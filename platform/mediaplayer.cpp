#include "mediaplayer.h"

#include "codec.h"
#include "errors.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMediaDevices>
#include <QTimer>
#include <QWindow>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace kw {

namespace {

MediaPlayer::TestApparaat s_testApparaat;

// A clip that has not ended this long after its own length never will: the sound server hangs.
constexpr qint64 veiligheidsMarge = 5000;
// What the output holds before it is played, and the silence after a clip that pushes the clip's end
// through the output and the sound server.
constexpr qint64 bufferMs = 100;
constexpr qint64 staartMs = 150;
// A recording reports its running time about this often.
constexpr qint64 opnameTijdStap = 100;

[[noreturn]] void apparaatFout(const QString &tekst) { throw EMCIDeviceError(naarAnsi(tekst)); }

QByteArray bestandsnaam(const QString &pad) { return QFile::encodeName(pad); }

// Reads a sound file through libsndfile as interleaved signed 16-bit samples, for the output to pull.
class ClipBron : public QIODevice {
public:
    ~ClipBron() override
    {
        if (m_sf)
            sf_close(m_sf);
    }

    // Opens the file; nullptr when libsndfile cannot decode it.
    static std::unique_ptr<ClipBron> open(const QString &pad)
    {
        SF_INFO info{};
        SNDFILE *sf = sf_open(bestandsnaam(pad).constData(), SFM_READ, &info);
        if (!sf)
            return nullptr;
        if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
            sf_close(sf);
            return nullptr;
        }
        std::unique_ptr<ClipBron> bron(new ClipBron(sf, info));
        bron->QIODevice::open(QIODevice::ReadOnly);
        return bron;
    }

    QAudioFormat formaat() const
    {
        QAudioFormat f;
        f.setSampleRate(m_info.samplerate);
        f.setChannelCount(m_info.channels);
        f.setSampleFormat(QAudioFormat::Int16);
        return f;
    }

    qint64 lengteMs() const { return m_info.frames * 1000 / m_info.samplerate; }

    // Starts reading from the beginning again; `staartMs` of silence follow the clip.
    bool naarBegin(qint64 staartMs)
    {
        m_klaar = false;
        m_bestandUit = false;
        m_staartFrames = staartMs * m_info.samplerate / 1000;
        if (sf_seek(m_sf, 0, SEEK_SET) != 0)
            return false;
        // Drops what QIODevice still holds of an earlier reading.
        QIODevice::close();
        return QIODevice::open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_klaar; }

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        const int kanalen = m_info.channels;
        const qint64 frameBytes = qint64(kanalen) * 2;
        const sf_count_t frames = std::min<qint64>(maxlen / frameBytes, 8192);
        if (frames <= 0 || m_klaar)
            return 0;
        if (!m_bestandUit) {
            m_buf.resize(size_t(frames) * size_t(kanalen));
            const sf_count_t gelezen = sf_readf_float(m_sf, m_buf.data(), frames);
            if (gelezen > 0) {
                auto *uit = reinterpret_cast<qint16 *>(data);
                const size_t n = size_t(gelezen) * size_t(kanalen);
                for (size_t i = 0; i < n; ++i) {
                    float v = m_buf[i];
                    if (!std::isfinite(v))
                        v = 0.0f;
                    const long s = std::lround(double(v) * 32768.0);
                    uit[i] = qint16(std::clamp<long>(s, -32768, 32767));
                }
                return gelezen * frameBytes;
            }
            m_bestandUit = true;
        }
        // The silence after the clip, so that the clip's own end has been heard by the time the output
        // has taken everything (stopping the output drops what it still holds).
        const sf_count_t stilte = std::min<sf_count_t>(frames, m_staartFrames);
        if (stilte <= 0) {
            m_klaar = true;
            return 0;
        }
        m_staartFrames -= stilte;
        std::memset(data, 0, size_t(stilte * frameBytes));
        return stilte * frameBytes;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    ClipBron(SNDFILE *sf, const SF_INFO &info) : m_sf(sf), m_info(info) {}

    SNDFILE *m_sf;
    SF_INFO m_info;
    std::vector<float> m_buf;
    sf_count_t m_staartFrames = 0;
    bool m_bestandUit = false;
    bool m_klaar = false;
};

// Writes what the input delivers into a 16-bit PCM wave file as it arrives. The header is brought up to
// date after every write, so the file stays a valid WAV even when the program stops half-way.
class OpnameDoel : public QIODevice {
public:
    ~OpnameDoel() override { sluit(); }

    // Creates (or empties) the file; nullptr when that fails.
    static std::unique_ptr<OpnameDoel> maak(const QString &pad, const QAudioFormat &formaat)
    {
        SF_INFO info{};
        info.samplerate = formaat.sampleRate();
        info.channels = formaat.channelCount();
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE *sf = sf_open(bestandsnaam(pad).constData(), SFM_WRITE, &info);
        if (!sf)
            return nullptr;
        sf_command(sf, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
        std::unique_ptr<OpnameDoel> doel(new OpnameDoel(sf, info.channels, info.samplerate));
        doel->QIODevice::open(QIODevice::WriteOnly);
        return doel;
    }

    // Completes the file; false when it could not all be written.
    bool sluit()
    {
        if (!m_sf)
            return !m_schrijfFout;
        if (sf_close(m_sf) != 0)
            m_schrijfFout = true;
        m_sf = nullptr;
        QIODevice::close();
        return !m_schrijfFout;
    }

    qint64 ms() const { return m_frames * 1000 / m_rate; }
    std::function<void(qint64)> opTijd;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (!m_sf)
            return -1;
        // The input hands over whole frames; a piece of one waits for the rest.
        m_rest.append(data, len);
        const qint64 frameBytes = qint64(m_kanalen) * 2;
        const sf_count_t frames = m_rest.size() / frameBytes;
        if (frames > 0) {
            const sf_count_t geschreven =
                sf_writef_short(m_sf, reinterpret_cast<const short *>(m_rest.constData()), frames);
            if (geschreven != frames)
                m_schrijfFout = true;
            m_frames += std::max<sf_count_t>(geschreven, 0);
            m_rest.remove(0, frames * frameBytes);
            const qint64 nu = ms();
            if (opTijd && nu - m_gemeld >= opnameTijdStap) {
                m_gemeld = nu;
                opTijd(nu);
            }
        }
        return len;
    }

private:
    OpnameDoel(SNDFILE *sf, int kanalen, int rate) : m_sf(sf), m_kanalen(kanalen), m_rate(rate) {}

    SNDFILE *m_sf;
    int m_kanalen;
    int m_rate;
    QByteArray m_rest;
    sf_count_t m_frames = 0;
    qint64 m_gemeld = 0;
    bool m_schrijfFout = false;
};

// While a clip plays to its end the windows take no input, except what ends the clip: Escape, or a
// click (press and release) on the control that started it. Everything else the user does meanwhile is
// dropped, so the windows stay as they are.
class AfspeelWacht : public QObject {
public:
    AfspeelWacht(QWidget *knop, std::function<void()> stop) : m_knop(knop), m_stop(std::move(stop))
    {
        qApp->installEventFilter(this);
    }
    ~AfspeelWacht() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                m_stop();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_inKnop = opKnop(o, static_cast<QMouseEvent *>(e));
            return true;
        case QEvent::MouseButtonRelease:
            if (m_inKnop && opKnop(o, static_cast<QMouseEvent *>(e)))
                m_stop();
            m_inKnop = false;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

private:
    // Whether the mouse event falls on the stop control. The window system hands a click to a window
    // first; a test hands it to a widget directly.
    bool opKnop(QObject *o, QMouseEvent *e) const
    {
        if (!m_knop || !m_knop->isVisible() || !m_knop->isEnabled())
            return false;
        QWidget *doel = nullptr;
        if (o->isWidgetType()) {
            doel = static_cast<QWidget *>(o);
        } else if (o->isWindowType()) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->windowHandle() == o) {
                    doel = w->childAt(e->position().toPoint());
                    if (!doel)
                        doel = w;
                    break;
                }
        }
        return doel && (doel == m_knop || m_knop->isAncestorOf(doel));
    }

    QPointer<QWidget> m_knop;
    std::function<void()> m_stop;
    bool m_inKnop = false;
};

QAudioFormat opnameFormaat(const QAudioDevice &ingang)
{
    QAudioFormat f;
    f.setSampleRate(44100);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    if (ingang.isFormatSupported(f))
        return f;
    f = ingang.preferredFormat();
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

} // namespace

struct MediaPlayer::Impl {
    bool open = false;
    bool opnemen = false;
    QString pad;  // the file the player was opened on
    std::unique_ptr<ClipBron> bron;
    std::unique_ptr<QAudioSink> uitgang;
    std::unique_ptr<QAudioSource> ingang;
    std::unique_ptr<OpnameDoel> opname;

    void stopAfspelen()
    {
        if (uitgang) {
            uitgang->stop();
            uitgang.reset();
        }
    }

    // Ends a recording and completes its file; false when the file could not all be written.
    bool stopOpname()
    {
        bool goed = true;
        if (ingang) {
            ingang->stop();
            ingang.reset();
        }
        if (opname) {
            goed = opname->sluit();
            opname.reset();
        }
        opnemen = false;
        return goed;
    }
};

MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

MediaPlayer::~MediaPlayer()
{
    d->stopAfspelen();
    d->stopOpname();
}

void MediaPlayer::setTestApparaat(TestApparaat apparaat) { s_testApparaat = std::move(apparaat); }

void MediaPlayer::Open()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Open ") + FileName);
        d->open = true;
        return;
    }
    Close();
    if (FileName.isEmpty())
        apparaatFout(QStringLiteral("Er is geen geluidsbestand opgegeven"));

    const bool heeftUitgang = !QMediaDevices::defaultAudioOutput().isNull();
    if (!QFileInfo::exists(FileName)) {
        // Nothing to decode yet: a clip will be recorded into it. A sound server must be there.
        if (!heeftUitgang && QMediaDevices::defaultAudioInput().isNull())
            apparaatFout(QStringLiteral("Er is geen geluidsapparaat"));
    } else {
        if (!heeftUitgang)
            apparaatFout(QStringLiteral("Er is geen geluidsapparaat"));
        auto bron = ClipBron::open(FileName);
        if (!bron)
            apparaatFout(QStringLiteral("Dit bestand is geen geluidsbestand dat kan worden afgespeeld: ") + FileName);
        if (!QMediaDevices::defaultAudioOutput().isFormatSupported(bron->formaat()))
            apparaatFout(QStringLiteral("Het geluidsapparaat kan dit bestand niet afspelen: ") + FileName);
        d->bron = std::move(bron);
    }
    d->pad = FileName;
    d->open = true;
}

void MediaPlayer::Play()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Play"));
        return;
    }
    if (!d->open)
        apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
    d->stopAfspelen();
    if (d->opnemen && !d->stopOpname())
        throw Fout(naarAnsi(QStringLiteral("Het geluidsbestand kon niet helemaal worden geschreven: ") + d->pad));
    if (!d->bron) {
        // Opened for a recording, or the file was recorded since: read it now.
        d->bron = ClipBron::open(d->pad);
        if (!d->bron)
            apparaatFout(QStringLiteral("Dit bestand is geen geluidsbestand dat kan worden afgespeeld: ") + d->pad);
    }
    if (!d->bron->naarBegin(staartMs))
        apparaatFout(QStringLiteral("Het geluidsbestand kan niet worden gelezen: ") + d->pad);

    const QAudioDevice apparaat = QMediaDevices::defaultAudioOutput();
    if (apparaat.isNull())
        apparaatFout(QStringLiteral("Er is geen geluidsapparaat"));
    d->uitgang = std::make_unique<QAudioSink>(apparaat, d->bron->formaat());
    d->uitgang->setBufferSize(d->bron->formaat().bytesForDuration(bufferMs * 1000));
    QAudioSink *uitgang = d->uitgang.get();
    ClipBron *bron = d->bron.get();
    uitgang->start(bron);
    if (uitgang->error() == QAudio::OpenError || uitgang->state() == QAudio::StoppedState) {
        d->stopAfspelen();
        apparaatFout(QStringLiteral("Het geluidsapparaat kan niet worden geopend"));
    }
    if (!Wait)
        return;

    // Wait for the end: the output goes idle once the whole clip has been read and played. Windows
    // go on painting meanwhile; keys and clicks do nothing but end the clip (AfspeelWacht).
    QEventLoop lus;
    bool teLang = false;
    bool gestopt = false;
    bool fout = false;
    auto klaar = [&] {
        if (uitgang->state() == QAudio::StoppedState) {
            fout = uitgang->error() != QAudio::NoError;
            lus.quit();
        } else if (uitgang->state() == QAudio::IdleState && bron->atEnd()) {
            lus.quit();
        }
    };
    connect(uitgang, &QAudioSink::stateChanged, &lus, klaar);
    connect(uitgang, &QObject::destroyed, &lus, &QEventLoop::quit);
    QTimer wacht;
    wacht.setSingleShot(true);
    connect(&wacht, &QTimer::timeout, &lus, [&] {
        teLang = true;
        lus.quit();
    });
    wacht.start(int(std::min<qint64>(bron->lengteMs() + veiligheidsMarge, std::numeric_limits<int>::max())));
    const bool alKlaar = uitgang->state() == QAudio::StoppedState ||
                         (uitgang->state() == QAudio::IdleState && bron->atEnd());
    if (!alKlaar) {
        AfspeelWacht invoer(StopKnop, [&] {
            gestopt = true;
            lus.quit();
        });
        lus.exec();
    }
    // Stop or Close may have ended the playing from within the loop.
    if (d->uitgang.get() != uitgang)
        return;
    d->stopAfspelen();
    if (gestopt)
        return;
    if (teLang)
        throw Fout(naarAnsi(QStringLiteral("Het geluidsapparaat speelt het geluidsbestand niet af: ") + d->pad));
    if (fout)
        apparaatFout(QStringLiteral("Het geluidsapparaat is weggevallen"));
}

void MediaPlayer::StartRecording()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("StartRecording"));
        d->opnemen = true;
        return;
    }
    if (!d->open)
        apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
    d->stopAfspelen();
    d->stopOpname();

    const QAudioDevice apparaat = QMediaDevices::defaultAudioInput();
    if (apparaat.isNull())
        apparaatFout(QStringLiteral("Er is geen geluidsingang om mee op te nemen"));
    const QAudioFormat formaat = opnameFormaat(apparaat);
    if (!formaat.isValid())
        apparaatFout(QStringLiteral("De geluidsingang kan niet opnemen"));

    // The clip is written anew: let go of what was read from it.
    d->bron.reset();
    auto opname = OpnameDoel::maak(d->pad, formaat);
    if (!opname)
        apparaatFout(QStringLiteral("Het geluidsbestand kan niet worden aangemaakt: ") + d->pad);
    opname->opTijd = [this](qint64 ms) { emit opnameTijd(ms); };
    d->opname = std::move(opname);
    d->ingang = std::make_unique<QAudioSource>(apparaat, formaat);
    d->ingang->start(d->opname.get());
    if (d->ingang->error() == QAudio::OpenError || d->ingang->state() == QAudio::StoppedState) {
        d->stopOpname();
        apparaatFout(QStringLiteral("De geluidsingang kan niet worden geopend"));
    }
    d->opnemen = true;
    emit opnameTijd(0);
}

void MediaPlayer::Stop()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Stop"));
        d->opnemen = false;
        return;
    }
    if (!d->open)
        apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
    d->stopAfspelen();
    if (d->opnemen && !d->stopOpname())
        throw Fout(naarAnsi(QStringLiteral("Het geluidsbestand kon niet helemaal worden geschreven: ") + d->pad));
}

void MediaPlayer::Close()
{
    if (s_testApparaat) {
        s_testApparaat(QStringLiteral("Close"));
        d->open = false;
        d->opnemen = false;
        return;
    }
    d->stopAfspelen();
    const bool goed = !d->opnemen || d->stopOpname();
    d->bron.reset();
    d->open = false;
    const QString pad = d->pad;
    d->pad.clear();
    if (!goed)
        throw Fout(naarAnsi(QStringLiteral("Het geluidsbestand kon niet helemaal worden geschreven: ") + pad));
}

bool MediaPlayer::isOpen() const { return d->open; }
bool MediaPlayer::isRecording() const { return d->opnemen; }

qint64 MediaPlayer::lengteMs() const
{
    if (!d->open)
        return 0;
    if (d->opname)
        return d->opname->ms();
    return d->bron ? d->bron->lengteMs() : 0;
}

} // namespace kw
