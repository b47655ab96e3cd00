#pragma once
// Small helpers for building windows: every control carries its name as objectName.
#include <QLabel>
#include <QLineEdit>

namespace kw {

inline QLabel *maakLabel(const char *naam, const QString &tekst, QWidget *ouder)
{
    auto *l = new QLabel(tekst, ouder);
    l->setObjectName(QLatin1String(naam));
    return l;
}

inline QLineEdit *maakAlleenLezen(const char *naam, QWidget *ouder)
{
    auto *e = new QLineEdit(ouder);
    e->setObjectName(QLatin1String(naam));
    e->setReadOnly(true);
    return e;
}

} // namespace kw
