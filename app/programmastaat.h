#pragma once
// The program's records: the lesson in memory, the quiz settings and the state of the last quiz. One of
// each for the whole run, made by main() before the windows, and handed by reference to each window
// that reads or writes them when it is built.
#include "quizstaat.h"
#include "vragenbank.h"

namespace kw {

struct Programmastaat {
    TVragenbank Vragenbank;
    TAfvraagInstellingen AfvraagInstellingen;
    TBeurt Beurt;
};

} // namespace kw
