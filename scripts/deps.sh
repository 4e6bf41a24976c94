#!/usr/bin/env bash
# Installs the Debian packages torvane needs, only those that are missing.
set -euo pipefail
pkgs=(build-essential cmake pkg-config clang clang-format libsdl2-dev libpugixml-dev libcairo2-dev librsvg2-dev
      nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
      # The window walk and the sound checks: a virtual X server, real input, screenshots, WAV tools.
      xvfb x11-utils xdotool imagemagick sox libx11-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
