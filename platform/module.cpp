#include "module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QtDebug>

#include <memory>
#include <utility>
#include <vector>

namespace kw {

namespace {

struct Modules {
    QMutex slot;
    QStringList testMappen;
    // Per module: its loaded library, or null when it could not be loaded from the current folders.
    QHash<QString, QLibrary *> geladen;
    QSet<QString> gemeld;
    // Libraries are never unloaded: objects made by their code may live until the program ends.
    std::vector<std::unique_ptr<QLibrary>> alle;
};

Modules &modules()
{
    static Modules m;
    return m;
}

QLibrary *laad(Modules &m, const QString &naam)
{
    const QStringList mappen =
        m.testMappen.isEmpty() ? moduleMappen(QCoreApplication::applicationDirPath()) : m.testMappen;
    QStringList redenen;
    for (const QString &map : mappen) {
        const QString pad = QDir(map).filePath(naam + QStringLiteral(".so"));
        if (!QFileInfo(pad).isFile())
            continue;
        auto bibliotheek = std::make_unique<QLibrary>(pad);
        // Every symbol bound now: a module that does not fit the libraries present fails here,
        // with a message, instead of at some later call.
        bibliotheek->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (bibliotheek->load()) {
            m.alle.push_back(std::move(bibliotheek));
            return m.alle.back().get();
        }
        redenen << bibliotheek->errorString();
    }
    if (!m.gemeld.contains(naam)) {
        m.gemeld.insert(naam);
        if (redenen.isEmpty())
            qWarning("kwistelen: module %s.so niet gevonden in %s", qPrintable(naam),
                     qPrintable(mappen.join(QStringLiteral(", "))));
        else
            qWarning("kwistelen: module %s.so kan niet worden geladen: %s", qPrintable(naam),
                     qPrintable(redenen.join(QStringLiteral("; "))));
    }
    return nullptr;
}

} // namespace

QStringList moduleMappen(const QString &programmaMap)
{
    const QDir map(programmaMap);
    return {QDir::cleanPath(map.filePath(QStringLiteral(KW_MODULE_RELATIEF))), QDir::cleanPath(map.path())};
}

QStringList setModuleMappen(const QStringList &mappen)
{
    Modules &m = modules();
    const QMutexLocker slot(&m.slot);
    QStringList vorige = std::exchange(m.testMappen, mappen);
    m.geladen.clear();
    m.gemeld.clear();
    return vorige;
}

QFunctionPointer moduleFunctie(const char *naam, const char *functie)
{
    Modules &m = modules();
    const QMutexLocker slot(&m.slot);
    const QString sleutel = QString::fromLatin1(naam);
    auto plek = m.geladen.find(sleutel);
    if (plek == m.geladen.end())
        plek = m.geladen.insert(sleutel, laad(m, sleutel));
    if (!*plek)
        return nullptr;
    const QFunctionPointer f = (*plek)->resolve(functie);
    if (!f)
        qWarning("kwistelen: module %s.so mist %s", naam, functie);
    return f;
}

} // namespace kw
