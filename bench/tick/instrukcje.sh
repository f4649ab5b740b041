#!/bin/bash
# Instructions of one 20 ms tick of the whole offline program, per page: zorv_bench_tick under
# callgrind, counting only its warm loop of each page. Unlike the timings, the figure does not
# move with the machine's load, so two builds compare on a busy machine too.
#
#     bench/tick/instrukcje.sh [build dir, default build/rel] [ticks, default 200]
set -euo pipefail
build=$(realpath "${1:-build/rel}")
ticks=${2:-200}
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build/bench/tick" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
    --callgrind-out-file="$out/cg" ./zorv_bench_tick --ticks "$ticks" >"$out/stdout" 2>"$out/stderr") ||
    { cat "$out/stderr" >&2; exit 1; }
per_page=$ticks
for f in "$out"/cg.*; do
    page=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
    [ -n "$page" ] || continue
    total=$(sed -n 's/^summary: //p;s/^totals: //p' "$f" | head -1)
    name=$(grep "^$page " "$out/stdout" | awk '{print $3, $4}' | sed 's/ [0-9.]*$//')
    printf '%-8s %-20s %10.0f instructions a tick\n' "$page" "$name" "$(echo "$total / $per_page" | bc -l)"
done | sort -V
