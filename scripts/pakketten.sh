#!/usr/bin/env bash
# Installs the Debian packages that Kwistelen needs to build and run (and, with "test", to run its
# tests against a sound server, with the fonts their pictures name, check the installed desktop files
# and read back printed PDFs in pinned fonts; with "deb", to build its Debian package). Only missing
# packages are installed; as root directly, otherwise
# through sudo.
set -euo pipefail

bouwen=(cmake ninja-build g++ ccache pkg-config
        qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n qt6-qpa-plugins libgl-dev
        libsndfile1-dev libwmf-dev libemf2svg-dev libfontconfig-dev libcsv-dev libutf8proc-dev
        libespeak-ng-dev espeak-ng-data libsodium-dev)
testen=(pipewire pipewire-pulse wireplumber pulseaudio-utils dbus
        desktop-file-utils appstream libxml2-utils shared-mime-info kdeedu-kvtml-data
        poppler-utils fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei espeak-ng sox tzdata)

nodig=("${bouwen[@]}")
[ "${1:-}" = test ] && nodig+=("${testen[@]}")
pakket=(dpkg-dev file)
[ "${1:-}" = deb ] && nodig+=("${pakket[@]}")
[ "${1:-}" = ci ] && nodig+=("${testen[@]}" "${pakket[@]}" clang libclang-rt-14-dev libbenchmark-dev libxcb1-dev xvfb x11-utils)

ontbreekt=()
for p in "${nodig[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || ontbreekt+=("$p")
done
[ ${#ontbreekt[@]} -eq 0 ] && exit 0

als_root=()
[ "$(id -u)" -ne 0 ] && als_root=(sudo)
echo "Installeren: ${ontbreekt[*]}"
"${als_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -q --no-install-recommends "${ontbreekt[@]}"
