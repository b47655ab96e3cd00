#pragma once
// Enter in a window that is not a dialog: a focused button is pressed, otherwise the window's default
// button. The key reaches the window when the control that had it did not use it (an edit box ignores
// Enter), so every control keeps its own keys.
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace kw {

class StandaardKnop : public QObject {
public:
    StandaardKnop(QWidget *venster, QPushButton *knop) : QObject(venster), m_venster(venster), m_knop(knop)
    {
        knop->setDefault(true);
        venster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != m_venster || e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        if (k->modifiers() & ~(Qt::KeypadModifier))
            return false;
        auto *knop = qobject_cast<QPushButton *>(m_venster->focusWidget());
        if (!knop || knop->window() != m_venster)
            knop = m_knop;
        if (knop && knop->isEnabled() && knop->isVisible())
            knop->click();
        return true;
    }

private:
    QWidget *m_venster;
    QPointer<QPushButton> m_knop;
};

} // namespace kw
