#!/usr/bin/env bash
# One-stop set-up on Debian 12: installs the Debian packages the build needs
# (only those missing), configures, builds, then runs the demo session or the tests.
#   tools/setup.sh run    build the game and play it (a window when there is a display,
#                         otherwise a new player's journey, headless)
#   tools/setup.sh test   build with AddressSanitizer + UBSan and run every test
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev libsodium-dev nlohmann-json3-dev libcli11-dev libtomlplusplus-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libbullet-dev
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libmpg123-dev libpng-dev libstb-dev fonts-noto-core xvfb xauth lame sox
  libcurl4-openssl-dev python3-aiosmtpd openssl libfribidi-dev
  clang libclang-rt-14-dev
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc)
mode=${1:-run}
case "$mode" in
  run)
    install_missing
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$jobs"
    # With a display the game opens in a window; without one a new player's journey plays
    # headless, its screenshots in a folder of their own and the game's sounds standing in
    # for the phone's music.
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      ./build/app/torvel play
    else
      root=$PWD
      shots=$(mktemp -d)
      (cd "$shots" && TORVEL_MUSIC_FOLDER="$root/content/audio" "$root/build/app/torvel" run \
        "$root/content/scripts/journey.txt" --content "$root/content")
      echo "The journey's screenshots are in $shots"
    fi
    ;;
  test)
    install_missing
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORVEL_SANITIZE=ON >/dev/null
    cmake --build build-asan -j"$jobs"
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
    # The fault suite's fuzzers, a minute each (docs/fault_suite.md has the full run).
    tools/run_fuzzers.sh 60
    ;;
  *)
    echo "usage: tools/setup.sh run|test" >&2
    exit 2
    ;;
esac
