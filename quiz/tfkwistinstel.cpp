#include "tfkwistinstel.h"

namespace kw {

TFKwistInstel *FKwistInstel = nullptr;

TFKwistInstel::TFKwistInstel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FKwistInstel"));
    setWindowTitle(QStringLiteral("Kwisteling instellen"));
    setWindowFlag(Qt::Window);
}

} // namespace kw
