#include "fsrs.h"

#include <algorithm>
#include <cmath>

namespace kw {

namespace {

// The rating as a number 1..4 (a value outside the enum, which no reader should let through, counts as
// the nearest rating rather than reading past the weights).
int getal(Cijfer c) { return std::clamp(static_cast<int>(c), 1, 4); }

double stabiliteitBinnen(double S)
{
    // A NaN cannot come from weights that are bruikbaar; should it ever, it becomes the least stability.
    return S >= minStabiliteit ? std::min(S, maxStabiliteit) : minStabiliteit;
}

double moeilijkheidBinnen(double D) { return D >= 1 ? std::min(D, 10.0) : 1.0; }

int32_t afgerond(double I)
{
    if (!(I >= 1))  // NaN too
        return 1;
    return static_cast<int32_t>(std::round(std::min(I, double(maxInterval))));
}

// Bounds of each weight in which the model stays sound.
constexpr std::array<GewichtGrens, 21> grenzen{{
    {0.001, 100}, {0.001, 100}, {0.001, 100}, {0.001, 100},  // initial stability per rating
    {1, 10},                                                   // initial difficulty of Again
    {0.001, 4},                                                // its exponent
    {0.001, 4},                                                // difficulty step per rating
    {0, 1},                                                    // mean reversion
    {0, 6}, {0, 0.8}, {0.001, 4},                              // stability after recall
    {0.001, 100}, {0.001, 1}, {0.001, 1}, {0, 6},              // stability after a lapse
    {0, 1},                                                    // Hard penalty
    {1, 6},                                                    // Easy bonus
    {0, 2}, {0, 2}, {0, 1},                                    // same-day reviews
    {0.1, 0.8},                                                // decay of the forgetting curve
}};

uint64_t meng(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

const std::array<GewichtGrens, 21> &gewichtGrenzen() { return grenzen; }

bool bruikbaar(const Gewichten &g)
{
    for (size_t i = 0; i < g.w.size(); ++i)
        if (!(g.w[i] >= grenzen[i].laag && g.w[i] <= grenzen[i].hoog))  // NaN fails too
            return false;
    return true;
}

Model::Model(const Gewichten &g)
    : m_g(g), m_verval(-g.w[20]), m_factor(std::pow(0.9, 1 / m_verval) - 1), m_eW8(std::exp(g.w[8])),
      m_d0Makkelijk(g.w[4] - std::exp(g.w[5] * 3) + 1), m_lapsGrens(std::exp(g.w[17] * g.w[18]))
{
}

Geheugen Model::eerste(Cijfer c) const
{
    const int g = getal(c);
    return {stabiliteitBinnen(m_g.w[g - 1]), moeilijkheidBinnen(m_g.w[4] - std::exp(m_g.w[5] * (g - 1)) + 1)};
}

double Model::moeilijkheid(double D, int g) const
{
    const double stap = D - m_g.w[6] * (g - 3) * (10 - D) / 9;
    return moeilijkheidBinnen(m_g.w[7] * m_d0Makkelijk + (1 - m_g.w[7]) * stap);
}

Geheugen Model::later(const Geheugen &m, Cijfer c, double t) const
{
    const int g = getal(c);
    const double R = herinnering(t, m.S);
    const double *w = m_g.w.data();
    double S;
    if (g == 1) {
        S = std::min(w[11] * std::pow(m.D, -w[12]) * (std::pow(m.S + 1, w[13]) - 1) * std::exp(w[14] * (1 - R)),
                     m.S / m_lapsGrens);
    } else {
        const double h = g == 2 ? w[15] : 1;
        const double e = g == 4 ? w[16] : 1;
        S = m.S * (1 + m_eW8 * (11 - m.D) * std::pow(m.S, -w[9]) * (std::exp(w[10] * (1 - R)) - 1) * h * e);
    }
    return {stabiliteitBinnen(S), moeilijkheid(m.D, g)};
}

Geheugen Model::zelfdeDag(const Geheugen &m, Cijfer c) const
{
    const int g = getal(c);
    const double *w = m_g.w.data();
    double groei = std::exp(w[17] * (g - 3 + w[18])) * std::pow(m.S, -w[19]);
    if (g >= 2)
        groei = std::max(groei, 1.0);
    return {stabiliteitBinnen(m.S * groei), moeilijkheid(m.D, g)};
}

double Model::herinnering(double t, double S) const
{
    return std::pow(1 + m_factor * std::max(t, 0.0) / S, m_verval);
}

double Model::ruwInterval(double S, double retentie) const
{
    return S / m_factor * (std::pow(retentie, 1 / m_verval) - 1);
}

double beginMoeilijkheid(Cijfer c, const Gewichten &g) { return Model(g).eerste(c).D; }
Geheugen eersteHerhaling(Cijfer c, const Gewichten &g) { return Model(g).eerste(c); }
Geheugen herhalingLater(const Geheugen &m, Cijfer c, double t, const Gewichten &g) { return Model(g).later(m, c, t); }
Geheugen herhalingZelfdeDag(const Geheugen &m, Cijfer c, const Gewichten &g) { return Model(g).zelfdeDag(m, c); }
Geheugen herhaling(const Geheugen &m, Cijfer c, int64_t dagen, const Gewichten &g) { return Model(g).na(m, c, dagen); }
double herinnering(double t, double S, const Gewichten &g) { return Model(g).herinnering(t, S); }
double ruwInterval(double S, double retentie, const Gewichten &g) { return Model(g).ruwInterval(S, retentie); }
int32_t interval(double S, double retentie, const Gewichten &g) { return afgerond(ruwInterval(S, retentie, g)); }

int32_t gefuzzdInterval(double I, int64_t verstreken, uint64_t zaad)
{
    if (!(I >= 2.5))
        return afgerond(I);
    I = std::min(I, double(maxInterval));
    const double delta = 1 + 0.15 * std::max(std::min(I, 7.0) - 2.5, 0.0) +
                         0.10 * std::max(std::min(I, 20.0) - 7, 0.0) + 0.05 * std::max(I - 20, 0.0);
    int64_t laag = std::max<int64_t>(2, std::llround(I - delta));
    const int64_t hoog = std::min<int64_t>(std::llround(I + delta), maxInterval);
    if (I > double(verstreken))
        laag = std::max(laag, verstreken + 1);
    laag = std::min(laag, hoog);
    Splitmix64 toeval(zaad);
    return static_cast<int32_t>(laag + static_cast<int64_t>(toeval.onder(static_cast<uint64_t>(hoog - laag + 1))));
}

uint64_t Splitmix64::volgende()
{
    m_toestand += 0x9E3779B97F4A7C15ull;
    return meng(m_toestand);
}

uint64_t Splitmix64::onder(uint64_t n)
{
    // The high half of the 128-bit product: the same on every machine, unlike the distributions of
    // the standard library.
    __extension__ typedef unsigned __int128 breed;
    return static_cast<uint64_t>((static_cast<breed>(volgende()) * n) >> 64);
}

uint64_t zaadBasis(std::string_view vraag, std::string_view antwoord)
{
    // FNV-1a over the question's bytes, a byte that no UTF-8 text holds, and the answer's bytes: "ab"
    // with "c" differs from "a" with "bc".
    uint64_t h = 0xCBF29CE484222325ull;
    const auto voeg = [&h](unsigned char b) { h = (h ^ b) * 0x100000001B3ull; };
    for (char ch : vraag)
        voeg(static_cast<unsigned char>(ch));
    voeg(0xFF);
    for (char ch : antwoord)
        voeg(static_cast<unsigned char>(ch));
    return h;
}

uint64_t zaadVoor(uint64_t basis, int64_t tijd) { return meng(basis ^ meng(static_cast<uint64_t>(tijd) + 0x9E3779B97F4A7C15ull)); }

} // namespace kw
