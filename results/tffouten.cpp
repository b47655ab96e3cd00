#include "tffouten.h"

namespace kw {

TFFouten *FFouten = nullptr;

TFFouten::TFFouten(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FFouten"));
    setWindowTitle(QStringLiteral("Gemaakte fouten"));
    setWindowFlag(Qt::Window);
}

} // namespace kw
