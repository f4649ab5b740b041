#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and undefined-behaviour
# sanitizers and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=ON -DZORV_WERROR=$werror -DZORV_SHARED_LIBS=ON
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# As a login session runs it: one session folder for the whole suite, the caller's or a fresh
# private one. In a fresh one the program's single-instance lock is held here, as a copy of the
# program open in the session holds it, so that no test depends on taking it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  exec 9>"$XDG_RUNTIME_DIR/QO Gas program"
  flock -n 9
fi
cd build/test
ctest --output-on-failure -j "$jobs" --timeout 300
