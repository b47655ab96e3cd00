#include "leerdag.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace kw {

namespace {

constexpr int64_t dagLengte = 86400;
constexpr int64_t dagBegin = 4 * 3600;  // a learning day begins at 04:00
constexpr int64_t dag1970 = 25569;      // 1 January 1970 in the program's day numbers

// Moments within some 140 million years either side of 1970: far beyond any calendar, and no sum below
// can overflow.
int64_t binnen(int64_t utc) { return std::clamp<int64_t>(utc, -(int64_t(1) << 52), int64_t(1) << 52); }

// The local offset from UTC at a moment, seconds (0 when the moment lies beyond the calendar).
int32_t afwijking(int64_t utc)
{
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm d{};
    return localtime_r(&t, &d) ? static_cast<int32_t>(d.tm_gmtoff) : 0;
}

int64_t vloer(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

int64_t dagMet(int64_t utc, int32_t afw) { return vloer(utc + afw - dagBegin, dagLengte) + dag1970; }

double retentieBinnen(double r)
{
    if (std::isnan(r))
        return standaardRetentie;
    return std::clamp(r, minRetentie, maxRetentie);
}

} // namespace

int64_t leerdag(int64_t utc)
{
    utc = binnen(utc);
    return dagMet(utc, afwijking(utc));
}

void Leerdagen::vergeet() { m_plekken.fill(Plek{leeg, 0, false}); }

int64_t Leerdagen::dag(int64_t utc)
{
    utc = binnen(utc);
    const int64_t u = vloer(utc, dagLengte);
    Plek &p = m_plekken[static_cast<uint64_t>(u) & (m_plekken.size() - 1)];
    if (p.utcDag != u) {
        // The offset at the day's first and last second: the same means no change in between (zones
        // change their offset at most twice a year).
        const int32_t begin = afwijking(u * dagLengte);
        p = Plek{u, begin, begin == afwijking(u * dagLengte + dagLengte - 1)};
    }
    return dagMet(utc, p.vast ? p.afwijking : afwijking(utc));
}

Schema herspeel(std::span<const Herhaling> h, const Model &model, double retentie, uint64_t zaadBasis,
                Leerdagen &dagen)
{
    Schema s;
    if (h.empty())
        return s;
    int64_t vorige = dagen.dag(h[0].tijd);
    Geheugen m = model.eerste(h[0].cijfer);
    int64_t t = 0;
    for (size_t i = 1; i < h.size(); ++i) {
        // A review dated before the one before it (a clock that was set back) counts as the same day.
        const int64_t d = dagen.dag(h[i].tijd);
        t = std::max<int64_t>(d - vorige, 0);
        m = model.na(m, h[i].cijfer, t);
        vorige = std::max(vorige, d);
    }
    s.geheugen = m;
    s.laatsteDag = vorige;
    s.interval = gefuzzdInterval(model.ruwInterval(m.S, retentieBinnen(retentie)), t, zaadVoor(zaadBasis, h.back().tijd));
    s.vervaldag = vorige + s.interval;
    s.aantal = static_cast<uint32_t>(std::min<size_t>(h.size(), std::numeric_limits<uint32_t>::max()));
    return s;
}

Schema herspeel(const Herhaling *begin, const Herhaling *end, const Gewichten &g, double retentie,
                uint64_t zaadBasis)
{
    // The learning days of this thread, kept from call to call while the time zone stays the one they
    // were read in (tzset() sets these four).
    struct Zone {
        long tijdzone;
        int zomertijd;
        const char *namen[2];
        bool operator==(const Zone &) const = default;
    };
    thread_local Leerdagen dagen;
    thread_local Zone gelezen{};
    const Zone nu{::timezone, ::daylight, {::tzname[0], ::tzname[1]}};
    if (!(nu == gelezen)) {
        dagen.vergeet();
        gelezen = nu;
    }
    if (begin == end)
        return {};
    return herspeel(std::span<const Herhaling>(begin, end), Model(g), retentie, zaadBasis, dagen);
}

double herinneringOp(const Schema &s, int64_t dag, const Gewichten &g)
{
    if (s.aantal == 0)
        return 0;
    return herinnering(static_cast<double>(std::max<int64_t>(dag - s.laatsteDag, 0)), s.geheugen.S, g);
}

} // namespace kw
