#pragma once
// The help window: shows the program's own help document, opened at its contents page.
#include <QWidget>

class QTextBrowser;

namespace kw {

class HelpVenster : public QWidget {
    Q_OBJECT
public:
    explicit HelpVenster(QWidget *parent = nullptr);
    // Shows the contents page of the help document; a missing document is reported in the window.
    void toonInhoud(const QString &bestand);
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace kw
