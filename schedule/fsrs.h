#pragma once
// The memory model behind the learning schedule (FSRS-6). A question's memory in one direction is its
// stability S (the days after which the chance of recalling it has fallen to 90 %) and its difficulty D
// (1 to 10); every review moves both, by its rating and by the days since the review before. From S
// follow the chance of recall after t days and the interval until the question is due again.
#include "herhaling.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kw {

// The model's 21 weights w[0]..w[20]. The defaults are the medians of the weights fitted to the review
// histories of 10,000 learners.
struct Gewichten {
    std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                             0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                             1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    bool operator==(const Gewichten &) const = default;
};

// Whether a set of weights can drive the model: every weight finite and within the bounds in which its
// formula means what it should (initial stabilities from a minute and a half to 100 days, a forgetting curve
// that falls, a Hard penalty that shortens and an Easy bonus that lengthens), so that every state it
// yields is a number.
bool bruikbaar(const Gewichten &g);
// Those bounds, weight by weight (inclusive).
struct GewichtGrens {
    double laag, hoog;
};
const std::array<GewichtGrens, 21> &gewichtGrenzen();

struct Geheugen {
    double S = 0;  // stability, days
    double D = 0;  // difficulty, 1..10
    bool operator==(const Geheugen &) const = default;
};

inline constexpr double minStabiliteit = 0.001;
inline constexpr double maxStabiliteit = 36500;
inline constexpr int32_t maxInterval = 36500;
// The desired retention a learner may choose, and the one that holds unless they do.
inline constexpr double minRetentie = 0.70;
inline constexpr double maxRetentie = 0.97;
inline constexpr double standaardRetentie = 0.90;

// The difficulty of a question first rated so, 1..10.
double beginMoeilijkheid(Cijfer c, const Gewichten &g);
// The state made by a question's first review.
Geheugen eersteHerhaling(Cijfer c, const Gewichten &g);
// The state after a review t days (t >= 1) after the one before.
Geheugen herhalingLater(const Geheugen &m, Cijfer c, double t, const Gewichten &g);
// The state after a review on the same day as the one before.
Geheugen herhalingZelfdeDag(const Geheugen &m, Cijfer c, const Gewichten &g);
// The state after a review `dagen` days after the one before: on the same day when that is 0 (or less,
// a clock that went back), on a later day otherwise.
Geheugen herhaling(const Geheugen &m, Cijfer c, int64_t dagen, const Gewichten &g);

// The chance of recall t days after the last review, with stability S.
double herinnering(double t, double S, const Gewichten &g);
// The days after which the chance of recall has fallen to `retentie` (0 < retentie <= 1), unrounded.
double ruwInterval(double S, double retentie, const Gewichten &g);
// The same rounded, 1..maxInterval days.
int32_t interval(double S, double retentie, const Gewichten &g);
// The interval drawn around an unrounded interval I, so that questions learnt together do not all come
// back on one day: I of 2.5 days or more is spread over a range that widens with I (never below 2 days,
// never above maxInterval, and never within `verstreken` days, the days between the last two reviews,
// when I is longer than those); a shorter I is only rounded. The draw is fixed by `zaad`.
int32_t gefuzzdInterval(double I, int64_t verstreken, uint64_t zaad);

// The model for one set of weights, with the figures derived from them worked out once: for replaying
// many reviews in a row. The free functions above make one for every call.
class Model {
public:
    explicit Model(const Gewichten &g);

    Geheugen eerste(Cijfer c) const;
    Geheugen later(const Geheugen &m, Cijfer c, double t) const;
    Geheugen zelfdeDag(const Geheugen &m, Cijfer c) const;
    Geheugen na(const Geheugen &m, Cijfer c, int64_t dagen) const
    {
        return dagen > 0 ? later(m, c, static_cast<double>(dagen)) : zelfdeDag(m, c);
    }
    double herinnering(double t, double S) const;
    double ruwInterval(double S, double retentie) const;

private:
    double moeilijkheid(double D, int g) const;

    Gewichten m_g;
    double m_verval;      // DECAY, -w20
    double m_factor;      // 0.9^(1/DECAY) - 1
    double m_eW8;         // e^w8
    double m_d0Makkelijk; // D0(4) unclamped, the difficulty mean reversion pulls towards
    double m_lapsGrens;   // e^(w17 * w18): a lapse at least divides S by this
};

// A small generator with the same stream on every machine (splitmix64).
class Splitmix64 {
public:
    explicit Splitmix64(uint64_t zaad) : m_toestand(zaad) {}
    uint64_t volgende();
    // A number in 0..n-1, n > 0.
    uint64_t onder(uint64_t n);

private:
    uint64_t m_toestand;
};

// The part of a draw's seed that belongs to a question in one direction: its question and answer text
// (UTF-8 bytes, in the order the question is asked; the other direction passes them swapped).
uint64_t zaadBasis(std::string_view vraag, std::string_view antwoord);
// The seed for the interval drawn after a review at `tijd` (UTC seconds).
uint64_t zaadVoor(uint64_t basis, int64_t tijd);

} // namespace kw
