#pragma once
// Percentages as the quiz, its results and the selection show and compare them.
#include <cstdint>

namespace kw {

// deel / totaal * 100 as a whole number: computed in long double (64-bit significand), each step
// rounded to nearest, then rounded to the nearest whole number with halves to the even neighbour
// (12.5 -> 12, 37.5 -> 38). A total of 0 gives 0.
int64_t procent(int64_t deel, int64_t totaal);

// Error percentage of a question: Fout of Goed + Fout, 0 for a question never answered.
int64_t foutProcent(int32_t goed, int32_t fout);

} // namespace kw
