// The module geluid.so: the sound device of MediaPlayer, on the desktop sound server through Qt
// Multimedia, with the files read and written by libsndfile (see geluidapparaat.h).
#include "geluidapparaat.h"

#include "clipbestand.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMediaDevices>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sndfile.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace kw {

namespace {

// A clip that has not ended this long after its own length never will: the sound server hangs.
constexpr qint64 veiligheidsMarge = 5000;
// What the output holds before it is played, and the silence after a clip that pushes the clip's end
// through the output and the sound server.
constexpr qint64 bufferMs = 100;
constexpr qint64 staartMs = 150;
// A recording reports its running time about this often.
constexpr qint64 opnameTijdStap = 100;

GeluidUitkomst apparaatFout(const QString &tekst) { return {GeluidUitkomst::ApparaatFout, tekst}; }
GeluidUitkomst andereFout(const QString &tekst) { return {GeluidUitkomst::AndereFout, tekst}; }

// A FIFO, device, socket or folder in a clip's place: like a file that does not decode, a device error.
GeluidUitkomst geenGewoonBestand(const QString &pad)
{
    return apparaatFout(QStringLiteral("Dit is geen gewoon bestand en kan geen geluid bevatten: ") + pad);
}

// Reads a sound file through libsndfile as interleaved signed 16-bit samples, for the output to pull.
class ClipBron : public QIODevice {
public:
    ~ClipBron() override
    {
        if (m_sf)
            sf_close(m_sf);
        ::close(m_fd);
    }

    // Opens the file; nullptr when it is not a regular file (`*gewoon` false then) or libsndfile cannot
    // decode it. The file is opened here, so that nothing waits on a FIFO put in its place.
    static std::unique_ptr<ClipBron> open(const QString &pad, bool *gewoon)
    {
        const int fd = openClipBestand(pad, O_RDONLY, gewoon);
        if (fd < 0)
            return nullptr;
        SF_INFO info{};
        SNDFILE *sf = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
        if (!sf) {
            ::close(fd);
            return nullptr;
        }
        if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
            sf_close(sf);
            ::close(fd);
            return nullptr;
        }
        std::unique_ptr<ClipBron> bron(new ClipBron(fd, sf, info));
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
    ClipBron(int fd, SNDFILE *sf, const SF_INFO &info) : m_fd(fd), m_sf(sf), m_info(info) {}

    int m_fd;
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
    ~OpnameDoel() override
    {
        sluit();
        ::close(m_fd);
    }

