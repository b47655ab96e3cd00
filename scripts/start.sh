#!/usr/bin/env bash
# Builds Kwistelen (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/pakketten.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKW_BUILD_TESTS=OFF
cmake --build build/release -j2
exec build/release/app/kwistelen "$@"
