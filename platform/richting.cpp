#include "richting.h"

namespace kw {

void RichtingDelegate::initStyleOption(QStyleOptionViewItem *optie, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(optie, index);
    if (optie->features & QStyleOptionViewItem::HasDisplay)
        optie->direction = optie->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace kw