    // Creates (or empties) the file; nullptr when that fails, or when something other than a regular
    // file is there (`*gewoon` false then), which is left untouched.
    static std::unique_ptr<OpnameDoel> maak(const QString &pad, const QAudioFormat &formaat, bool *gewoon)
    {
        *gewoon = clipPlek(pad) != ClipPlek::Anders;
        if (!*gewoon)
            return nullptr;
        const int fd = openClipBestand(pad, O_WRONLY | O_CREAT | O_TRUNC, gewoon);
        if (fd < 0)
            return nullptr;
        SF_INFO info{};
        info.samplerate = formaat.sampleRate();
        info.channels = formaat.channelCount();
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE *sf = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
        if (!sf) {
            ::close(fd);
            return nullptr;
        }
        sf_command(sf, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
        std::unique_ptr<OpnameDoel> doel(new OpnameDoel(fd, sf, info.channels, info.samplerate));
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
    OpnameDoel(int fd, SNDFILE *sf, int kanalen, int rate) : m_fd(fd), m_sf(sf), m_kanalen(kanalen), m_rate(rate) {}

    int m_fd;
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

class Speler final : public GeluidSpeler {
public:
    explicit Speler(OpnameTijd opnameTijd) : m_opnameTijd(std::move(opnameTijd)) {}
    ~Speler() override
    {
        stopAfspelen();
        stopOpname();
    }

    GeluidUitkomst open(const QString &FileName) override
    {
        if (const GeluidUitkomst u = close(); u.soort != GeluidUitkomst::Gelukt)
            return u;
        if (FileName.isEmpty())
            return apparaatFout(QStringLiteral("Er is geen geluidsbestand opgegeven"));

        const bool heeftUitgang = !QMediaDevices::defaultAudioOutput().isNull();
        const ClipPlek plek = clipPlek(FileName);
        if (plek == ClipPlek::Anders)
            return geenGewoonBestand(FileName);
        if (plek == ClipPlek::Niets) {
            // Nothing to decode yet: a clip will be recorded into it. A sound server must be there.
            if (!heeftUitgang && QMediaDevices::defaultAudioInput().isNull())
                return apparaatFout(QStringLiteral("Er is geen geluidsapparaat"));
        } else {
            if (!heeftUitgang)
                return apparaatFout(QStringLiteral("Er is geen geluidsapparaat"));
            bool gewoon = true;
            auto nieuw = ClipBron::open(FileName, &gewoon);
            if (!gewoon)
                return geenGewoonBestand(FileName);
            if (!nieuw)
                return apparaatFout(QStringLiteral("Dit bestand is geen geluidsbestand dat kan worden afgespeeld: ") +
                                    FileName);
            if (!QMediaDevices::defaultAudioOutput().isFormatSupported(nieuw->formaat()))
                return apparaatFout(QStringLiteral("Het geluidsapparaat kan dit bestand niet afspelen: ") + FileName);
            bron = std::move(nieuw);
        }
        pad = FileName;
        isOpen_ = true;
        return {};
    }

    GeluidUitkomst play(bool Wait, QWidget *StopKnop) override
    {
        if (!isOpen_)
            return apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
        stopAfspelen();
        if (opnemen && !stopOpname())
            return andereFout(QStringLiteral("Het geluidsbestand kon niet helemaal worden geschreven: ") + pad);
        if (!bron) {
            // Opened for a recording, or the file was recorded since: read it now.
            bool gewoon = true;
            bron = ClipBron::open(pad, &gewoon);
            if (!gewoon)
                return geenGewoonBestand(pad);
            if (!bron)
                return apparaatFout(QStringLiteral("Dit bestand is geen geluidsbestand dat kan worden afgespeeld: ") +
                                    pad);
        }
        if (!bron->naarBegin(staartMs))
            return apparaatFout(QStringLiteral("Het geluidsbestand kan niet worden gelezen: ") + pad);

        const QAudioDevice apparaat = QMediaDevices::defaultAudioOutput();
        if (apparaat.isNull())
            return apparaatFout(QStringLiteral("Er is geen geluidsapparaat"));
        uitgang = std::make_unique<QAudioSink>(apparaat, bron->formaat());
        uitgang->setBufferSize(bron->formaat().bytesForDuration(bufferMs * 1000));
        QAudioSink *sink = uitgang.get();
        ClipBron *clip = bron.get();
        sink->start(clip);
        if (sink->error() == QAudio::OpenError || sink->state() == QAudio::StoppedState) {
            stopAfspelen();
            return apparaatFout(QStringLiteral("Het geluidsapparaat kan niet worden geopend"));
        }
        if (!Wait)
            return {};

        // Wait for the end: the output goes idle once the whole clip has been read and played. Windows
        // go on painting meanwhile; keys and clicks do nothing but end the clip (AfspeelWacht).
        QEventLoop lus;
        bool teLang = false;
        bool gestopt = false;
        bool fout = false;
        auto klaar = [&] {
            if (sink->state() == QAudio::StoppedState) {
                fout = sink->error() != QAudio::NoError;
                lus.quit();
            } else if (sink->state() == QAudio::IdleState && clip->atEnd()) {
                lus.quit();
            }
        };
        QObject::connect(sink, &QAudioSink::stateChanged, &lus, klaar);
        QObject::connect(sink, &QObject::destroyed, &lus, &QEventLoop::quit);
        QTimer wacht;
        wacht.setSingleShot(true);
        QObject::connect(&wacht, &QTimer::timeout, &lus, [&] {
            teLang = true;
            lus.quit();
        });
        wacht.start(int(std::min<qint64>(clip->lengteMs() + veiligheidsMarge, std::numeric_limits<int>::max())));
        const bool alKlaar = sink->state() == QAudio::StoppedState ||
                             (sink->state() == QAudio::IdleState && clip->atEnd());
        if (!alKlaar) {
            AfspeelWacht invoer(StopKnop, [&] {
                gestopt = true;
                lus.quit();
            });
            lus.exec();
        }
        // Stop or Close may have ended the playing from within the loop.
        if (uitgang.get() != sink)
            return {};
        stopAfspelen();
        if (gestopt)
            return {};
        if (teLang)
            return andereFout(QStringLiteral("Het geluidsapparaat speelt het geluidsbestand niet af: ") + pad);
        if (fout)
            return apparaatFout(QStringLiteral("Het geluidsapparaat is weggevallen"));
        return {};
    }

    GeluidUitkomst startRecording() override
    {
        if (!isOpen_)
            return apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
        stopAfspelen();
        stopOpname();

        const QAudioDevice apparaat = QMediaDevices::defaultAudioInput();
        if (apparaat.isNull())
            return apparaatFout(QStringLiteral("Er is geen geluidsingang om mee op te nemen"));
        const QAudioFormat formaat = opnameFormaat(apparaat);
        if (!formaat.isValid())
            return apparaatFout(QStringLiteral("De geluidsingang kan niet opnemen"));

        // The clip is written anew: let go of what was read from it.
        bron.reset();
        bool gewoon = true;
        auto doel = OpnameDoel::maak(pad, formaat, &gewoon);
        if (!gewoon)
            return geenGewoonBestand(pad);
        if (!doel)
            return apparaatFout(QStringLiteral("Het geluidsbestand kan niet worden aangemaakt: ") + pad);
        doel->opTijd = m_opnameTijd;
        opname = std::move(doel);
        ingang = std::make_unique<QAudioSource>(apparaat, formaat);
        ingang->start(opname.get());
        if (ingang->error() == QAudio::OpenError || ingang->state() == QAudio::StoppedState) {
            stopOpname();
            return apparaatFout(QStringLiteral("De geluidsingang kan niet worden geopend"));
        }
        opnemen = true;
        if (m_opnameTijd)
            m_opnameTijd(0);
        return {};
    }

    GeluidUitkomst stop() override
    {
        if (!isOpen_)
            return apparaatFout(QStringLiteral("Het geluidsapparaat is niet open"));
        stopAfspelen();
        if (opnemen && !stopOpname())
            return andereFout(QStringLiteral("Het geluidsbestand kon niet helemaal worden geschreven: ") + pad);
        return {};
    }

    GeluidUitkomst close() override
    {
        stopAfspelen();
        const bool goed = !opnemen || stopOpname();
        bron.reset();
        isOpen_ = false;
        const QString was = pad;
        pad.clear();
        if (!goed)
            return andereFout(QStringLiteral("Het geluidsbestand kon niet helemaal worden geschreven: ") + was);
        return {};
    }

    bool isOpen() const override { return isOpen_; }
    bool isRecording() const override { return opnemen; }

    qint64 lengteMs() const override
    {
        if (!isOpen_)
            return 0;
        if (opname)
            return opname->ms();
        return bron ? bron->lengteMs() : 0;
    }

private:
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

    OpnameTijd m_opnameTijd;
    bool isOpen_ = false;
    bool opnemen = false;
    QString pad;  // the file the player was opened on
    std::unique_ptr<ClipBron> bron;
    std::unique_ptr<QAudioSink> uitgang;
    std::unique_ptr<QAudioSource> ingang;
    std::unique_ptr<OpnameDoel> opname;
};

} // namespace

// The module's plugin object, what the program asks for.
class GeluidPlugin final : public QObject, public GeluidModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KW_GELUIDMODULE_IID)
    Q_INTERFACES(kw::GeluidModule)

public:
    std::unique_ptr<GeluidSpeler> maakSpeler(OpnameTijd opnameTijd) override
    {
        return std::make_unique<Speler>(std::move(opnameTijd));
    }
};

} // namespace kw

#include "geluidmodule.moc"
