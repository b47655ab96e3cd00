#pragma once
// Building a dialog's controls: a control made with its object name, and a label made with its
// object name, its text and the control it names (its buddy, which its accelerator puts the focus on).
#include <QLabel>
#include <QString>
#include <QWidget>

namespace kw {

template <class T, class... Args>
T *metNaam(QWidget *ouder, const char *naam, Args &&...args)
{
    auto *w = new T(std::forward<Args>(args)..., ouder);
    w->setObjectName(QLatin1String(naam));
    return w;
}

inline QLabel *labelVoor(QWidget *ouder, const char *naam, const QString &tekst, QWidget *buddy)
{
    auto *l = metNaam<QLabel>(ouder, naam, tekst);
    l->setBuddy(buddy);
    return l;
}

} // namespace kw
