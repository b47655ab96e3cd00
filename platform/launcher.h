#pragma once
// Hands a file to the program that the desktop associates with its type, through
// QDesktopServices::openUrl: no shell and no command line are built from the path.
#include <QString>
#include <QStringList>
#include <functional>

namespace kw {

// Opens `pad` in the system's associated program. Only sound files are handed over (their type, by
// name and content, is audio/*): for any other file nothing is started and a message says so.
// Returns whether the file was handed over.
bool openMetSysteem(const QString &pad);

// Test seam: when set, the file that would be opened is handed to the function instead.
void setTestStarter(std::function<void(const QString &pad)> starter);

} // namespace kw
