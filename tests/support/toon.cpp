/*
 * Writes a sine tone through libsndfile: samples are computed per frame and stored interleaved,
 * with the same value on each channel, and the file is written in one call.
 */
#include "toon.h"

#include <QFile>
#include <QtGlobal>

#include <cmath>
#include <vector>

namespace kwtest {

QString maakToon(const QString &pad, double seconden, int formaat, int rate, int kanalen, double amplitude,
                 double hertz)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = kanalen;
    info.format = formaat;
    SNDFILE *sf = sf_open(QFile::encodeName(pad).constData(), SFM_WRITE, &info);
    if (!sf)
        qFatal("cannot write %s: %s", qPrintable(pad), sf_strerror(nullptr));
    // Truncated toward zero, so 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = sf_count_t(seconden * rate);
    std::vector<float> buf(size_t(frames) * size_t(kanalen));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int k = 0; k < kanalen; ++k)
            buf[size_t(i) * size_t(kanalen) + size_t(k)] = float(amplitude * std::sin(2 * M_PI * hertz * double(i) / rate));
    sf_writef_float(sf, buf.data(), frames);
    sf_close(sf);
    return pad;
}

} // namespace kwtest
