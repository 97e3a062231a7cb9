#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need.
# As root it installs what is missing; otherwise it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libjpeg-dev zlib1g-dev libicu-dev libexif-dev liblcms2-dev
  libwebp-dev libheif-dev libtiff-dev libgif-dev
  nlohmann-json3-dev libeigen3-dev libcgal-dev libpolyclipping-dev
  librsvg2-dev libfreetype-dev libfontconfig-dev
  qt6-base-dev libgl-dev fonts-wqy-microhei fonts-dejavu-core
  gettext qt6-l10n-tools qt6-translations-l10n
  xvfb xauth
  imagemagick hyperfine
  help2man desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them as root with:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
