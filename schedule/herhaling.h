#pragma once
// One review of a question in one direction: when it was (UTC seconds since 1970) and how it was rated.
#include <cstdint>

namespace kw {

enum class Cijfer : uint8_t { Opnieuw = 1, Moeilijk = 2, Goed = 3, Makkelijk = 4 };

struct Herhaling {
    int64_t tijd = 0;
    Cijfer cijfer = Cijfer::Goed;
};

} // namespace kw
