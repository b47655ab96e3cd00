// The module spraak.so: speech synthesis by eSpeak NG, with the clip encoded as a wave file by
// libsndfile (see spraakmaker.h). Only this module links libespeak-ng, so that a machine without it
// loses spoken clips and nothing else.
#include "spraakmaker.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QDir>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kw {

namespace {

// The samples of the text being spoken: the synthesiser hands them over in pieces to a plain
// function, on this thread, before espeak_ng_Synchronize returns.
std::vector<short> *opvang = nullptr;

int vangSamples(short *samples, int aantal, espeak_EVENT *)
{
    if (samples && aantal > 0 && opvang)
        opvang->insert(opvang->end(), samples, samples + aantal);
    return 0;
}

// libsndfile writing into a QByteArray.
struct Geheugen {
    QByteArray *data;
    sf_count_t plek = 0;
};

sf_count_t geheugenLengte(void *g) { return static_cast<Geheugen *>(g)->data->size(); }
sf_count_t geheugenZoek(sf_count_t offset, int vanaf, void *g)
{
    auto *m = static_cast<Geheugen *>(g);
    sf_count_t nieuw = offset;
    if (vanaf == SEEK_CUR)
        nieuw += m->plek;
    else if (vanaf == SEEK_END)
        nieuw += m->data->size();
    if (nieuw < 0)
        return -1;
    m->plek = nieuw;
    return nieuw;
}
sf_count_t geheugenLees(void *buf, sf_count_t aantal, void *g)
{
    auto *m = static_cast<Geheugen *>(g);
    const sf_count_t n = std::clamp<sf_count_t>(m->data->size() - m->plek, 0, aantal);
    std::memcpy(buf, m->data->constData() + m->plek, size_t(n));
    m->plek += n;
    return n;
}
sf_count_t geheugenSchrijf(const void *buf, sf_count_t aantal, void *g)
{
    auto *m = static_cast<Geheugen *>(g);
    if (m->plek + aantal > m->data->size())
        m->data->resize(qsizetype(m->plek + aantal));
    std::memcpy(m->data->data() + m->plek, buf, size_t(aantal));
    m->plek += aantal;
    return aantal;
}
sf_count_t geheugenPlek(void *g) { return static_cast<Geheugen *>(g)->plek; }

QByteArray alsWave(const std::vector<short> &samples, int rate, QString *fout)
{
    QByteArray data;
    Geheugen geheugen{&data};
    SF_VIRTUAL_IO io{geheugenLengte, geheugenZoek, geheugenLees, geheugenSchrijf, geheugenPlek};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *sf = sf_open_virtual(&io, SFM_WRITE, &info, &geheugen);
    if (!sf) {
        *fout = QStringLiteral("Het geluid kan niet worden opgeslagen: %1").arg(QString::fromUtf8(sf_strerror(nullptr)));
        return {};
    }
    const sf_count_t geschreven = sf_write_short(sf, samples.data(), sf_count_t(samples.size()));
    const bool gelukt = sf_close(sf) == 0 && geschreven == sf_count_t(samples.size());
    if (!gelukt) {
        *fout = QStringLiteral("Het geluid kan niet worden opgeslagen.");
        return {};
    }
    return data;
}

class ESpeakMaker : public QObject, public SpraakMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KW_SPRAAKMAKER_IID)
    Q_INTERFACES(kw::SpraakMaker)

