#pragma once
// The schedule of one question in one direction, replayed from its reviews with the lesson's own
// retention and weights: what the quiz on today's questions and the overview both show.
#include "fsrs.h"
#include "leerdag.h"
#include "leerschema.h"
#include "vragenbank.h"

#include <vector>

namespace kw {

// The lesson's weights when it holds a full set that can be used, the model's defaults otherwise.
Gewichten gewichtenVan(const Leerschema &schema);

// The reviews of question o in direction `andersom` replayed with `model` and `retentie`, seeded by the
// texts as they are asked in that direction. `buffer` is the caller's, reused from question to question
// so that a category is replayed without allocating per question. Never reviewed: aantal 0.
Schema schemaVan(const Opgave &o, bool andersom, const Model &model, double retentie, Leerdagen &dagen,
                 std::vector<Herhaling> &buffer);

} // namespace kw
