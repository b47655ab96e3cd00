#include "procent.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kw {

// Percentages are rounded as a 64-bit significand rounds them (59 of 200 gives 29, 23 of 40 gives 58):
// a long double of another precision would round some of them differently.
static_assert(LDBL_MANT_DIG == 64, "percentages need a long double with a 64-bit significand");

int64_t procent(int64_t deel, int64_t totaal)
{
    if (totaal == 0)
        return 0;
    const long double quotient = static_cast<long double>(deel) / static_cast<long double>(totaal);
    const long double p = quotient * 100.0L;
    // rint rounds in the current rounding mode: to nearest, halves to even. (nearbyint gives the same
    // but keeps the inexact flag untouched, which costs a hundred times as much.)
    const long double grens = 4.0e18L;
    return static_cast<int64_t>(std::rint(std::clamp(p, -grens, grens)));
}

int64_t foutProcent(int32_t goed, int32_t fout)
{
    const int64_t totaal = static_cast<int64_t>(goed) + fout;
    return totaal == 0 ? 0 : procent(fout, totaal);
}

} // namespace kw
