#!/usr/bin/env bash
# Builds Kwistelen with its tests (installing what it needs) and runs every test; the sound tests
# get a PipeWire sound server with a null sink, started here and stopped afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/pakketten.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_BUILD_TESTS=ON
cmake --build build/test -j2
scripts/geluidserver.sh run ctest --test-dir build/test --output-on-failure -j2 "$@"
