#pragma once
// Loading a lesson file into the bank and writing the bank to one.
#include "veiligbestand.h"

#include <QString>
#include <string>

namespace kw {

class RegelLezer;
struct TVragenbank;

// Reads the lesson at `pad` into a new bank after the owner check, and replaces `bank`
// only when the whole file was read; WerkMap becomes the lesson's folder (see neemLesMap). Returns false after a
// refused owner check (its message shown), or when the lesson's schedule breaks its rules and the user
// chose "Annuleren" at the question what to do (see vervangLes). File and conversion errors are thrown: the bank, WerkMap
// and everything else then stay as they were. The bank loaded holds no unsaved changes.
bool laadLes(TVragenbank &bank, const QString &pad);

// Reads the rest of a lesson (after its owner lines) from `lezer` into a new bank and puts it in the place
// of `bank`, keeping the user, the quiz category and WerkMap; the lesson's generation
// is raised. Conversion errors are thrown before anything changed. A schedule section that breaks its
// rules is named in a question with "Laden zonder leerschema" (the questions are taken without any
// schedule) and "Annuleren" (false: `bank` stays as it was).
bool vervangLes(TVragenbank &bank, RegelLezer &lezer);

// Writes the whole bank, with the current user as owner, to `pad`. The file is written beside the
// old one and replaces it only when every byte is on the disk (veiligSchrijven), so a failed save leaves
// the former file as it was. Throws EInOutError with the file error's text; the bank then keeps its
// unsaved changes. Once written, the bank holds no unsaved changes.
void Bewaren(TVragenbank &bank, const QString &pad);

// The folder of a chosen file, as the bank keeps WerkMap.
std::string mapVan(const QString &pad);

// After a lesson at `pad` was loaded or merged: its folder becomes WerkMap. A folder whose name holds
// a control character is not taken: a message says so and WerkMap keeps its value.
void neemLesMap(TVragenbank &bank, const QString &pad);

} // namespace kw
