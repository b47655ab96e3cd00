#pragma once
// Learning days and the replay of a question's reviews. A learning day runs from 04:00 local time to
// 04:00 the next day, so that practice after midnight counts for the evening before; the days between
// two reviews are the learning-day boundaries passed between them.
#include "fsrs.h"
#include "herhaling.h"

#include <array>
#include <cstdint>
#include <span>

namespace kw {

// The learning day of a moment (UTC seconds), in the process's time zone, numbered as the program's
// dates are (30 December 1899 is day 0, see dateconv.h): a moment from 04:00 on a day to 03:59:59 the
// next belongs to that day.
int64_t leerdag(int64_t utc);

// The same, for many moments: remembers the zone's offset from UTC per UTC day, so that a day's
// offset is looked up once (a day in which the offset changes is looked up moment by moment). Reads
// the time zone as it is when a day is first met; after the zone changes (TZ set anew and tzset()),
// call vergeet().
class Leerdagen {
public:
    Leerdagen() { vergeet(); }
    int64_t dag(int64_t utc);
    void vergeet();

private:
    struct Plek {
        int64_t utcDag;     // the UTC day (days since 1970) this place holds, or leeg
        int32_t afwijking;  // the local offset from UTC throughout that day, seconds
        bool vast;          // false: the offset changes in that day
    };
    static constexpr int64_t leeg = INT64_MIN;
    std::array<Plek, 2048> m_plekken;
};

// A question's schedule in one direction, from its reviews.
struct Schema {
    Geheugen geheugen;       // after the last review
    int64_t laatsteDag = 0;  // learning day of the last review
    int64_t vervaldag = 0;   // learning day it is due again: laatsteDag + interval
    int32_t interval = 0;    // days, drawn around the interval of the desired retention
    uint32_t aantal = 0;     // reviews replayed; with 0 the question was never reviewed and the rest is 0
    bool operator==(const Schema &) const = default;
};

// Replays reviews in the order given: the first makes the state, one on the same learning day as the
// one before counts as a same-day review, any other one as a review the learning days between later.
// The interval after the last review is drawn with the seed zaadVoor(zaadBasis, its time). `retentie`
// outside minRetentie..maxRetentie (or no number) counts as the nearest bound (standaardRetentie).
// The weights must be bruikbaar.
Schema herspeel(const Herhaling *begin, const Herhaling *end, const Gewichten &g, double retentie,
                uint64_t zaadBasis);
// The same with a model and the learning days of the caller's own, for replaying a lesson's questions one
// after the other.
Schema herspeel(std::span<const Herhaling> herhalingen, const Model &model, double retentie, uint64_t zaadBasis,
                Leerdagen &dagen);

// The chance of recall on a learning day (on the day of the last review or before it: 1). A question
// never reviewed has none: 0.
double herinneringOp(const Schema &s, int64_t dag, const Gewichten &g);

} // namespace kw
