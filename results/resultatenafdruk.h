#pragma once
// The results of the last quiz on paper, as the results window shows them, with every mistake: the
// question, the answer given and the right answer.
#include "afdruk.h"
#include "quizstaat.h"

namespace kw {

// The question and answer texts are the bank's of this moment, in the direction the quiz asked them
// (beurt.Andersom), as in the mistake review; a mistake
// whose question the bank no longer holds prints empty texts. `datum` is printed in the heading.
Afdruk resultatenVanBeurt(const TBeurt &beurt, const TVragenbank &bank, const QString &datum);

} // namespace kw
