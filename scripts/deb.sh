#!/usr/bin/env bash
# Builds the Debian package build/deb/kwistelen_<version>_<arch>.deb (installing what it needs first).
# Its dependencies are worked out from the libraries the program links.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/pakketten.sh deb
cmake -S . -B build/deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_TESTS=OFF
cmake --build build/deb -j2
(cd build/deb && cpack -G DEB)
