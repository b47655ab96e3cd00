#include "resalgmodel.h"

#include "codec.h"

namespace kw {

namespace {

const QString titels[ResAlgModel::aantalKolommen] = {
    QStringLiteral("Probleem"), QStringLiteral("Oplossing"), QStringLiteral("Goed"),  QStringLiteral("Fout"),
    QStringLiteral("Wave"),     QStringLiteral("Gehad"),     QStringLiteral("Laatst"),
};

} // namespace

ResAlgModel::ResAlgModel(QObject *parent) : QAbstractTableModel(parent) {}

void ResAlgModel::vul(int rijen, QList<QString> cellen)
{
    Q_ASSERT(cellen.size() == qsizetype(rijen) * aantalKolommen);
    beginResetModel();
    m_rijen = rijen;
    m_cellen = std::move(cellen);
    endResetModel();
}

int ResAlgModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rijen;
}

int ResAlgModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : aantalKolommen;
}

QVariant ResAlgModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rijen || index.column() >= aantalKolommen)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return tekst(index.row(), index.column());
    return {};
}

bool ResAlgModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rijen || index.column() >= aantalKolommen ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    QString &cel = m_cellen[index.row() * aantalKolommen + index.column()];
    // What comes in goes into the bank: no control characters (a pasted line end would make the lesson
    // unsaveable).
    const QString nieuw = zonderBesturingstekens(value.toString());
    if (cel != nieuw) {
        cel = nieuw;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}

Qt::ItemFlags ResAlgModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // "Laatst" is not written back, so it cannot be edited either.
    if (index.column() == Laatst)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant ResAlgModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < aantalKolommen)
        return titels[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kw
