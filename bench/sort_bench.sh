#!/bin/bash
# Times knfsort against the system's line sort on the same bytes, and
# measures knfsort's peak memory. Run by hand (not by ctest):
#
#   bench/sort_bench.sh [BUILD_BIN] [SIZES_IN_MB...]
#
# BUILD_BIN defaults to build/bin; sizes default to 1 20 200. Inputs are
# generated once (bench/make_sort_input.py) into $SORT_BENCH_DIR (default
# /tmp/knfsort-bench) and copied for every run; run files and temporary
# files of both sorts go to that same directory.
#   (a) knfsort with its default 32,767-byte buffer
#       vs  LC_ALL=C sort -S 32K --parallel=1
#   (b) knfsort with KNFSORT_BUFFER large enough for the whole file
#       vs  LC_ALL=C sort --parallel=1
# The ratio is knfsort's time over the other's: below 1 is faster. Both
# results are compared byte for byte (the generated lines are plain ASCII,
# where the two orders agree, CR LF included).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 20 200)
work=${SORT_BENCH_DIR:-/tmp/knfsort-bench}
mkdir -p "$work"
cd "$work"
: > no-keys
export TMPDIR=$work

# timed COMMAND...: runs it under /usr/bin/time; sets seconds (elapsed),
# cpu (user + system) and peak_kb (largest resident set).
timed() {
  /usr/bin/time -f '%e %U %S %M' -o time.out "$@"
  read -r seconds user system peak_kb < time.out
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
}

ratio() { awk -v k="$1" -v g="$2" 'BEGIN { if (g > 0) printf "%.2f", k / g; else print "-" }'; }

echo "elapsed and CPU (user + system) seconds; ratio = knfsort / other (below 1: knfsort faster)"
printf '%-6s %-2s %9s %9s %6s %9s %9s %6s %10s %s\n' size "" knf-wall gnu-wall ratio knf-cpu gnu-cpu ratio knf-peak same
for mb in "${sizes[@]}"; do
  input=input-$mb.txt
  [ -f "$input" ] || python3 "$here/make_sort_input.py" $((mb * 1000 * 1000)) "$input"
  bytes=$(stat -c %s "$input")
  lines=$(wc -l < "$input")
  for case in a b; do
    cp "$input" K.TXT
    cp "$input" G.TXT
    sync
    if [ $case = a ]; then
      timed env -u KNFSORT_BUFFER KINFOLIO_KEYS=no-keys KINFOLIO_SCREEN=/dev/null "$bin/knfsort" K.TXT
    else
      buffer=$((bytes + lines * 8 + 1000000))
      timed env KNFSORT_BUFFER=$buffer KINFOLIO_KEYS=no-keys KINFOLIO_SCREEN=/dev/null "$bin/knfsort" K.TXT
    fi
    k_seconds=$seconds k_cpu=$cpu k_peak=$peak_kb
    if [ $case = a ]; then
      timed env LC_ALL=C sort -S 32K --parallel=1 -o G.TXT G.TXT
    else
      timed env LC_ALL=C sort --parallel=1 -o G.TXT G.TXT
    fi
    same=no
    cmp -s K.TXT G.TXT && same=yes
    printf '%-6s %-2s %9s %9s %6s %9s %9s %6s %7s KB %s\n' "${mb}MB" $case "$k_seconds" "$seconds" \
      "$(ratio "$k_seconds" "$seconds")" "$k_cpu" "$cpu" "$(ratio "$k_cpu" "$cpu")" "$k_peak" $same
  done
  rm -f K.TXT G.TXT
done
