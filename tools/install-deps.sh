#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: when everything is present it installs nothing and touches no package lists.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbox2d-dev librecast-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libfreetype-dev fonts-dejavu-core
  libopenal-dev libtweeny-dev libspdlog-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  libharfbuzz-dev fonts-league-spartan fonts-inter
  librsvg2-dev libcairo2-dev
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  # The Debian package: its build (CPack, dpkg-shlibdeps, rasterised icons) and its checks.
  dpkg-dev file librsvg2-bin desktop-file-utils appstream lintian xvfb xauth
  # The game's texts in other languages: catalogues compiled at build, the Chinese face.
  gettext fonts-noto-cjk
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
