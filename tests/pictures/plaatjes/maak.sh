#!/usr/bin/env bash
# Makes the metafiles in this folder again, with the programs that write them, from tekening.svg:
# Inkscape's and LibreOffice Draw's own WMF and EMF exports, and each program's own PNG rendering
# of its file; and from bitmap.svg (a picture of 2 x 2 coloured blocks, top left red) their WMF
# exports, which hold it as a bitmap. Needs the Debian packages inkscape, libreoffice-draw and
# fonts-liberation2 (the tests do not: they use the files kept here). "maak.sh libreoffice" makes
# only LibreOffice's files.
#
# The programs see the fonts the tests draw with (tests/lettertypen.conf.in): the drawing's text is
# in Liberation Sans, so that is the font LibreOffice lays it out in and draws it with. One EMF,
# libreoffice-zonder-liberation.emf, is exported where Liberation Sans is missing, as on a machine
# without it: LibreOffice then spaces the characters as DejaVu Sans, the font it falls back to, would,
# and keeps those places in the file; its PNG is drawn with Liberation Sans at those places.
#
# LibreOffice renders a picture on a page; its PNG is the page cut to the picture, found as what is
# not the white of the page (the drawing has a background of its own).
set -euo pipefail
cd "$(dirname "$0")"
wat=${1:-alles}
werk=$(mktemp -d)
trap 'rm -rf "$werk"' EXIT
export HOME=$werk
sed "s|@KW_LETTERTYPEN_CACHE@|$werk/fontconfig|" ../../lettertypen.conf.in >"$werk/met.conf"
sed -e "/liberation2/d" "$werk/met.conf" >"$werk/zonder.conf"
export FONTCONFIG_FILE=$werk/met.conf

# LibreOffice's rendering of metafile $1 as PNG $2.
teken() {
  rm -f "$werk/$(basename "${1%.*}").png"
  soffice --headless --convert-to png --outdir "$werk" "$1"
  python3 - "$werk/$(basename "${1%.*}").png" "$2" <<'PY'
import sys, struct, zlib
# The page as RGBA rows (8 bits, no interlace), cut to the box of pixels that are not white.
data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    lengte, soort = struct.unpack('>I4s', data[pos:pos + 8])
    inhoud = data[pos + 8:pos + 8 + lengte]
    if soort == b'IHDR':
        breed, hoog, diepte, kleur = struct.unpack('>IIBB', inhoud[:10])
        assert diepte == 8 and kleur in (2, 6)
    elif soort == b'IDAT':
        idat += inhoud
    pos += 12 + lengte
bpp = 4 if kleur == 6 else 3
ruw, rijen, vorige = zlib.decompress(idat), [], bytearray(breed * bpp)
for y in range(hoog):
    f, rij = ruw[y * (breed * bpp + 1)], bytearray(ruw[y * (breed * bpp + 1) + 1:(y + 1) * (breed * bpp + 1)])
    for i in range(len(rij)):
        a = rij[i - bpp] if i >= bpp else 0
        b, c = vorige[i], (vorige[i - bpp] if i >= bpp else 0)
        p = a + b - c
        voorspeld = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)][f]
        rij[i] = (rij[i] + voorspeld) & 0xff
    rijen.append(rij)
    vorige = rij
wit = lambda rij, x: all(v == 255 for v in rij[x * bpp:x * bpp + 3])
ys = [y for y in range(hoog) if any(not wit(rijen[y], x) for x in range(breed))]
xs = [x for x in range(breed) if any(not wit(rijen[y], x) for y in ys)]
x0, x1, y0, y1 = xs[0], xs[-1] + 1, ys[0], ys[-1] + 1
uit = b''.join(b'\0' + bytes(rijen[y][x0 * bpp:x1 * bpp]) for y in range(y0, y1))
def stuk(soort, inhoud):
    return struct.pack('>I', len(inhoud)) + soort + inhoud + struct.pack('>I', zlib.crc32(soort + inhoud))
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + stuk(b'IHDR', struct.pack('>IIBBBBB', x1 - x0, y1 - y0, 8, kleur, 0, 0, 0))
                              + stuk(b'IDAT', zlib.compress(uit, 9)) + stuk(b'IEND', b''))
PY
}

for soort in wmf emf; do
  if [ "$wat" = alles ]; then
    inkscape tekening.svg --export-type=$soort --export-filename=inkscape.$soort
    inkscape inkscape.$soort --export-type=png --export-filename=inkscape.$soort.png
  fi
  soffice --headless --convert-to $soort --outdir "$werk" tekening.svg
  cp "$werk/tekening.$soort" libreoffice.$soort
  teken libreoffice.$soort libreoffice.$soort.png
done

FONTCONFIG_FILE=$werk/zonder.conf soffice --headless --convert-to emf --outdir "$werk" tekening.svg
cp "$werk/tekening.emf" libreoffice-zonder-liberation.emf
teken libreoffice-zonder-liberation.emf libreoffice-zonder-liberation.emf.png

[ "$wat" = alles ] && inkscape bitmap.svg --export-type=wmf --export-filename=inkscape-bitmap.wmf
soffice --headless --convert-to wmf --outdir "$werk" bitmap.svg
cp "$werk/bitmap.wmf" libreoffice-bitmap.wmf
