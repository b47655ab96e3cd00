#include "klok.h"

#include "dateconv.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace kw {

namespace {
// The fixed moment, or this mark for the system clock.
constexpr int64_t systeem = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> s_vast{systeem};
} // namespace

int64_t klokNu()
{
    const int64_t vast = s_vast.load(std::memory_order_relaxed);
    return vast != systeem ? vast : static_cast<int64_t>(std::time(nullptr));
}

void zetKlok(int64_t utc) { s_vast.store(utc == systeem ? utc + 1 : utc, std::memory_order_relaxed); }

void systeemklok() { s_vast.store(systeem, std::memory_order_relaxed); }

int lokaleDatum(int64_t utc)
{
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm d{};
    if (!localtime_r(&t, &d))
        return 0;
    return dagnummer(d.tm_year + 1900, d.tm_mon + 1, d.tm_mday);
}

} // namespace kw
