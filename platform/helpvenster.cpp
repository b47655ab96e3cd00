#include "helpvenster.h"

#include "errorhandler.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kw {

HelpVenster::HelpVenster(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpVenster"));
    setWindowTitle(QStringLiteral("Kwistelen Help"));

    const auto knop = [this](const char *naam, const QString &tekst, QStyle::StandardPixmap beeld,
                             const QKeySequence &toets) {
        auto *k = new QToolButton(this);
        k->setObjectName(QLatin1String(naam));
        k->setText(tekst);
        k->setIcon(style()->standardIcon(beeld));
        k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        k->setAutoRaise(true);
        if (!toets.isEmpty())
            k->setShortcut(toets);
        return k;
    };
    m_inhoud = knop("InhoudBtn", QStringLiteral("Inhoud"), QStyle::SP_DirHomeIcon, QKeySequence(Qt::ALT | Qt::Key_Home));
    m_terug = knop("TerugBtn", QStringLiteral("Terug"), QStyle::SP_ArrowBack, QKeySequence::Back);
    m_vooruit = knop("VooruitBtn", QStringLiteral("Vooruit"), QStyle::SP_ArrowForward, QKeySequence::Forward);
    m_terug->setEnabled(false);
    m_vooruit->setEnabled(false);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Help"));
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setDocumentMargin(12);

    auto *balk = new QHBoxLayout;
    balk->setContentsMargins(4, 2, 4, 2);
    balk->addWidget(m_inhoud);
    balk->addWidget(m_terug);
    balk->addWidget(m_vooruit);
    balk->addStretch(1);
    auto *laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->setSpacing(0);
    laag->addLayout(balk);
    laag->addWidget(m_browser, 1);

    verbind(m_inhoud, &QToolButton::clicked, this, [this] { toonInhoud(m_bestand); });
    verbind(m_terug, &QToolButton::clicked, this, [this] { m_browser->backward(); });
    verbind(m_vooruit, &QToolButton::clicked, this, [this] { m_browser->forward(); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_terug, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_vooruit, &QWidget::setEnabled);
    resize(780, 620);
}

void HelpVenster::toonInhoud(const QString &bestand)
{
    m_bestand = bestand;
    const QFileInfo info(bestand);
    if (info.isFile() && info.isReadable()) {
        m_browser->setSearchPaths({info.absolutePath()});
        // Read afresh, also when the contents page is what the window shows already.
        const QUrl adres = QUrl::fromLocalFile(info.absoluteFilePath());
        if (m_browser->source() == adres)
            m_browser->reload();
        else
            m_browser->setSource(adres);
    } else {
        m_browser->setHtml(
            QStringLiteral("<h2>Help niet gevonden</h2>"
                           "<p>Het helpbestand <b>%1</b> is niet gevonden. Het hoort in de map <b>Help</b> naast "
                           "het programma Kwistelen te staan; installeer Kwistelen opnieuw om de help terug te "
                           "krijgen.</p>")
                .arg(QDir::toNativeSeparators(bestand).toHtmlEscaped()));
    }
    // Every opening starts at the contents page, without the pages visited before.
    m_browser->clearHistory();
    show();
    raise();
    activateWindow();
}

} // namespace kw
