#include "tfkwistelen.h"

namespace kw {

TFKwistelen *FKwistelen = nullptr;

TFKwistelen::TFKwistelen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FKwistelen"));
    setWindowTitle(QStringLiteral("Kwistelen"));
    setWindowFlag(Qt::Window);
}

} // namespace kw
