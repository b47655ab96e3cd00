#pragma once
// Text of an enhanced metafile placed where the file puts each character. libemf2svg writes each
// text record as one SVG text at its reference point and leaves the record's character advances
// out; these functions read the advances from the file and place every character in the SVG.
#include <QByteArray>
#include <QString>

#include <vector>

namespace kw::meta {

// A text record of an enhanced metafile: its text as libemf2svg writes it, the advance of each of
// its characters to the next (logical units), and the height of the font it is drawn in.
struct EmfTekst {
    QString tekst;
    std::vector<qint64> voortgang;
    qint64 hoogte = 0;  // 0: not known
};

// The text records of an enhanced metafile that carry character advances, in order, with the
// height of the font selected for each.
std::vector<EmfTekst> emfTeksten(const QByteArray &data);

// The SVG with the text elements of those records set character by character.
QByteArray metTekenplaatsen(const QByteArray &svg, const std::vector<EmfTekst> &teksten);

} // namespace kw::meta
