#pragma once
// Window "Kwistelen" (not built yet: an empty window with its caption).
#include <QWidget>

namespace kw {

class TFKwistelen : public QWidget {
    Q_OBJECT
public:
    explicit TFKwistelen(QWidget *parent = nullptr);
};

extern TFKwistelen *FKwistelen;

} // namespace kw
