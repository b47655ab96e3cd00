#include "launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace kw {

namespace {
std::function<void(const QString &)> s_starter;
}

void setTestStarter(std::function<void(const QString &pad)> starter) { s_starter = std::move(starter); }

bool openMetSysteem(const QString &pad)
{
    // Placeholder until the sound-type check is in place: nothing is started.
    if (s_starter) {
        s_starter(pad);
        return true;
    }
    return false;
}

} // namespace kw
