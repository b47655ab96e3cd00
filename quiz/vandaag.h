#pragma once
// What is due today in a category: the questions whose reviews in one direction say they are due on
// a learning day, and the questions never reviewed in that direction, as many as may be begun today.
#include "quizstaat.h"
#include "vragenbank.h"

#include <cstdint>
#include <vector>

namespace kw {

struct VandaagAanDeBeurt {
    // The questions to ask (numbers in the category, from 1): the due ones first, the one least likely
    // recalled on the day first (ties in category order), then new ones in category order; at most
    // `hoeveel` in all.
    std::vector<int32_t> vragen;
    // For the settings dialog, whatever `hoeveel` is: the questions due, and the new ones that may be
    // begun today (never reviewed in the direction, no more than the day's allowance left).
    int32_t herhalen = 0;
    int32_t nieuw = 0;
};

// What category c holds on learning day `dag` (see leerdag.h) asked in direction `andersom`, with the
// lesson's retention and weights (the model's defaults when the lesson holds none that can be used).
// A question whose expected answer in that direction is the sound marker is left out. The new ones
// allowed are `nieuwPerDag` less the questions whose first review in the direction lies on `dag`.
VandaagAanDeBeurt vandaagAanDeBeurt(const TVragenbank &bank, int32_t c, bool andersom, int64_t dag,
                                    int32_t nieuwPerDag, int32_t hoeveel);

// Records an answer judged in a quiz on what is due as a review of question q of category c in its
// direction at `nu` (UTC seconds): right as Good, wrong as Again. A clock set back before the last
// review takes that review's time. Marks the bank changed.
void noteerHerhaling(TVragenbank &bank, int32_t c, int32_t q, bool andersom, bool goed, int64_t nu);

// After a wrong answer at position beurt.Volgnummer: the question comes back after three other
// questions, or at the end when fewer remain.
void laatTerugkomen(TBeurt &beurt);

} // namespace kw
