#!/usr/bin/env bash
# Installs what the game needs from Debian's packages; with --test, also what the
# tests, the fuzzer, the benchmarks and the Debian package's build and checks need.
# Run as root on Debian 12.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libsdl2-dev
    fonts-dejavu-core
    xdg-utils
)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(
        xvfb xauth xdotool x11-utils x11-xserver-utils
        clang libclang-rt-14-dev
        imagemagick time procps
        build-essential debhelper lintian desktop-file-utils appstream
        at-spi2-core python3-pyatspi dbus libglib2.0-bin orca openbox
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
    echo "These Debian packages are missing; install them as root: ${missing[*]}" >&2
    exit 1
fi
# Playing takes only what the packages depend on: their recommended extras (a desktop
# theme, systemd and the like) would add half as much again to fetch on a fresh machine,
# and a desktop has them already. The tests take the recommended packages too.
extras=(--no-install-recommends)
[[ "${1:-}" == "--test" ]] && extras=()
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${extras[@]}" "${missing[@]}" >/dev/null
