#pragma once
// The program's nine windows. The main window is built at start; each of the others is built the
// first time it is needed and then kept, hidden between showings, for the whole run.
namespace kw {

struct Programmastaat;

// Builds the main window on the records of `staat` and sets up how each of the others is built on
// them; `staat` outlives the windows (until ruimVenstersOp).
void maakVensters(Programmastaat &staat);
void ruimVenstersOp();

// Fills the results window and the mistake review again when they are open, so that they show the
// last quiz as it now stands (after a quiz opened or ended, or another lesson came in).
void uitslagBijwerken();

} // namespace kw
