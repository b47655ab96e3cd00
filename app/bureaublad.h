#pragma once
// The program as the desktop knows it: its application id, its icon and where its help document is.
#include <QIcon>
#include <QString>

namespace kw {

// The reverse-DNS name of the program: the name of its desktop entry, icon, file type and metadata.
inline constexpr char appId[] = "nl.kwistelen.Kwistelen";

// The program's version, as the package and --version give it.
QString programmaVersie();

// The program's own icon at any size, drawn from the bitmaps that the build renders from its scalable
// picture (built into the program as a resource).
QIcon programmaIcoon();

// The contents page of the help document for a program in `programmaMap`: installed, it lies under
// share/kwistelen/help, found from the program's folder by a relative path; in the build tree it lies in
// Help/ beside the program. When neither exists, the installed place (where it should have been).
QString helpBestand(const QString &programmaMap);

} // namespace kw
