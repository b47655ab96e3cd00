#pragma once
// Pages from an Afdruk, for a printer or a PDF file, in the device's page size and margins.
//
// Every page has a heading (the lesson's file name and the kind, the date, the category in large type)
// and at its foot "blad N van M". Tables break across pages between rows, never inside one (only a
// row higher than a whole page is continued on the next, at a line of its text), and repeat their
// column titles on every page. Cards come in pairs of pages: the fronts, then the backs with the
// columns mirrored on the paper, so that printed on both sides (turned over the long edge) every
// answer falls behind its question.
//
// Texts are drawn with the program's print font, and every character it lacks with a font of the
// system that has it (any script), which a PDF embeds.
#include "afdruk.h"

#include <QByteArray>
#include <QPageLayout>

class QPagedPaintDevice;

namespace kw {

// Paints all pages on `apparaat` (a QPrinter or a QPdfWriter), in its page layout. Returns the number
// of pages. Throws Fout when the device cannot be painted on.
int drukAf(const Afdruk &a, QPagedPaintDevice &apparaat);

// The page layout of a printer for which nothing was chosen yet, and of a PDF without a printer:
// A4, portrait, 15 mm margins.
QPageLayout standaardOpmaak();

// The pages as a PDF document.
QByteArray pdfVan(const Afdruk &a, const QPageLayout &opmaak);

// Writes the pages as PDF to `pad`, with the safe save of lessons: a failed save leaves a file that
// was there as it was. Throws EInOutError.
void bewaarPdf(const QString &pad, const Afdruk &a, const QPageLayout &opmaak);

// A file name for the PDF of an Afdruk: its title and kind, without what a file name cannot hold.
QString pdfNaam(const Afdruk &a);

} // namespace kw
