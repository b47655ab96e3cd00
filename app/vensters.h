#pragma once
// The program's nine windows, created at start in a fixed order and kept for the whole run.
namespace kw {

void maakVensters();
void ruimVenstersOp();

} // namespace kw
