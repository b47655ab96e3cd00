#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what a desktop gets: exactly the expected
# files, a valid desktop entry, AppStream metadata and file type, icons of the sizes their folders
# name, the program's modules as shared objects whose libraries are all there, and a program that
# still finds its help and its modules after the whole tree has been moved elsewhere.
# installatie.sh <build folder> <source folder> <version> <module folder in the prefix>
#                <module folder relative to the program's folder>
set -euo pipefail
bouw=$(realpath "$1") bron=$(realpath "$2") versie=$3 modules=$4 modulesVanafBin=$5
id=nl.kwistelen.Kwistelen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fout() { echo "FOUT: $*" >&2; exit 1; }

cmake --install "$bouw" --prefix "$tmp/usr" >/dev/null
cd "$tmp/usr"

# Exactly these files, nothing more.
{
  echo bin/kwistelen
  echo "$modules/geluid.so"
  echo "$modules/kwistelen-metafile"
  echo "$modules/spraak.so"
  echo share/applications/$id.desktop
  echo share/icons/hicolor/scalable/apps/$id.svg
  for m in 16 22 24 32 48 64 128 256; do echo share/icons/hicolor/${m}x${m}/apps/$id.png; done
  echo share/metainfo/$id.metainfo.xml
  echo share/mime/packages/$id.xml
  (cd "$bron/Help" && find . -type f | sed 's|^\./|share/kwistelen/help/|')
} | sort >"$tmp/verwacht"
find . -type f | sed 's|^\./||' | sort >"$tmp/gekregen"
diff -u "$tmp/verwacht" "$tmp/gekregen" || fout "andere bestanden geinstalleerd dan verwacht"
[ -x bin/kwistelen ] || fout "bin/kwistelen is niet uitvoerbaar"

# The program loads no sound, speech or metafile library itself; the modules are shared objects and the
# metafile helper a program, each finding every library it needs.
for lib in libQt6Multimedia libsndfile libQt6Svg libwmf libemf2svg libespeak-ng; do
  ! readelf -d bin/kwistelen | grep NEEDED | grep -q "\[$lib" || fout "bin/kwistelen linkt $lib"
done
for m in geluid spraak; do
  so="$modules/$m.so"
  readelf -h "$so" | grep -q 'Type: *DYN' || fout "$so is geen gedeeld object"
  readelf --dyn-syms --wide "$so" | grep -q " qt_plugin_instance$" || fout "$so is geen Qt-plugin"
  ! ldd "$so" | grep -q 'not found' || { ldd "$so"; fout "$so mist bibliotheken"; }
done
helper="$modules/kwistelen-metafile"
[ -x "$helper" ] && readelf -h "$helper" | grep -q 'Type: *DYN' || fout "$helper is geen programma"
for lib in libwmf libemf2svg; do
  readelf -d "$helper" | grep NEEDED | grep -q "\[$lib" || fout "$helper linkt $lib niet"
done
! ldd "$helper" | grep -q 'not found' || { ldd "$helper"; fout "$helper mist bibliotheken"; }

desktop-file-validate share/applications/$id.desktop
appstreamcli validate --no-net share/metainfo/$id.metainfo.xml
xmllint --noout --nonet --schema "$bron/tests/app/mime-info.xsd" share/mime/packages/$id.xml
xmllint --noout --nonet share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg

# The pieces name each other: the entry's type is the one the file type defines and the metadata
# provides, its icon is the installed one, its launchable is the entry.
grep -qx 'MimeType=application/x-kwistelen-les;' share/applications/$id.desktop || fout "MimeType"
grep -qx "Icon=$id" share/applications/$id.desktop || fout "Icon"
grep -qx 'Exec=kwistelen %f' share/applications/$id.desktop || fout "Exec"
grep -q "<release version=\"$versie\"" share/metainfo/$id.metainfo.xml || fout "release $versie"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" share/metainfo/$id.metainfo.xml || fout "launchable"
grep -q '<mediatype>application/x-kwistelen-les</mediatype>' share/metainfo/$id.metainfo.xml || fout "mediatype"

# The file type database built from the package knows *.les, its icon and its Dutch name.
mkdir "$tmp/data"
cp -r share/mime "$tmp/data/mime"
XDG_DATA_DIRS="$tmp/data" update-mime-database "$tmp/data/mime"
grep -q '^50:application/x-kwistelen-les:\*\.les$' "$tmp/data/mime/globs2" || fout "globs2 mist *.les"
grep -qx 'application/x-kwistelen-les:nl.kwistelen.Kwistelen' "$tmp/data/mime/icons" || fout "mime-icoon"
grep -q '<comment xml:lang="nl">Kwistelen-les</comment>' "$tmp/data/mime/application/x-kwistelen-les.xml" || fout "mime-naam"

# Each PNG is as large as its folder says (width and height in the IHDR header).
for m in 16 22 24 32 48 64 128 256; do
  maat=$(od -An -tu4 --endian=big -j16 -N8 share/icons/hicolor/${m}x${m}/apps/$id.png | tr -s ' ' | sed 's/^ //')
  [ "$maat" = "$m $m" ] || fout "icoon ${m}x${m} is $maat"
done

# Move the whole tree: the program still finds its help beside itself, and knows its version.
mv "$tmp/usr" "$tmp/elders"
uit=$("$tmp/elders/bin/kwistelen" --help)
echo "$uit"
hulp="$tmp/elders/share/kwistelen/help/Kwistelen.html"
grep -qxF "Handleiding: $hulp" <<<"$uit" || fout "help niet gevonden na verplaatsen"
[ "$("$tmp/elders/bin/kwistelen" --version)" = "Kwistelen $versie" ] || fout "--version"
# The program looks for its modules at this path from its own folder.
for m in geluid.so spraak.so kwistelen-metafile; do
  [ -f "$tmp/elders/bin/$modulesVanafBin/$m" ] || fout "$m niet gevonden vanaf bin/ na verplaatsen"
done
echo "installatie in orde"