public:
    ~ESpeakMaker() override { stop(); }

    QList<SpraakStem> stemmen(QString *fout) override
    {
        if (!start(fout))
            return {};
        QList<SpraakStem> lijst;
        const espeak_VOICE **stemmen = espeak_ListVoices(nullptr);
        for (int i = 0; stemmen && stemmen[i]; ++i) {
            const espeak_VOICE *v = stemmen[i];
            // The languages are a list of (priority byte, name) pairs; the first is the voice's own.
            if (!v->identifier || !v->languages || !v->languages[0])
                continue;
            lijst.append({QString::fromUtf8(v->identifier), QString::fromUtf8(v->languages + 1),
                          QString::fromUtf8(v->name ? v->name : v->identifier)});
        }
        if (lijst.isEmpty())
            *fout = geenStemmen();
        return lijst;
    }

    QByteArray spreek(const QString &tekst, const QString &stemId, int woordenPerMinuut, QString *fout) override
    {
        if (!start(fout))
            return {};
        const QByteArray stem = stemId.toUtf8();
        // A voice is chosen by its identifier, so that a voice that is not there is
        // an error here rather than a silent change of language.
        if (stem.isEmpty() || stem.contains("..") || stem.startsWith('/')
            || espeak_ng_SetVoiceByName(stem.constData()) != ENS_OK) {
            *fout = QStringLiteral("De stem '%1' is er niet.").arg(stemId);
            return {};
        }
        espeak_ng_SetParameter(espeakRATE, std::clamp(woordenPerMinuut, int(espeakRATE_MINIMUM),
                                                      int(espeakRATE_MAXIMUM)), 0);
        const QByteArray utf8 = tekst.toUtf8();
        std::vector<short> samples;
        opvang = &samples;
        // As plain text (no markup), with the pause of a sentence's end after it, so that a player that
        // stops a little early cuts off no speech.
        espeak_ng_STATUS status = espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER,
                                                       0, espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
        if (status == ENS_OK)
            status = espeak_ng_Synchronize();
        opvang = nullptr;
        if (status != ENS_OK) {
            *fout = QStringLiteral("De tekst kan niet worden uitgesproken: %1").arg(melding(status));
            return {};
        }
        // Speech that is all silence (a text of only punctuation) is no clip.
        const bool stil = std::all_of(samples.begin(), samples.end(), [](short s) { return s > -64 && s < 64; });
        if (samples.empty() || stil) {
            *fout = QStringLiteral("De stem maakt van deze tekst geen geluid.");
            return {};
        }
        return alsWave(samples, m_rate, fout);
    }

    void setDataMap(const QString &map) override
    {
        // The library cannot be started a second time in one process (once ended, it hangs at the next
        // text): the folder counts until it has started.
        if (!m_gestart)
            m_dataMap = map;
    }

private:
    static QString geenStemmen()
    {
        return QStringLiteral("Er zijn geen stemmen voor de spraaksynthese gevonden. "
                              "Installeer het pakket espeak-ng-data.");
    }

    static QString melding(espeak_ng_STATUS status)
    {
        char tekst[512] = {};
        espeak_ng_GetStatusCodeMessage(status, tekst, sizeof tekst);
        return QString::fromLocal8Bit(tekst);
    }

    // Starts the synthesiser on its data the first time; false, with the reason, when it cannot.
    bool start(QString *fout)
    {
        if (m_gestart)
            return true;
        const QByteArray map = QFile::encodeName(m_dataMap);
        espeak_ng_InitializePath(map.isEmpty() ? nullptr : map.constData());
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        if (status != ENS_OK) {
            // Nothing was started (the library reads its data before it starts its worker thread), so
            // there is nothing to end: ending the library twice leaves it hanging at the next text.
            // The data folder (voices, phonemes) missing is what a machine without espeak-ng-data has.
            *fout = status < 256 ? geenStemmen()
                                 : QStringLiteral("De spraaksynthese kan niet starten: %1").arg(melding(status));
            return false;
        }
        m_gestart = true;
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status != ENS_OK) {
            *fout = QStringLiteral("De spraaksynthese kan niet starten: %1").arg(melding(status));
            stop();
            return false;
        }
        espeak_SetSynthCallback(vangSamples);
        m_rate = espeak_ng_GetSampleRate();
        return true;
    }

    void stop()
    {
        if (m_gestart)
            espeak_ng_Terminate();
        m_gestart = false;
        m_rate = 0;
    }

    QString m_dataMap;
    bool m_gestart = false;  // the library is started (and must be ended once)
    int m_rate = 0;
};

} // namespace

} // namespace kw

#include "spraakmodule.moc"
