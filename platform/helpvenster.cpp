#include "helpvenster.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kw {

HelpVenster::HelpVenster(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpVenster"));
    setWindowTitle(QStringLiteral("Kwistelen Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(false);
    auto *laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->addWidget(m_browser);
    resize(720, 560);
}

void HelpVenster::toonInhoud(const QString &bestand)
{
    if (QFileInfo::exists(bestand)) {
        m_browser->setSearchPaths({QFileInfo(bestand).absolutePath()});
        m_browser->setSource(QUrl::fromLocalFile(bestand));
        m_browser->home();
    } else {
        m_browser->setHtml(QStringLiteral("<h2>Help niet gevonden</h2><p>Het helpbestand <b>%1</b> is er niet. "
                                          "Installeer Kwistelen opnieuw om de help terug te krijgen.</p>")
                               .arg(bestand.toHtmlEscaped()));
    }
    show();
    raise();
    activateWindow();
}

} // namespace kw
