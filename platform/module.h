#pragma once
// The program's modules: code that only some actions need (playing and recording sound, speaking)
// lives in Qt plugins of its own, so that the program starts without loading their libraries. The
// metafile drawer is a helper program that lies beside them (moduleBestand). A module is loaded the
// first time something asks for it and stays loaded for the run.
//
// A module `naam` is the file naam.so, looked for only in the program's own places (never in the
// current folder or a folder a lesson could name): first where it is installed, lib/kwistelen,
// found from the program's folder by a relative path so that an installed tree can be moved as a
// whole; then beside the program, where the build puts it. The first one found is the one used.
// Its interface id (Q_DECLARE_INTERFACE) carries the program's version: a module of another
// version is refused before any of its code runs.
#include <QObject>
#include <QString>
#include <QStringList>

namespace kw {

// The plugin object of module `naam`, or nullptr when the module is not found, cannot be loaded or
// is not the one with interface id `iid`. The reason goes to the log, once per module.
QObject *moduleObject(const char *naam, const char *iid);

// Interface `I` (declared with Q_DECLARE_INTERFACE) of module `naam`, loaded now if it was not yet;
// nullptr as above.
template <class I>
I *laadModule(const char *naam)
{
    return qobject_cast<I *>(moduleObject(naam, qobject_interface_iid<I *>()));
}

// The file `bestand` (a helper program that lies beside the modules) in the first of the modules'
// folders that has it, as a whole path; empty when none has it.
QString moduleBestand(const QString &bestand);

// The folders looked in for the modules of a program in `programmaMap`, in that order.
QStringList moduleMappen(const QString &programmaMap);

// Test seam: look for modules only in these folders; an empty list returns to the program's own
// places. A module loaded before stays loaded (what was made with it may still be in use), but the
// next request looks for it again. Returns the folders set before.
QStringList setModuleMappen(const QStringList &mappen);

} // namespace kw
