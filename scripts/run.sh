#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulated controller, and starts the
# program with this script's arguments (e.g. --port <device>).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_BUILD_TESTS=OFF
cmake --build build/run --target qogashalvora zorvsim
exec build/run/src/app/qogashalvora "$@"
