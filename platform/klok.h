#pragma once
// The program's clock: the one place the rules ask what time it is. Tests fix it at a moment of their
// choosing (and move it on to let days pass), and hand it back to the system clock afterwards.
#include <cstdint>

namespace kw {

// Now, in UTC seconds since 1970.
int64_t klokNu();

// Fixes the clock at a moment (UTC seconds since 1970) until it is set again or handed back.
void zetKlok(int64_t utc);
// Hands the clock back to the system's.
void systeemklok();

// The local calendar date of a moment, as a day count of the program's dates (30 December 1899 is
// day 0, see dateconv.h), in the process's time zone.
int lokaleDatum(int64_t utc);

} // namespace kw
