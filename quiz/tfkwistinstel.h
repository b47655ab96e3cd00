#pragma once
// Window "Kwisteling instellen" (not built yet: an empty window with its caption).
#include <QDialog>

namespace kw {

class TFKwistInstel : public QDialog {
    Q_OBJECT
public:
    explicit TFKwistInstel(QWidget *parent = nullptr);
};

extern TFKwistInstel *FKwistInstel;

} // namespace kw
