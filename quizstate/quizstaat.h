#pragma once
// The quiz settings and the state of the last quiz: two records in memory only, owned by the program
// (app/programmastaat.h) and handed to the windows that use them. The settings are filled by "Beginnen"
// of the settings dialog; the quiz state is written by the quiz window and read by the feedback,
// results and mistake windows.
#include "vragenbank.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kw {

struct TAfvraagInstellingen {
    int32_t Hoeveel = 10;       // at most this many questions per quiz
    double VanafDatum = 0;      // day count; questions last shown before it end the selection
    int32_t Wat = 0;            // 1 everything, 2 ever wrong, 3 wrong more often than WatProc %, 4 what is due today
    int32_t WatProc = 50;
    int32_t NieuwPerDag = 20;   // with Wat 4: questions never reviewed that may be begun in a day
    bool InVolgorde = false;    // in category order, else at random
    bool PerOpgave = false;     // feedback window after every answer
    bool GoedeTonen = false;    // the mistake review shows the expected answers
    bool Denkpauze = false;     // ask " Antwoord goedgekeurd? " before judging
    bool Andersom = false;      // asked in reverse: the answers are asked and the questions expected
};

// One wrong answer of the quiz.
struct FoutRegel {
    int32_t CatNr = 0;
    int32_t VraagNr = 0;
    std::string GegevenAntwoord;  // trimmed, as judged
};

struct TBeurt {
    int32_t AantGoed = 0;
    int32_t AantFout = 0;
    // Numbered from 1: entry 0 exists and holds nothing; entries 1..AantFout are the wrong answers.
    std::vector<FoutRegel> Foutenlijst{FoutRegel{}};
    std::string LaatsteAntwoord;
    bool LaatsteGoed = false;
    int32_t HuidigeVraag = 0;
    // Question numbers that qualified, in category order, from entry 1; entry 0 is 0.
    std::vector<int32_t> Selectie{0};
    int32_t AantTeVragen = 0;
    int32_t Volgnummer = 0;
    // The direction the quiz asks in, taken from the settings when it opened: in reverse ("Andersom") it
    // shows the answers and expects the questions. The feedback, the results and the mistake review show
    // the quiz as it was asked, also after the settings changed since.
    bool Andersom = false;
    // The generation of the lesson (TVragenbank::Generatie) the counters and mistakes belong to: the
    // questions they name are questions of that lesson.
    uint64_t Generatie = 0;

    // The mistake entry i (1..AantFout), or nullptr when there is none.
    const FoutRegel *fout(int64_t i) const
    {
        return i >= 1 && i <= AantFout && i < static_cast<int64_t>(Foutenlijst.size()) ? &Foutenlijst[i] : nullptr;
    }
};

// Counters of a quiz that opens on the lesson in `bank`: no answers, no mistakes, at the first position,
// asking in the direction `andersom`.
void beginBeurt(TBeurt &beurt, const TVragenbank &bank, bool andersom);

// Whether the counters and mistakes of the quiz belong to the lesson the bank holds now. After a load,
// merge or word-list import they belong to a lesson that is gone, whose question numbers may name
// other questions now: the results and the mistake review then show an empty quiz.
bool vanDezeLes(const TBeurt &beurt, const TVragenbank &bank);

} // namespace kw
