#pragma once
// The print preview of an Afdruk ("Afdrukvoorbeeld"): Qt's preview of the pages, in the page size and
// margins of the printer, with "Opslaan als PDF" (the file dialog, then the safe save of lessons),
// "Afdrukken" (the desktop's printers through Qt's print dialog) and "Sluiten". The printer and the page
// layout chosen there stay for the next preview of the run; the first one starts with the desktop's
// default printer, in its paper size (A4 without a printer) and margins of 15 mm.
//
// Test seam: in test mode the preview is shown without a modal loop (the test presses its buttons and
// closes it), and "Afdrukken" shows no print dialog: it takes the next queued answer, a PDF file that
// the printer writes to, or counts as cancelled when none is queued.
#include "afdruk.h"

class QPrintPreviewDialog;
class QWidget;

namespace kw {

// Shows the preview of `afdruk` over `ouder` and returns when it is closed (in test mode at once).
void toonAfdrukvoorbeeld(QWidget *ouder, const Afdruk &afdruk);

class Afdrukvoorbeeld {
public:
    // The preview shown in test mode, until it is closed.
    static QPrintPreviewDialog *open();
    static void setNextPrinter(const QString &pdfBestand);
    // Forgets the printer and page layout chosen (for tests).
    static void reset();
};

} // namespace kw
