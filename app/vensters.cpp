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

void maakVensters()
{
    FMain = new TFMain;
    FMaken = new TFMaken(FMain);
    FKwistelen = new TFKwistelen(FMain);
    FResult = new TFResult(FMain);
    FKwistInstel = new TFKwistInstel(FMain);
    FWW = new TFWW(FMain);
    FResultaten = new TFResultaten(FMain);
    FFouten = new TFFouten(FMain);
    FResAlg = new TFResAlg(FMain);
}

void ruimVenstersOp()
{
    delete FMain;  // the others are its children
    FMain = nullptr;
    FMaken = nullptr;
    FKwistelen = nullptr;
    FResult = nullptr;
    FKwistInstel = nullptr;
    FWW = nullptr;
    FResultaten = nullptr;
    FFouten = nullptr;
    FResAlg = nullptr;
}

} // namespace kw
