#include "module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPluginLoader>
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
    // Per module: its plugin object, or null when it could not be loaded from the current folders.
    QHash<QString, QObject *> geladen;
    QSet<QString> gemeld;
    // Plugins are never unloaded: objects made by their code may live until the program ends.
    std::vector<std::unique_ptr<QPluginLoader>> alle;
};

Modules &modules()
{
    static Modules m;
    return m;
}

void meldEenmaal(Modules &m, const QString &naam, const QString &tekst)
{
    if (m.gemeld.contains(naam))
        return;
    m.gemeld.insert(naam);
    qWarning("kwistelen: module %s.so %s", qPrintable(naam), qPrintable(tekst));
}

QObject *laad(Modules &m, const QString &naam, const QString &iid)
{
    const QStringList mappen =
        m.testMappen.isEmpty() ? moduleMappen(QCoreApplication::applicationDirPath()) : m.testMappen;
    QStringList redenen;
    for (const QString &map : mappen) {
        const QString pad = QDir(map).filePath(naam + QStringLiteral(".so"));
        if (!QFileInfo(pad).isFile())
            continue;
        // Always a whole path: the plugin loader looks in no other folder for it.
        auto lader = std::make_unique<QPluginLoader>(QFileInfo(pad).absoluteFilePath());
        // Every symbol bound now: a module that does not fit the libraries present fails here,
        // with a message, instead of at some later call.
        lader->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
        // The interface id is read from the file, before any of its code is loaded.
        const QJsonObject gegevens = lader->metaData();
        if (!gegevens.isEmpty() && gegevens.value(QLatin1String("IID")).toString() != iid) {
            meldEenmaal(m, naam, QStringLiteral("hoort bij een andere versie van het programma"));
            return nullptr;
        }
        if (QObject *object = lader->instance()) {
            m.alle.push_back(std::move(lader));
            return object;
        }
        redenen << lader->errorString();
    }
    if (redenen.isEmpty())
        meldEenmaal(m, naam, QStringLiteral("niet gevonden in ") + mappen.join(QStringLiteral(", ")));
    else
        meldEenmaal(m, naam, QStringLiteral("kan niet worden geladen: ") + redenen.join(QStringLiteral("; ")));
    return nullptr;
}

} // namespace

QStringList moduleMappen(const QString &programmaMap)
{
    const QDir map(programmaMap);
    return {QDir::cleanPath(map.filePath(QStringLiteral(KW_MODULE_RELATIEF))), QDir::cleanPath(map.path())};
}

QString moduleBestand(const QString &bestand)
{
    Modules &m = modules();
    const QMutexLocker slot(&m.slot);
    const QStringList mappen =
        m.testMappen.isEmpty() ? moduleMappen(QCoreApplication::applicationDirPath()) : m.testMappen;
    for (const QString &map : mappen) {
        const QFileInfo pad(QDir(map).filePath(bestand));
        if (pad.isFile())
            return pad.absoluteFilePath();
    }
    return {};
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

QObject *moduleObject(const char *naam, const char *iid)
{
    Modules &m = modules();
    const QMutexLocker slot(&m.slot);
    const QString sleutel = QString::fromLatin1(naam);
    auto plek = m.geladen.find(sleutel);
    if (plek == m.geladen.end())
        plek = m.geladen.insert(sleutel, laad(m, sleutel, QString::fromLatin1(iid)));
    return *plek;
}

} // namespace kw
