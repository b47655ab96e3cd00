#pragma once
// The system's short date format, taken from the locale once, and today's date as text in it.
#include "dateconv.h"

#include <string>

namespace kw {

// The pattern of QLocale()'s short date format, read on first use.
const DatumPatroon &datumPatroon();
// Replaces the pattern (a test that sets its own locale calls this after QLocale::setDefault).
void zetDatumPatroon(const DatumPatroon &p);
// Reads the pattern afresh from QLocale().
void leesDatumPatroon();

// Today's date in the short date format: what a question's "Laatst" is set to.
std::string vandaagTekst();

} // namespace kw
