#pragma once
// The general error handler. Every menu command and button handler runs inside bewaakt(): an error
// that the command does not handle itself ends the command and is shown in the error box (error icon,
// caption "Kwistelen", the text with a full stop added when it has none, OK). The program goes on,
// and what the command did before the error stays done. No exception ever reaches Qt's event loop.
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace kw {

// The error text as the box shows it: the full stop added when the text has none.
QString foutTekst(const QString &tekst);

// Shows the error box for the exception that is being handled (call from a catch block).
void toonHuidigeFout();

template <class F>
void bewaakt(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        toonHuidigeFout();
    }
}

// connect() whose slot runs inside the error handler.
template <class Zender, class Signaal, class F>
QMetaObject::Connection verbind(Zender *zender, Signaal signaal, QObject *context, F f)
{
    return QObject::connect(zender, signaal, context, [f = std::move(f)](auto &&...) { bewaakt(f); });
}

} // namespace kw
