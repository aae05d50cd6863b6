#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need.
# Idempotent: prints nothing and installs nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache gfortran
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5opengl5-dev
  qtdeclarative5-dev qml-module-qtquick2
  libqwt-qt5-dev libqwtplot3d-qt5-dev
  libdsfmt-dev libsparskit-dev liblapack-dev libblas-dev libgl2ps-dev zlib1g-dev
  libglu1-mesa-dev libxcb1-dev
  xvfb xauth openssl fonts-dejavu-core
  openmpi-bin
  # Port labels ask for "Lucida Grande": the same substitute font on every machine.
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
