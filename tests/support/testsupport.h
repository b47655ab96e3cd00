#pragma once
// What every test of the program starts from: the seams in test mode (no modal window ever blocks),
// an empty bank, and the Dutch short date format (dd-MM-yyyy).
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace kwtest {

void begin();

// Writes bytes to a file in the folder and returns its full path.
QString schrijfBestand(const QTemporaryDir &map, const QString &naam, const std::string &bytes);
std::string leesBestand(const QString &pad);

// A lesson file's text from its lines (each ended with CR LF).
std::string les(std::initializer_list<std::string> regels);

} // namespace kwtest
