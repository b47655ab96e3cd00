#pragma once
// The cells of the overview grid: one row per question, seven text columns and four read-only columns
// of the question's schedule. The grid keeps its own
// copy of the texts while it is shown, so an edit stays exactly as typed until it is written back
// or the grid is filled again; the titles are the header of the columns.
//
// The grid also knows which cells the user changed: a cell is changed while its text differs from
// the text it had when it was filled or last written back. Only those are written, so a figure
// that changed in the bank meanwhile (a quiz taken while the grid was open) is never put back to
// what the grid was filled with.
//
// The schedule's columns are not kept: they are asked for a row when it is shown (a category of a
// million questions opens at once), and the last row asked is remembered, since a row is painted
// column by column.
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace kw {

class ResAlgModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns whose texts the grid keeps (and the user may edit), then the schedule's.
    static constexpr int aantalKolommen = 7;
    static constexpr int schemaKolommen = 4;
    static constexpr int alleKolommen = aantalKolommen + schemaKolommen;
    enum Kolom { Probleem, Oplossing, Goed, Fout, Wave, Gehad, Laatst, Volgende, Stabiliteit, Moeilijkheid, Kans };

    // The schedule's four texts of a row (an empty function: empty cells).
    using Planning = std::function<std::array<QString, schemaKolommen>(int rij)>;

    explicit ResAlgModel(QObject *parent = nullptr);

    // Replaces every cell: `cellen` holds `rijen` rows of seven texts, row after row.
    void vul(int rijen, QList<QString> cellen);

    const QString &tekst(int rij, int kolom) const { return m_cellen[rij * aantalKolommen + kolom]; }

    // Where the schedule's columns come from; the columns are shown anew.
    void zetPlanning(Planning planning);

    // Whether the user changed the cell since it was filled or written back.
    bool gewijzigd(int rij, int kolom) const;
    // The cell's text as it was filled or last written back: what the bank held for it then.
    const QString &oorspronkelijk(int rij, int kolom) const;
    // The cell has just been written into the bank, which now holds `inBank` for it (as the grid
    // would show it); the cell keeps the text as typed and counts as unchanged from now on.
    void geschreven(int rij, int kolom, const QString &inBank);
    // The bank holds `inBank` for the cell now: a cell the user did not change shows it, unless it
    // already stands for that (a number written back as typed, " 7" for 7); a changed cell keeps
    // what the user typed.
    void bijwerken(int rij, int kolom, const QString &inBank);
    // Puts text the user typed into a cell of a grid just filled, as a change still to be written.
    void zetGewijzigd(int rij, int kolom, const QString &tekst);

    struct Wijziging {
        int rij, kolom;
        QString tekst;
    };
    // Every changed cell, row by row.
    QList<Wijziging> wijzigingen() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_rijen = 0;
    QList<QString> m_cellen;
    // For each cell whose text the user has changed (by index in m_cellen): its text when filled or
    // last written back, and what the bank then held for it, as shown in the grid. Edits are few, so
    // a category of any size costs nothing extra.
    struct Herkomst {
        QString basis, bank;
    };
    QHash<qsizetype, Herkomst> m_herkomst;
    void zet(qsizetype i, const QString &tekst);

    Planning m_planning;
    mutable int m_planningRij = -1;
    mutable std::array<QString, schemaKolommen> m_planningTekst;
    const QString &planningTekst(int rij, int kolom) const;
};

} // namespace kw
