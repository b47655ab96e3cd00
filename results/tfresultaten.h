#pragma once
// Window "Resultaten" (not built yet: an empty window with its caption).
#include <QWidget>

namespace kw {

class TFResultaten : public QWidget {
    Q_OBJECT
public:
    explicit TFResultaten(QWidget *parent = nullptr);
};

extern TFResultaten *FResultaten;

} // namespace kw
