#pragma once
// The records of an enhanced metafile checked before libemf2svg reads them, and the bitmaps of a
// Windows metafile before libwmf unpacks them. libemf2svg trusts what a
// record says of itself; these checks refuse the files it would read past its buffers on, abort on
// or decode into more memory and time than any background picture needs.
#include <QByteArray>

#include <string>

namespace kw::meta {

// The most pixels one bitmap in a metafile may have: as many as the largest picture, and fewer
// for a compressed bitmap, whose bits say nothing of the size it unpacks to.
inline constexpr qint64 grootsteBitmapPixels = 16ll << 20;
inline constexpr qint64 grootsteGepaktePixels = 4ll << 20;
// The most pixels of all a file's bitmaps together.
inline constexpr qint64 grootsteBitmapsSamen = 32ll << 20;

// Whether libemf2svg may read these bytes: every record up to the end record lies inside the data,
// and each text record and bitmap keeps within its own record. Refused, with the reason in `waarom`
// when given:
// - a header whose description or pixel format lies outside it;
// - a text record whose characters are glyph indices (ETO_GLYPH_INDEX), which libemf2svg looks up
//   in the fonts by a path that ends the process;
// - a text record whose characters or advances lie outside it;
// - a bitmap (in a blit, a pattern brush or a pen) whose header or bits lie outside its record, or
//   whose header lies after its bits;
// - a bitmap header of an unknown shape, compression or depth, with too short a colour table, or
//   with fewer bits than its rows need;
// - bitmaps with more pixels than the bounds above.
bool emfTeLezen(const QByteArray &data, std::string *waarom = nullptr);

// Whether a packed bitmap of `lengte` bytes (header, colour table and bits in one, as in a Windows
// metafile) may be unpacked: the same rules as for a bitmap in an enhanced metafile.
bool dibTeLezen(const char *dib, quint64 lengte, std::string *waarom = nullptr);

} // namespace kw::meta
