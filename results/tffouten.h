#pragma once
// Window "Gemaakte fouten" (not built yet: an empty window with its caption).
#include <QWidget>

namespace kw {

class TFFouten : public QWidget {
    Q_OBJECT
public:
    explicit TFFouten(QWidget *parent = nullptr);
};

extern TFFouten *FFouten;

} // namespace kw
