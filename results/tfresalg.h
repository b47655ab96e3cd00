#pragma once
// Window "Resultaten" (not built yet: an empty window with its caption).
#include <QWidget>

namespace kw {

class TFResAlg : public QWidget {
    Q_OBJECT
public:
    explicit TFResAlg(QWidget *parent = nullptr);
};

extern TFResAlg *FResAlg;

} // namespace kw
