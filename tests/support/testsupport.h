#pragma once
// What every test of the program starts from: the test's dialog runner (no modal window ever blocks),
// the program's records with an empty bank, and the Dutch short date format (dd-MM-yyyy).
#include "wachtrij.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "programmastaat.h"

namespace kwtest {

// Empties the bank (the quiz settings and the last quiz are left as they are; beginVensters() in
// venstertest.h starts those afresh too).
void begin();

// The program's records, as main() holds them: the windows of a test are built on these.
kw::Programmastaat &staat();
inline kw::TVragenbank &bank() { return staat().Vragenbank; }
inline kw::TAfvraagInstellingen &instellingen() { return staat().AfvraagInstellingen; }
inline kw::TBeurt &beurt() { return staat().Beurt; }

// Writes bytes to a file in the folder and returns its full path.
QString schrijfBestand(const QTemporaryDir &map, const QString &naam, const std::string &bytes);
std::string leesBestand(const QString &pad);

// A lesson file's text from its lines (each ended with CR LF).
std::string les(std::initializer_list<std::string> regels);

// A saved lesson file as it reads with `wachtwoord` in the place of the hash on its password line
// (line 2), when that line is a hash of it; otherwise the file as it is. For comparing the file of a
// lesson with an owner with its lines.
std::string metWachtwoord(const std::string &bestand, const std::string &wachtwoord);

// Question q of category c of a bank, numbered from 1 as the program shows them. Throws
// std::out_of_range when the bank holds no such question, so that a test reading one that is not
// there fails instead of reading something else.
const kw::Opgave &vraag(const kw::TVragenbank &b, int64_t c, int64_t q);
kw::Opgave &vraag(kw::TVragenbank &b, int64_t c, int64_t q);
// The questions of a category as records: by number, or by name (the first category of that name).
// Throws std::out_of_range when there is no such category.
std::vector<kw::Opgave> vragen(const kw::TVragenbank &b, int64_t c);
std::vector<kw::Opgave> vragen(const kw::TVragenbank &b, std::string_view naam);
// One field of every question of category c, in order (throws as vragen() does).
template <class T>
std::vector<T> veld(const kw::TVragenbank &b, int64_t c, T kw::Opgave::*v)
{
    std::vector<T> uit;
    for (const kw::Opgave &o : vragen(b, c))
        uit.push_back(o.*v);
    return uit;
}
// The names of the bank's categories and their numbers of questions, in order.
std::vector<std::string> namen(const kw::TVragenbank &b);
std::vector<int32_t> aantallen(const kw::TVragenbank &b);
// Gives category c exactly n questions, keeping those it holds (new ones are empty), as a test sets up
// a bank by hand.
void zetAantal(kw::TVragenbank &b, int64_t c, int64_t n);

// Lets the windows finish what they queued (a question is put on screen after a handler ends).
inline void verwerk()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A control of a window by its name; a missing control ends the test run.
template <class T = QWidget>
T *kind(QWidget *venster, const char *naam)
{
    T *w = venster->findChild<T *>(QLatin1String(naam));
    if (!w)
        qFatal("control %s not found in %s", naam, qPrintable(venster->objectName()));
    return w;
}

inline QString tekst(QWidget *venster, const char *naam) { return kind<QLineEdit>(venster, naam)->text(); }

// Runs this test program again in an environment where no sound server can be found, with the
// environment variable `vlag` set so that it runs its tests for that case. Returns whether the child
// passed; its output goes to *uitvoer.
bool draaiZonderGeluidserver(const char *vlag, QString *uitvoer);

} // namespace kwtest
