#include "resalgmodel.h"

#include "codec.h"

#include <algorithm>

namespace kw {

namespace {

const QString titels[ResAlgModel::alleKolommen] = {
    QStringLiteral("Probleem"),     QStringLiteral("Oplossing"),    QStringLiteral("Goed"),
    QStringLiteral("Fout"),         QStringLiteral("Wave"),         QStringLiteral("Gehad"),
    QStringLiteral("Laatst"),       QStringLiteral("Volgende keer"), QStringLiteral("Stabiliteit"),
    QStringLiteral("Moeilijkheid"), QStringLiteral("Kans nu"),
};

} // namespace

ResAlgModel::ResAlgModel(QObject *parent) : QAbstractTableModel(parent) {}

void ResAlgModel::vul(int rijen, QList<QString> cellen)
{
    Q_ASSERT(cellen.size() == qsizetype(rijen) * aantalKolommen);
    beginResetModel();
    m_rijen = rijen;
    m_cellen = std::move(cellen);
    m_herkomst.clear();
    m_planningRij = -1;
    endResetModel();
}

void ResAlgModel::zetPlanning(Planning planning)
{
    m_planning = std::move(planning);
    m_planningRij = -1;
    if (m_rijen > 0)
        emit dataChanged(index(0, aantalKolommen), index(m_rijen - 1, alleKolommen - 1), {Qt::DisplayRole});
}

const QString &ResAlgModel::planningTekst(int rij, int kolom) const
{
    if (rij != m_planningRij) {
        m_planningTekst = m_planning ? m_planning(rij) : std::array<QString, schemaKolommen>{};
        m_planningRij = rij;
    }
    return m_planningTekst[size_t(kolom - aantalKolommen)];
}

bool ResAlgModel::gewijzigd(int rij, int kolom) const
{
    const qsizetype i = qsizetype(rij) * aantalKolommen + kolom;
    const auto h = m_herkomst.constFind(i);
    return h != m_herkomst.cend() && h->basis != m_cellen[i];
}

const QString &ResAlgModel::oorspronkelijk(int rij, int kolom) const
{
    const qsizetype i = qsizetype(rij) * aantalKolommen + kolom;
    const auto h = m_herkomst.constFind(i);
    return h != m_herkomst.cend() ? h->basis : m_cellen[i];
}

void ResAlgModel::geschreven(int rij, int kolom, const QString &inBank)
{
    const qsizetype i = qsizetype(rij) * aantalKolommen + kolom;
    if (m_cellen[i] == inBank)
        m_herkomst.remove(i);
    else
        m_herkomst.insert(i, {m_cellen[i], inBank});
}

void ResAlgModel::bijwerken(int rij, int kolom, const QString &inBank)
{
    const qsizetype i = qsizetype(rij) * aantalKolommen + kolom;
    const auto h = m_herkomst.constFind(i);
    if (h == m_herkomst.cend()) {
        zet(i, inBank);
        return;
    }
    if (h->basis != m_cellen[i] || h->bank == inBank)
        return;  // changed by the user, or written back as typed and still so in the bank
    m_herkomst.erase(h);
    zet(i, inBank);
}

void ResAlgModel::zetGewijzigd(int rij, int kolom, const QString &tekst)
{
    const qsizetype i = qsizetype(rij) * aantalKolommen + kolom;
    if (m_cellen[i] == tekst)
        return;
    if (!m_herkomst.contains(i))
        m_herkomst.insert(i, {m_cellen[i], m_cellen[i]});
    zet(i, tekst);
}

QList<ResAlgModel::Wijziging> ResAlgModel::wijzigingen() const
{
    QList<qsizetype> plekken;
    for (auto h = m_herkomst.cbegin(); h != m_herkomst.cend(); ++h)
        if (h->basis != m_cellen[h.key()])
            plekken.append(h.key());
    std::sort(plekken.begin(), plekken.end());
    QList<Wijziging> uit;
    uit.reserve(plekken.size());
    for (const qsizetype i : std::as_const(plekken))
        uit.append({int(i / aantalKolommen), int(i % aantalKolommen), m_cellen[i]});
    return uit;
}

void ResAlgModel::zet(qsizetype i, const QString &tekst)
{
    if (m_cellen[i] == tekst)
        return;
    m_cellen[i] = tekst;
    const QModelIndex plek = index(int(i / aantalKolommen), int(i % aantalKolommen));
    emit dataChanged(plek, plek, {Qt::DisplayRole, Qt::EditRole});
}

int ResAlgModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rijen;
}

int ResAlgModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : alleKolommen;
}

QVariant ResAlgModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rijen || index.column() >= alleKolommen)
        return {};
    if (index.column() >= aantalKolommen) {
        if (role == Qt::DisplayRole)
            return planningTekst(index.row(), index.column());
        if (role == Qt::TextAlignmentRole && index.column() != Volgende)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return tekst(index.row(), index.column());
    return {};
}

bool ResAlgModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rijen || index.column() >= aantalKolommen ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    // What comes in goes into the bank: no control characters (a pasted line end would make the lesson
    // unsaveable).
    zetGewijzigd(index.row(), index.column(), zonderBesturingstekens(value.toString()));
    return true;
}

Qt::ItemFlags ResAlgModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // "Laatst" and the schedule are not written back, so they cannot be edited either.
    if (index.column() >= Laatst)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant ResAlgModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < alleKolommen)
        return titels[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kw
