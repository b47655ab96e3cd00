#include "tfmaken.h"

namespace kw {

TFMaken *FMaken = nullptr;

TFMaken::TFMaken(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FMaken"));
    setWindowTitle(QStringLiteral("Kwisteling maken"));
    setWindowFlag(Qt::Window);
}

} // namespace kw
