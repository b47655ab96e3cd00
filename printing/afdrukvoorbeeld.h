#pragma once
// The print preview of an Afdruk ("Afdrukvoorbeeld"): Qt's preview of the pages, in the page size and
// margins of the printer, with "Opslaan als PDF" (the file dialog, then the safe save of lessons),
// "Afdrukken" (the desktop's printers through Qt's print dialog) and "Sluiten". The printer and the page
// layout chosen there stay for the next preview of the run; the first one starts with the desktop's
// default printer, in its paper size (A4 without a printer) and margins of 15 mm.
// The preview and the print dialog are shown by the dialog runner (dialoogloper.h).
#include "afdruk.h"

class QWidget;

namespace kw {

// Shows the preview of `afdruk` over `ouder` and returns when it is closed.
void toonAfdrukvoorbeeld(QWidget *ouder, const Afdruk &afdruk);

class Afdrukvoorbeeld {
public:
    // Forgets the printer and page layout chosen in this run.
    static void reset();
};

} // namespace kw
