#pragma once
// Cells of a grid or a list in the direction of their own text: a question in Arabic or Hebrew stands
// at the right of its cell and reads from right to left, one in Dutch at the left, whatever the
// direction of the window. (A line edit does this by itself.)
#include <QStyledItemDelegate>

namespace kw {

class RichtingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *optie, const QModelIndex &index) const override;
};

} // namespace kw
