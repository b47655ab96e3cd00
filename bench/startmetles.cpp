// The program as it stands after a lesson was loaded: the main window shown with the lesson of the
// file in the bank, for the idle memory of the start-up benchmark. The identity is taken from the
// file's owner lines, so no prompt is shown.
//
//   kw_startmetles LESBESTAND
#include "lesbestand.h"
#include "lesopslag.h"
#include "programmastaat.h"
#include "tfmain.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <fstream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "gebruik: %s LESBESTAND\n", argv[0]);
        return 2;
    }
    std::ifstream f(argv[1], std::ios::binary);
    std::string naam, wachtwoord;
    std::getline(f, naam);
    std::getline(f, wachtwoord);
    for (std::string *s : {&naam, &wachtwoord})
        if (!s->empty() && s->back() == '\r')
            s->pop_back();
    kw::Programmastaat staat;
    staat.Vragenbank.Gebruiker = {naam, wachtwoord};
    kw::maakVensters(staat);
    if (!kw::laadLes(staat.Vragenbank, QFile::decodeName(argv[1])))
        return 1;
    kw::FMain->naLaden();
    kw::FMain->showMaximized();
    const int uitkomst = QApplication::exec();
    kw::ruimVenstersOp();
    return uitkomst;
}
