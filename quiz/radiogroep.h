/*
 * Builds a titled box with one radio button per item, each added to an exclusive button group with
 * its position as id, so the choice is read and set as a plain index. Each button is named after
 * the box followed by its position.
 */
#pragma once
// A titled group of radio buttons, one chosen, addressed by the position of the choice.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

namespace kw {

class RadioGroep : public QGroupBox {
public:
    RadioGroep(const QString &naam, const QString &titel, const QStringList &items, int gekozen,
               QWidget *parent = nullptr)
        : QGroupBox(titel, parent), m_knoppen(new QButtonGroup(this))
    {
        setObjectName(naam);
        m_laag = new QVBoxLayout(this);
        for (int i = 0; i < items.size(); ++i) {
            auto *r = new QRadioButton(items[i], this);
            r->setObjectName(naam + QString::number(i));
            m_knoppen->addButton(r, i);
            m_laag->addWidget(r);
        }
        setItemIndex(gekozen);
    }

    int itemIndex() const { return m_knoppen->checkedId(); }
    void setItemIndex(int i)
    {
        // An index with no button leaves the choice as it was, so a gekozen outside the items
        // leaves none checked and itemIndex then gives -1.
        if (QAbstractButton *b = m_knoppen->button(i))
            b->setChecked(true);
    }
    QRadioButton *knop(int i) const { return static_cast<QRadioButton *>(m_knoppen->button(i)); }
    QVBoxLayout *laag() const { return m_laag; }

private:
    QButtonGroup *m_knoppen;
    QVBoxLayout *m_laag;
};

} // namespace kw
