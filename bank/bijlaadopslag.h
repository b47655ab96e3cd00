#pragma once
// Merging a lesson file from disk into a bank.
#include <QString>

namespace kw {

struct TVragenbank;

// Merges the lesson at `pad` into the bank after the owner check; WerkMap becomes the lesson's
// folder. Returns false after a refused owner check (its message shown), with nothing changed.
// File and read errors are thrown (see bijladen.h for what the bank then holds); WerkMap then
// stays as it was.
bool bijlaadLes(TVragenbank &bank, const QString &pad);

} // namespace kw
