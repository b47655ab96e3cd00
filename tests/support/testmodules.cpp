// Test programs are built in folders of their own, away from the program: they load its modules from
// the folder where the build puts them.
#include "module.h"

#include <QtGlobal>

namespace {

void moduleMapVanDeBouw() { kw::setModuleMappen({QStringLiteral(KW_MODULE_BOUWMAP)}); }

} // namespace

Q_CONSTRUCTOR_FUNCTION(moduleMapVanDeBouw)
