#!/usr/bin/env bash
# Checks the Debian package in BUILD (made by `make package`) as a player's machine would meet it:
# the desktop entry, metainfo and package pass their validators, then the package is installed,
# the installed game plays 30 frames headless and draws its first screen from the installed data
# (the picture is kept as BUILD/installed-first-screen.png), and it is removed again, with anything
# its installation pulled in. The machine is left as it was found, on failure too.
# Usage: tools/package-check.sh BUILD
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
debs=("$build"/throng_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "package-check: expected one throng_*.deb in $build (make package), found ${#debs[@]}" >&2
  exit 1
fi
deb=${debs[0]}
metainfo="$build/packaging/org.throng.Throng.metainfo.xml"

played() {  # what the game said, only when it failed
  "$@" >"$work/game.out" 2>&1 || {
    cat "$work/game.out" >&2
    echo "package-check: the installed game failed: $*" >&2
    exit 1
  }
}
read_installed_data() {
  grep -q "data files installed: /usr/share/games/throng" "$1" || {
    echo "package-check: the installed game did not read the installed data ($1):" >&2
    grep "data files" "$1" >&2 || true
    exit 1
  }
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

echo "package-check: validating $(basename "$deb")"
desktop-file-validate "$source_dir/packaging/org.throng.Throng.desktop"
appstreamcli validate --no-net "$metainfo"
# The metainfo's screenshots are the project's own pictures under docs/.
for picture in $(grep -o '/docs/[^<]*' "$metainfo"); do
  [ -f "$source_dir$picture" ] || { echo "package-check: the metainfo names $picture, which docs/ lacks" >&2; exit 1; }
done
lintian --fail-on error "$deb"
# A build without rsvg-convert ships the drawing alone, and menus that take no SVG show no icon.
contents=$(dpkg-deb -c "$deb")
for icon in scalable/apps/org.throng.Throng.svg 48x48/apps/org.throng.Throng.png; do
  grep -q "/usr/share/icons/hicolor/$icon\$" <<<"$contents" || {
    echo "package-check: the package lacks the icon $icon" >&2
    exit 1
  }
done

# One installation at a time on a shared machine; an installed throng may be someone's own.
exec 9>/tmp/throng-package-check.lock
flock 9
if dpkg-query -W -f='${Status}' throng 2>/dev/null | grep -q "install ok installed"; then
  echo "package-check: a throng package is installed already; remove it first (apt-get purge throng)" >&2
  exit 1
fi

work=$(mktemp -d)
installed_before="$work/before"
dpkg-query -W -f='${Package}\n' | sort >"$installed_before"
cleanup() {
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 purge -y -q throng >/dev/null 2>&1 || true
  # What this installation pulled in goes too (others may install packages meanwhile: only those it
  # set up count); what was there before stays.
  mapfile -t extra < <(sed -n 's/^Setting up \([^: ]*\).*/\1/p' "$work/install.log" 2>/dev/null | grep -vx throng |
    sort -u | comm -23 - "$installed_before")
  if [ ${#extra[@]} -gt 0 ]; then "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 purge -y -q "${extra[@]}" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 130" INT TERM HUP  # so that an interrupted check removes the package too

"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -q "$deb" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  exit 1
}

# The game falls back on the source tree it was built from; its log says which folder it read.
cd "$work"
played /usr/games/throng --headless --frames 30 --seed 1 --data-dir "$work/headless"
read_installed_data "$work/headless/throng.log"

# Started by name, as the desktop entry starts it, in an X server of its own.
played env ALSOFT_DRIVERS=null PATH="/usr/games:$PATH" xvfb-run -a -s "-screen 0 1024x1024x24" \
  throng --mute --frames 30 --seed 1 --data-dir "$work/window" --screenshot "$work/first-screen.png"
read_installed_data "$work/window/throng.log"
cp "$work/first-screen.png" "$build/installed-first-screen.png"
echo "package-check: installed, played and removed; first screen in $build/installed-first-screen.png"
