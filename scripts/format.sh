#!/usr/bin/env bash
# Lays out the C++ lines changed since a base revision (default HEAD: what is not committed
# yet) by .clang-format; code nobody touched keeps its layout. New files count once added
# (`git add -N` is enough). With --check nothing is changed: it shows the layout it would
# give and fails when that differs.
#   bash scripts/format.sh [--check] [base]        e.g. bash scripts/format.sh --check main
set -euo pipefail
cd "$(dirname "$0")/.."
command -v git-clang-format >/dev/null || { echo "needs git-clang-format (Debian: apt-get install clang-format)" >&2; exit 2; }
check=false
if [ "${1:-}" = "--check" ]; then check=true; shift; fi
base=${1:-HEAD}
run=(git clang-format --binary clang-format --extensions h,cpp)
if $check; then
  out=$("${run[@]}" --diff "$base" -- src tools tests bench) || true
  case $out in
    "" | "no modified files to format" | "clang-format did not modify any files") exit 0 ;;
  esac
  printf '%s\n' "$out"
  exit 1
fi
# --force: the formatted text is made from the working tree, so unstaged edits are kept.
"${run[@]}" --force "$base" -- src tools tests bench
