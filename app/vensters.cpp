#include "vensters.h"

#include "programmastaat.h"
#include "tffouten.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "tfresalg.h"
#include "tfresult.h"
#include "tfresultaten.h"
#include "tfww.h"

namespace kw {

namespace {

// The window is a child of the main window, which deletes it at the end.
template <class T>
void opAfroep(VensterPlek<T> &plek, TVragenbank &bank)
{
    plek.zetMaker([&bank] { return new T(bank, FMain); });
}

// At the end of a quiz its results come to the front.
void toonResultaten()
{
    if (TFResultaten *resultaten = FResultaten.bouw()) {
        resultaten->show();
        resultaten->raise();
        resultaten->activateWindow();
    }
}

} // namespace

void maakVensters(Programmastaat &staat)
{
    TVragenbank &bank = staat.Vragenbank;
    TAfvraagInstellingen &instellingen = staat.AfvraagInstellingen;
    TBeurt &beurt = staat.Beurt;
    FMain = new TFMain(bank);
    opAfroep(FMaken, bank);
    FKwistelen.zetMaker([&bank, &instellingen, &beurt] {
        auto *kwistelen = new TFKwistelen(bank, instellingen, beurt, FMain);
        QObject::connect(kwistelen, &TFKwistelen::beurtGewijzigd, kwistelen, &uitslagBijwerken);
        QObject::connect(kwistelen, &TFKwistelen::beeindigd, kwistelen, &toonResultaten);
        // The statistics of a whole quiz are not left to the next pause.
        QObject::connect(kwistelen, &TFKwistelen::beeindigd, kwistelen, [] {
            if (FMain)
                FMain->herstelBijwerken();
        });
        return kwistelen;
    });
    FResult.zetMaker([&bank, &beurt] { return new TFResult(bank, beurt, FMain); });
    FKwistInstel.zetMaker([&bank, &instellingen] { return new TFKwistInstel(bank, instellingen, FMain); });
    opAfroep(FWW, bank);
    FResultaten.zetMaker([&bank, &beurt] { return new TFResultaten(bank, beurt, FMain); });
    FFouten.zetMaker([&bank, &beurt, &instellingen] { return new TFFouten(bank, beurt, instellingen, FMain); });
    opAfroep(FResAlg, bank);
}

// The results window and the mistake review read the quiz when they are filled: left open, they are
// filled again whenever a quiz opens or ends, or another lesson comes in, so that what they list and the
// clips a click on a row plays belong to the same quiz. Only a window that was built can be open.
void uitslagBijwerken()
{
    if (TFResultaten *r = FResultaten.alsGebouwd(); r && r->isVisible())
        r->FormShow();
    if (TFFouten *f = FFouten.alsGebouwd(); f && f->isVisible())
        f->FormShow();
}

void ruimVenstersOp()
{
    delete FMain;  // the others are its children
    FMain = nullptr;
    FMaken.wis();
    FKwistelen.wis();
    FResult.wis();
    FKwistInstel.wis();
    FWW.wis();
    FResultaten.wis();
    FFouten.wis();
    FResAlg.wis();
}

} // namespace kw
