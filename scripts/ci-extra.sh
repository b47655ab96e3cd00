#!/usr/bin/env bash
# The CI stages after the README's test command:
#  1. every test built with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan) and run, with
#     the sound server as scripts/test.sh starts it;
#  2. the fuzz targets built with clang (build/fuzz) and each run briefly from its seed corpus with a
#     fixed seed, so a run is repeatable;
#  3. the Debian package built by scripts/deb.sh (build/deb), its files and dependencies checked.
# Any error, leak or undefined behaviour fails the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/pakketten.sh ci

# Runs per fuzz target (each stops after FUZZ_SECONDS at the latest).
FUZZ_RUNS=${FUZZ_RUNS:-500000}
FUZZ_SECONDS=${FUZZ_SECONDS:-120}

begin=$SECONDS
echo "== Tests onder AddressSanitizer en UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_BUILD_TESTS=ON -DKW_SANITIZE=ON
cmake --build build/asan -j2
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/geluidserver.sh run ctest --test-dir build/asan --output-on-failure -j2
echo "== Sanitizers: $((SECONDS - begin)) s"

begin=$SECONDS
echo "== Fuzzen"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKW_BUILD_GUI=OFF -DKW_BUILD_TESTS=OFF -DKW_BUILD_FUZZ=ON
cmake --build build/fuzz -j2
for corpus in fuzz/corpus/*/; do
  doel=$(basename "$corpus")
  nieuw=$(mktemp -d)
  echo "-- $doel"
  # New inputs go to a scratch folder, so the corpus in the repository stays as it is.
  set +e
  build/fuzz/fuzz/"$doel" -seed=1 -runs="$FUZZ_RUNS" -max_total_time="$FUZZ_SECONDS" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/"$doel"- "$nieuw" "$corpus" \
    >build/fuzz/"$doel".log 2>&1
  status=$?
  set -e
  grep -Ev '^#[0-9]+ +(NEW|REDUCE|pulse|INITED|RELOAD)' build/fuzz/"$doel".log | tail -n 40 || true
  rm -rf "$nieuw"
  if [ "$status" -ne 0 ]; then
    echo "$doel: fout gevonden (invoer in build/fuzz/$doel-*)" >&2
    exit 1
  fi
done
echo "== Fuzzen: $((SECONDS - begin)) s"

begin=$SECONDS
echo "== Debian-pakket"
rm -f build/deb/kwistelen_*.deb
scripts/deb.sh
deb=$(ls build/deb/kwistelen_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
id=nl.kwistelen.Kwistelen
# The modules' folder under the prefix, as the package's build chose it.
modules=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' build/deb/CMakeCache.txt)/kwistelen
{
  echo ./usr/bin/kwistelen
  echo "./usr/$modules/geluid.so"
  echo "./usr/$modules/kwistelen-metafile"
  echo "./usr/$modules/spraak.so"
  echo ./usr/share/applications/$id.desktop
  echo ./usr/share/icons/hicolor/scalable/apps/$id.svg
  for m in 16 22 24 32 48 64 128 256; do echo ./usr/share/icons/hicolor/${m}x${m}/apps/$id.png; done
  echo ./usr/share/metainfo/$id.metainfo.xml
  echo ./usr/share/mime/packages/$id.xml
  (cd Help && find . -type f | sed 's|^\./|./usr/share/kwistelen/help/|')
} | sort >build/deb/verwacht.txt
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >build/deb/inhoud.txt
diff -u build/deb/verwacht.txt build/deb/inhoud.txt
# Dependencies worked out from the linked libraries, not written by hand: the program's own and its
# modules' (sound, speech) and the metafile helper's.
afh=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6widgets6 libqt6multimedia6 libsndfile1 libqt6svg6 libwmf libemf2svg1 libfontconfig1 libespeak-ng1 libsodium23 libc6; do
  grep -q "$lib" <<<"$afh" || { echo "Depends mist $lib: $afh" >&2; exit 1; }
done
echo "== Debian-pakket: $((SECONDS - begin)) s"
