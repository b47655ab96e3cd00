#pragma once
// Window "Kwisteling maken" (not built yet: an empty window with its caption).
#include <QWidget>

namespace kw {

class TFMaken : public QWidget {
    Q_OBJECT
public:
    explicit TFMaken(QWidget *parent = nullptr);
};

extern TFMaken *FMaken;

} // namespace kw
