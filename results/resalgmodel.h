#pragma once
// The cells of the overview grid: one row per question, seven text columns. The grid keeps its own
// copy of the texts while it is shown, so an edit stays exactly as typed until it is written back
// or the grid is filled again; the titles are the header of the columns.
#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace kw {

class ResAlgModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int aantalKolommen = 7;
    enum Kolom { Probleem, Oplossing, Goed, Fout, Wave, Gehad, Laatst };

    explicit ResAlgModel(QObject *parent = nullptr);

    // Replaces every cell: `cellen` holds `rijen` rows of seven texts, row after row.
    void vul(int rijen, QList<QString> cellen);

    const QString &tekst(int rij, int kolom) const { return m_cellen[rij * aantalKolommen + kolom]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_rijen = 0;
    QList<QString> m_cellen;
};

} // namespace kw
