#pragma once
// Hands a file to the program that the desktop associates with its type, through
// QDesktopServices::openUrl: no shell and no command line are built from the path.
#include <QString>
#include <QStringList>
#include <functional>

namespace kw {

// Opens `pad` in the system's associated program. A clip path may come from a lesson file made by
// someone else, and the desktop would start whatever a file's type is associated with (a program, a
// desktop entry, a script), so only sound files are handed over: the type by the file's name and the
// type by its content must both be audio/*, and it must be a regular file (a FIFO, device or folder
// with a sound file's name is not handed over). An empty file counts by its name alone (a fresh clip file
// to record into holds nothing yet). For any other file, and for a file that is not there, nothing is
// started and a message says so. Returns whether the file was handed over; whether the desktop then
// manages to start a program is not reported.
bool openMetSysteem(const QString &pad);

// Whether openMetSysteem would hand the file over (see above).
bool isGeluidsbestand(const QString &pad);

// Test seam: when set, a file that passes the check above is handed to the function instead of the
// desktop. A test that wants it called gives it a real sound file (a WAV header is enough) or an
// empty one with a sound file's name.
void setTestStarter(std::function<void(const QString &pad)> starter);

} // namespace kw
