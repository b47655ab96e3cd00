#include "tfresultaten.h"

namespace kw {

TFResultaten *FResultaten = nullptr;

TFResultaten::TFResultaten(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FResultaten"));
    setWindowTitle(QStringLiteral("Resultaten"));
    setWindowFlag(Qt::Window);
}

} // namespace kw
