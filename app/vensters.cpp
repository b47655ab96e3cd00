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

namespace kw {

namespace {

// The window is a child of the main window, which deletes it at the end.
template <class T>
void opAfroep(VensterPlek<T> &plek)
{
    plek.zetMaker([] { return new T(FMain); });
}

} // namespace

void maakVensters()
{
    FMain = new TFMain;
    opAfroep(FMaken);
    opAfroep(FKwistelen);
    opAfroep(FResult);
    opAfroep(FKwistInstel);
    opAfroep(FWW);
    opAfroep(FResultaten);
    opAfroep(FFouten);
    opAfroep(FResAlg);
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
