#pragma once
// Which questions a quiz asks, which comes next, and whether an answer is right.
#include "dateconv.h"
#include "procent.h"
#include "quizstaat.h"
#include "vragenbank.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace kw {

// Builds Selectie and AantTeVragen of the quiz on category bank.HuidigeCat. With Wat 4 they are what is
// due today (vandaag.h), in that order, on the clock's learning day; the rest below holds for the others.
// Questions are scanned in order; one whose Laatst lies before VanafDatum is left out.
// A question is taken when the rule Wat admits it and the answer the quiz expects is not the sound
// marker: its Antwoord, or with inst.Andersom its Vraag (a sound question is not asked in reverse).
// A Laatst that cannot be read as a date leaves that question out; the scan goes on, and the
// error text of the first such date is returned so that it can be reported.
std::optional<std::string> AfvraagWatMaken(const TVragenbank &bank, const TAfvraagInstellingen &inst,
                                           TBeurt &beurt, const DatumPatroon &patroon);

// The next question in order: Selectie[Volgnummer]. False (and HuidigeVraag unchanged) when Volgnummer
// lies outside the questions this quiz asks.
bool volgendeInVolgorde(TBeurt &beurt);

// The next question at random, drawn uniformly among Selectie[1..AantTeVragen] whose asked flag is
// clear. False (and HuidigeVraag unchanged) when there is none.
bool volgendeWillekeurig(const TVragenbank &bank, TBeurt &beurt, std::mt19937 &generator);

// The answer as judged: leading and trailing characters of code 32 or below removed.
std::string trimAntwoord(std::string_view tekst);

// Judges the typed answer to question HuidigeVraag of category bank.HuidigeCat: right when the trimmed
// text equals the expected answer (verwachtAntwoord in the quiz's direction beurt.Andersom), trimmed
// by the same rule, after both were brought into Unicode normalisation form C; otherwise exact and
// case-sensitive (the bank keeps its text, and the answer is kept as typed). Counts it in the quiz,
// in the question's Goed or Fout and its asked flag, and records a wrong answer in Foutenlijst.
// Returns whether it was right. The bank then holds unsaved changes. When another lesson came in
// since the quiz's earlier answers (its generation differs), the quiz's counters and mistakes start
// afresh with this answer.
bool beoordeel(TVragenbank &bank, TBeurt &beurt, std::string_view getypt);

} // namespace kw
