#pragma once
// The program's nine windows. The main window is built at start; each of the others is built the
// first time it is needed and then kept, hidden between showings, for the whole run.
namespace kw {

void maakVensters();
void ruimVenstersOp();

} // namespace kw
