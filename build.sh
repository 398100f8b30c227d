#!/usr/bin/env bash
# Skillet Binder: install what is missing, build, then run the program or the tests.
#   bash build.sh run    build and start the program (in build/bin, its own folder)
#   bash build.sh test   build and run every test
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-run}"

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-image-formats-plugins
          libsqlite3-dev libexpat1-dev libopenjp2-7-dev libgtest-dev
          xvfb xauth fonts-comic-neue
          openbox xdotool x11-utils imagemagick sqlite3 poppler-utils python3)
# The sanitizer build and the fuzz targets of .ci/run need clang.
[ "${SB_CLANG:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev)
# Its run of the suite in German needs the locale data and the C library's
# German messages (libc-l10n, only recommended by locales, which is installed
# without its recommendations here).
[ "${SB_LOCALES:-0}" = 1 ] && packages+=(locales libc-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

case "$mode" in
  run)
    cd build/bin
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      exec xvfb-run -a -s "-screen 0 1280x1024x24" ./SkilletBinder
    fi
    exec ./SkilletBinder
    ;;
  test)
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: bash build.sh run|test" >&2
    exit 2
    ;;
esac
