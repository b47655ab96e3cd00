#pragma once
// Loading a lesson file into the bank and writing the bank to one.
#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace kw {

// Reads the lesson at `pad` into a new bank after the owner check, and replaces the process-wide
// bank only when the whole file was read; WerkMap becomes the lesson's folder (see neemLesMap). Returns false after a
// refused owner check (its message shown). File and conversion errors are thrown: the bank, WerkMap
// and everything else then stay as they were. The bank loaded holds no unsaved changes.
bool laadLes(const QString &pad);

// Writes the whole bank, with the current user as owner, to `pad`. The file is written beside the
// old one and replaces it only when everything was written, so a failed save leaves the former file
// as it was. Throws EInOutError with the file error's text. Once written, the bank holds no unsaved
// changes.
void Bewaren(const QString &pad);

// The safe save of every file the program writes: `schrijf` hands the file's bytes to the function
// it is given; they go to a new file beside `pad`, which replaces the old one only when everything
// was written. Throws EInOutError with the file error's text ("File access denied", "Disk full").
// An exception from `schrijf` itself leaves the old file as it was too.
void veiligSchrijven(const QString &pad, const std::function<void(const std::function<void(std::string_view)> &)> &schrijf);

// The folder of a chosen file, as the bank keeps WerkMap.
std::string mapVan(const QString &pad);

// After a lesson at `pad` was loaded or merged: its folder becomes WerkMap. A folder whose name the
// lesson's code page cannot hold (or that holds a control character) is not taken: a message says so
// and WerkMap keeps its value.
void neemLesMap(const QString &pad);

} // namespace kw
