#include "tfresalg.h"

namespace kw {

TFResAlg *FResAlg = nullptr;

TFResAlg::TFResAlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FResAlg"));
    setWindowTitle(QStringLiteral("Resultaten"));
    setWindowFlag(Qt::Window);
}

} // namespace kw
