#include "tfresult.h"

namespace kw {

TFResult *FResult = nullptr;

TFResult::TFResult(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FResult"));
    setWindowTitle(QStringLiteral("Resultaat"));
    setWindowFlag(Qt::Window);
}

} // namespace kw
