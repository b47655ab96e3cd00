#pragma once
// The help window: shows the program's own help document, opened at its contents page, with buttons
// to go back, forward and to the contents again. Links between the pages of the document open in the
// window.
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace kw {

class HelpVenster : public QWidget {
    Q_OBJECT
public:
    explicit HelpVenster(QWidget *parent = nullptr);
    // Shows the contents page of the help document (also when another page was open); a missing
    // document is reported in the window.
    void toonInhoud(const QString &bestand);
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
    QToolButton *m_inhoud, *m_terug, *m_vooruit;
    QString m_bestand;
};

} // namespace kw
