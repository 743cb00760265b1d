#!/usr/bin/env bash
# plotwerk-render against gnuplot on the same plot: the three default
# functions on -10...10, grid and marks every 1, each drawn once per device
# column (gnuplot's samples = the output's width in dots). Whole processes,
# run in pairs (ours, then gnuplot's, again and again) so that both see the
# same load; the table gives the medians and the median of the pairs'
# ratios, by wall-clock time and by processor time (user + system), which a
# busy machine disturbs far less.
#
#   bench/compare-gnuplot.sh [plotwerk-render] [pairs]
#
# Needs gnuplot (Debian gnuplot-nox), installed by scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
render=${1:-build/release/src/render_cli/plotwerk-render}
floor=$(dirname "$render")/../../bench/render_cli/qt_start_floor
pairs=${2:-15}
command -v gnuplot >/dev/null || { echo "gnuplot is not installed (gnuplot-nox)" >&2; exit 1; }
[ -x "$render" ] || { echo "no plotwerk-render at $render" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/plot.gp" <<'EOF'
set xrange [-10:10]
set yrange [-10:10]
set xtics 1
set ytics 1
set grid
set zeroaxis
plot (sin(x*pi)*cos(x*pi/2))*3, sqrt(x), abs(x)
EOF

# Wall, user and system seconds of one run of "$@", output discarded.
TIMEFORMAT='%3R %3U %3S'
measure() { { time "$@" >/dev/null 2>&1; } 2>&1; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# row <label> <our output or -> <peer output or -> -- <our command> -- <peer command>
row() {
  local label=$1 ours_file=$2 peer_file=$3
  shift 3
  [ "$1" = "--" ] && shift
  local -a ours=() peer=()
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done
  shift
  peer=("$@")
  "${ours[@]}" >/dev/null 2>&1 && "${peer[@]}" >/dev/null 2>&1 # warm the caches
  : >"$work/times"
  for ((i = 0; i < pairs; i++)); do
    read -r ow ou os <<<"$(measure "${ours[@]}")"
    read -r pw pu ps <<<"$(measure "${peer[@]}")"
    echo "$ow $pw $(awk -v a="$ou" -v b="$os" 'BEGIN { print a + b }') $(awk -v a="$pu" -v b="$ps" 'BEGIN { print a + b }')" >>"$work/times"
  done
  local ow pw oc pc rw rc
  ow=$(awk '{ print $1 * 1000 }' "$work/times" | median)
  pw=$(awk '{ print $2 * 1000 }' "$work/times" | median)
  oc=$(awk '{ print $3 * 1000 }' "$work/times" | median)
  pc=$(awk '{ print $4 * 1000 }' "$work/times" | median)
  rw=$(awk '$2 > 0 { print $1 / $2 }' "$work/times" | median)
  rc=$(awk '$4 > 0 { print $3 / $4 }' "$work/times" | median)
  local sizes=""
  if [ "$ours_file" != - ]; then
    sizes=" | $(($(stat -c %s "$ours_file") / 1000)) kB / $(($(stat -c %s "$peer_file") / 1000)) kB"
  else
    sizes=" | "
  fi
  printf '| %s | %.0f ms (%.0f ms) | %.0f ms (%.0f ms) | %.2f× | %.2f×%s |\n' \
    "$label" "$ow" "$oc" "$pw" "$pc" "$rw" "$rc" "$sizes"
}

gp() { echo "set samples $1; set terminal $2; set output '$work/$3'"; }

echo "plotwerk-render $("$render" --version | awk '{ print $2 }') against $(gnuplot --version), $pairs pairs each, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| Work | Plotwerk wall (CPU) | gnuplot wall (CPU) | Ratio wall | Ratio CPU | Files (ours / gnuplot) |"
echo "|---|---|---|---|---|---|"
row "full-HD PNG (gnuplot pngcairo)" "$work/p.png" "$work/g.png" -- \
  "$render" --size 1920x1080px -o "$work/p.png" -- \
  gnuplot -e "$(gp 1920 'pngcairo size 1920,1080' g.png)" "$work/plot.gp"
row "150×100 mm SVG (gnuplot svg)" "$work/p.svg" "$work/g.svg" -- \
  "$render" --size 150x100mm -o "$work/p.svg" -- \
  gnuplot -e "$(gp 3000 'svg size 567,378' g.svg)" "$work/plot.gp"
row "150×100 mm PDF (gnuplot pdfcairo)" "$work/p.pdf" "$work/g.pdf" -- \
  "$render" --size 150x100mm -o "$work/p.pdf" -- \
  gnuplot -e "$(gp 3000 'pdfcairo size 15cm,10cm' g.pdf)" "$work/plot.gp"
row "start: --version against gnuplot -e exit" - - -- \
  "$render" --version -- gnuplot -e exit
row "start: a 32×32-pixel plot against gnuplot -e exit" - - -- \
  "$render" --size 32x32px -o "$work/s.png" -- gnuplot -e exit
if [ -x "$floor" ]; then
  row "floor: the toolkit's start, one font, one text, against gnuplot -e exit" - - -- \
    "$floor" -- gnuplot -e exit
fi
