#pragma once
// File-open and file-save dialogs that keep their settings between uses, as one dialog object that the
// window holds: the filter and its chosen entry, the default extension, the title, the last file and
// its folder. Filters are written as "Description|*.ext|Description|*.*"; the filter index counts
// from 1. Choosing a file makes its folder the process's current folder, as the user expects from the
// desktop's file dialogs, so that relative clip paths of a lesson are found beside it.
//
// Test seam: in test mode nothing is shown; execute() takes the next queued answer (a file name, or
// cancel when none is queued) and records the settings the dialog was shown with.
#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace kw {

class FileDialog {
public:
    enum Soort { Openen, Opslaan };

    explicit FileDialog(Soort soort) : m_soort(soort) {}

    QString title;          // empty: the platform's own title
    QString filter;         // empty: all files
    int filterIndex = 1;
    QString defaultExt;     // added to a chosen name without extension
    QString fileName;       // the name box; after OK the full path chosen
    QString initialDir;     // empty: the folder of the last use, or the current folder
    bool mustExist = true;  // open: the chosen file must exist
    bool eigenDialoog = false;  // Qt's own dialog instead of the desktop's (which may refuse a new name)

    Soort soort() const { return m_soort; }
    // true on OK; fileName then holds the chosen full path
    bool execute(QWidget *parent);

    struct Getoond {
        Soort soort;
        QString title, filter, defaultExt, fileName, initialDir;
        int filterIndex;
        bool eigenDialoog;
    };
    static void setNextAnswer(const QString &bestand);
    static void setNextCancel();
    static QList<Getoond> getoond();
    static void reset();

private:
    Soort m_soort;
    QString m_laatsteMap;
};

// The input box: a caption, a prompt and an edit box with a default text; OK returns the text,
// Cancel returns the default text. Test seam as for the file dialogs: the next queued answer, or
// Cancel when none is queued.
class InputBox {
public:
    static QString vraag(QWidget *parent, const QString &titel, const QString &prompt, const QString &standaard);

    struct Getoond {
        QString titel, prompt, standaard;
    };
    static void setNextAnswer(const QString &tekst);
    static void setNextCancel();
    static QList<Getoond> getoond();
    static void reset();
};

} // namespace kw
