#include "vensters.h"

#include "tffouten.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "tfresalg.h"
#include "tfresult.h"
#include "tfresultaten.h"
#include "tfww.h"
#include "vragenbank.h"

namespace kw {

namespace {

// The window is a child of the main window, which deletes it at the end.
template <class T>
void opAfroep(VensterPlek<T> &plek)
{
    plek.zetMaker([] { return new T(Vragenbank, FMain); });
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

void maakVensters()
{
    FMain = new TFMain;
    FMaken.zetMaker([] { return new TFMaken(Vragenbank, FMain); });
    FKwistelen.zetMaker([] {
        auto *kwistelen = new TFKwistelen(Vragenbank, FMain);
        QObject::connect(kwistelen, &TFKwistelen::beurtGewijzigd, kwistelen, &uitslagBijwerken);
        QObject::connect(kwistelen, &TFKwistelen::beeindigd, kwistelen, &toonResultaten);
        // The statistics of a whole quiz are not left to the next pause.
        QObject::connect(kwistelen, &TFKwistelen::beeindigd, kwistelen, [] {
            if (FMain)
                FMain->herstelBijwerken();
        });
        return kwistelen;
    });
    opAfroep(FResult);
    opAfroep(FKwistInstel);
    opAfroep(FWW);
    opAfroep(FResultaten);
    opAfroep(FFouten);
    opAfroep(FResAlg);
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
