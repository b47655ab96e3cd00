#pragma once
// Window "Resultaat" (not built yet: an empty window with its caption).
#include <QWidget>

namespace kw {

class TFResult : public QWidget {
    Q_OBJECT
public:
    explicit TFResult(QWidget *parent = nullptr);
};

extern TFResult *FResult;

} // namespace kw
