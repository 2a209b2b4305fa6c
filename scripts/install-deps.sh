#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test.
# Safe to run again: it only calls apt-get when a package is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6test6 libgl-dev
  libsqlite3-dev libicu-dev
  libzip-dev zlib1g-dev
  libcurl4-openssl-dev libssl-dev openssl
  libxml2-dev libxml2-utils libpcre2-dev libxlsxwriter-dev
  firebird-dev firebird3.0-server-core firebird3.0-utils
  qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  p7zip-full unzip poppler-utils python3-openpyxl sqlite3
  python3-pyftpdlib python3-openssl
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
