#!/usr/bin/env bash
# The Debian packages that building, running and testing need; installs whichever are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-multimedia-dev libxcb1-dev libxcb-xkb-dev
  # the tests hand windows the window system's events through Qt's platform interface
  qt6-base-private-dev
  libzip-dev zip unzip
  libcurl4-openssl-dev
  libcminpack-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox xdotool x11-utils libxtst-dev
  qt6-translations-l10n
  # the locales of technicians' desktops (a decimal comma, no 12-hour mark), which tests set
  locales-all
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
