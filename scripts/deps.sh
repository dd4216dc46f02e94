#!/bin/sh
# Installs what Tessaro needs to build, run and test on Debian 12.
# "deps.sh run" adds what only the first start needs (npm fetches the word
# frequencies of the autofill's scores).
set -e
PACKAGES="build-essential cmake ninja-build ccache pkg-config \
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev \
  qt6-charts-dev qt6-svg-dev qt6-translations-l10n \
  libhunspell-dev hunspell-it libmythes-dev mythes-it zlib1g-dev \
  witalian parolottero-data-it fonts-dejavu-core fonts-liberation2 \
  xvfb xauth imagemagick poppler-utils libbenchmark-dev \
  desktop-file-utils appstream \
  libqt6sql6-psql postgresql libsecret-1-dev \
  chromium chromium-driver python3"
# An npm that is already there (Node.js from another source ships its own)
# is used as it is; Debian's npm would conflict with it.
if [ "$1" = "run" ] && ! command -v npm >/dev/null 2>&1; then PACKAGES="$PACKAGES npm"; fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
