#pragma once
// File-open and file-save dialogs that keep their settings between uses, as one dialog object that the
// window holds: the filter and its chosen entry, the default extension, the title, the last file and
// its folder. Filters are written as "Description|*.ext|Description|*.*"; the filter index counts
// from 1. Choosing a file makes its folder the process's current folder, as the user expects from the
// desktop's file dialogs, so that relative clip paths of a lesson are found beside it.
//
// The dialog is shown by the dialog runner (dialoogloper.h).
#include <QString>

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

private:
    Soort m_soort;
    QString m_laatsteMap;
};

// The input box: a caption, a prompt and an edit box with a default text; OK returns the text,
// Cancel returns the default text. Shown by the dialog runner as well.
class InputBox {
public:
    static QString vraag(QWidget *parent, const QString &titel, const QString &prompt, const QString &standaard);
};

} // namespace kw
