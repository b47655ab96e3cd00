#!/usr/bin/env bash
# Start-up benchmark: the program against a bare Qt 6 main window, started alternately under Xvfb.
# For each start: the time from start to the first top-level window mapped (MapNotify), and the
# resident memory half a second later; then the medians per program and their ratios.
#
#   bench/start.sh BOUWMAP [SCHERM] [KEREN]
#
# BOUWMAP is a build with -DKW_BUILD_BENCH=ON (targets kwistelen, kw_kaalvenster, kw_startmetles,
# kw_startmeter, kw_lesgenerator); SCHERM an unused X display number (default 99); KEREN the number
# of starts of each (default 9).
set -euo pipefail
bouw=${1:?bouwmap}
scherm=${2:-99}
keren=${3:-9}
meter=$bouw/bench/kw_startmeter
ons=$bouw/app/kwistelen
kaal=$bouw/bench/kw_kaalvenster
metles=$bouw/bench/kw_startmetles

tmp=$(mktemp -d)
# -noreset: the server would otherwise reset whenever the last program leaves, and a start that
# connects during the reset finds no server.
Xvfb ":$scherm" -screen 0 1600x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
export DISPLAY=":$scherm"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 2

"$bouw/bench/kw_lesgenerator" 10000 "$tmp/tienduizend.les" >/dev/null
# The same environment for every start: no session settings, no theme plugins.
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP || true
export QT_QPA_PLATFORM=xcb

meet() { "$meter" "$@"; }
# One start of each first, not counted: the files come from the page cache for all that follow.
meet "$ons" >/dev/null; meet "$kaal" >/dev/null; meet "$metles" "$tmp/tienduizend.les" >/dev/null
for i in $(seq "$keren"); do
  meet "$ons" >>"$tmp/ons"
  meet "$kaal" >>"$tmp/kaal"
  meet "$metles" "$tmp/tienduizend.les" >>"$tmp/metles"
  meet "$kaal" >>"$tmp/kaal2"
done

mediaan() { sort -n | awk '{a[NR]=$1} END {if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
for f in ons kaal metles kaal2; do
  t=$(cut -d' ' -f1 "$tmp/$f" | mediaan); m=$(cut -d' ' -f2 "$tmp/$f" | mediaan)
  eval "t_$f=$t m_$f=$m"
  printf '%-8s tijden(ms): %s\n' "$f" "$(cut -d' ' -f1 "$tmp/$f" | tr '\n' ' ')"
done
printf '\nbelasting: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %10s %10s %7s\n' "" "ons" "kaal" "ratio"
awk -v a="$t_ons" -v b="$t_kaal" 'BEGIN {printf "%-44s %8.1f ms %7.1f ms %7.2f\n", "tot het eerste venster (naam en wachtwoord)", a, b, a/b}'
awk -v a="$m_ons" -v b="$m_kaal" 'BEGIN {printf "%-44s %7.1f MiB %6.1f MiB %7.2f\n", "geheugen bij naam en wachtwoord", a/1024, b/1024, a/b}'
awk -v a="$t_metles" -v b="$t_kaal2" 'BEGIN {printf "%-44s %8.1f ms %7.1f ms %7.2f\n", "tot het hoofdvenster, les van 10.000 vragen", a, b, a/b}'
awk -v a="$m_metles" -v b="$m_kaal2" 'BEGIN {printf "%-44s %7.1f MiB %6.1f MiB %7.2f\n", "geheugen rustend, les van 10.000 vragen", a/1024, b/1024, a/b}'
