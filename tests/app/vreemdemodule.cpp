// A module as another version of the program builds it: a Qt plugin whose interface id names
// another version (KW_VREEMD_IID). None of its code may run in this version.
#include <QObject>
#include <QtPlugin>

#include <cstdlib>

class VreemdeModule : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KW_VREEMD_IID)

public:
    VreemdeModule() { std::abort(); }
};

#include "vreemdemodule.moc"
