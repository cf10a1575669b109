#!/usr/bin/env bash
# The Debian package end to end, as root: builds it from a copy of the checkout
# (Unix Makefiles; nocheck, as the suite has already run twice), checks it with lintian,
# desktop-file-validate and appstreamcli, installs it, plays it as a new user and once as
# root under Xvfb, purges it, and checks that nothing it installed is left.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIPPED: the package stage installs packages and adds a user; run it as root" >&2
    exit 0
fi
root=$PWD
work=$(mktemp -d)
player=tremik-player-$$
cleanup() {
    if dpkg-query -W -f='${Status}' tremik 2>/dev/null | grep -q installed; then
        apt-get purge -y -qq tremik >/dev/null 2>&1 || true
    fi
    if id "$player" >/dev/null 2>&1; then
        userdel --remove "$player" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package (${SECONDS} s into the package stage)"
mkdir "$work/tremik"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./debian/build \
    --exclude=./debian/tremik --exclude=./debian/.debhelper -cf - . | tar -C "$work/tremik" -xf -
# The suite has run twice before this stage, so the package build neither builds nor runs it.
if ! (cd "$work/tremik" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -j"$(nproc)") \
    >"$work/build.log" 2>&1; then
    tail -n 150 "$work/build.log"
    exit 1
fi
debs=("$work"/tremik_*.deb)
deb=${debs[0]}

echo "== lintian, desktop-file-validate, appstreamcli (${SECONDS} s into the package stage)"
lintian --fail-on error,warning --display-info "$work"/tremik_*.changes
contents=$work/contents
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/tremik.desktop"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
# The help pages ship beside the game, the translated ones with the English.
for page in rules halvek rules.de halvek.de rules.fr halvek.fr; do
    if [[ ! -f "$contents/usr/lib/tremik/$page.txt" ]]; then
        echo "The package lacks the help page $page.txt" >&2
        exit 1
    fi
done

echo "== installing $(basename "$deb") (${SECONDS} s into the package stage)"
(cd "$work" && apt-get install -y -qq "./$(basename "$deb")" >/dev/null)
dpkg-query -L tremik >"$work/installed.list"

echo "== playing the installed game as a new user (${SECONDS} s into the package stage)"
useradd --create-home --shell /bin/bash "$player"
play=$work/play
mkdir "$play"
cp tests/e2e/lib.sh tests/e2e/with_xvfb.sh scripts/package-play.sh "$play"/
chmod 755 "$work" "$play"
chmod 644 "$play"/*
# A login shell: the player's own HOME and PATH (with /usr/games), nothing of ours.
runuser -l "$player" -c "bash $play/with_xvfb.sh bash $play/package-play.sh"

echo "== playing the installed game as root (${SECONDS} s into the package stage)"
# Root may write into /usr/lib/tremik; the game must not.
cp tests/e2e/installed_run.sh tests/e2e/package_as_root.sh "$play"/
bash "$play/with_xvfb.sh" bash "$play/package_as_root.sh" "$work/installed.list"

echo "== purging (${SECONDS} s into the package stage)"
apt-get purge -y -qq tremik >/dev/null
left=()
while read -r path; do
    [[ "$path" == /. ]] && continue
    [[ -e "$path" || -L "$path" ]] || continue
    # A folder that another package also owns stays, as it should.
    if [[ -d "$path" && ! -L "$path" ]] && dpkg-query -S "$path" >/dev/null 2>&1; then
        continue
    fi
    left+=("$path")
done <"$work/installed.list"
if ((${#left[@]} > 0)); then
    echo "Left behind after the purge: ${left[*]}" >&2
    exit 1
fi
echo "ok: nothing the package installed is left (${SECONDS} s)"
