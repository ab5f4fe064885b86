#!/usr/bin/env bash
# Installs what building and testing Zorblet needs on Debian 12, if it is missing.
set -euo pipefail
packages=(build-essential clang cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libbox2d-dev
          libsqlite3-dev libcpp-httplib-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core xvfb xauth xdotool x11-utils openbox
          dpkg-dev file appstream desktop-file-utils lintian man-db
          libcli11-dev libtomlplusplus-dev nlohmann-json3-dev libpng-dev libfontconfig-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
