#!/usr/bin/env bash
# Installed with cmake --install, started through bin/tremik: the game finds its folder
# behind the link, knows it is an installed copy by its marker, and writes nothing into
# it, even when it may (as root): the saved game goes to the data folder.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed_run.sh"
build=$1
prefix=$(mktemp -d)
data=$(mktemp -d)
remove_folders() { rm -rf "$prefix" "$data"; }
cleanup=remove_folders
trap remove_folders EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
check "bin/tremik is a link into lib/tremik" [ "$(readlink -f "$prefix/bin/tremik")" = "$prefix/lib/tremik/tremik" ]
check "the desktop entry and the icon are installed" \
    [ -f "$prefix/share/applications/tremik.desktop" -a -f "$prefix/share/icons/hicolor/32x32/apps/tremik.png" ]
check "the installed copy carries its marker" [ -f "$prefix/lib/tremik/installed-copy.txt" ]
pages=0
for page in rules halvek rules.de halvek.de rules.fr halvek.fr; do
    [ -f "$prefix/lib/tremik/$page.txt" ] && pages=$((pages + 1))
done
check "the help pages are installed, in English, German and French" [ "$pages" = 6 ]

export XDG_DATA_HOME=$data XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$data}
installed_run "$prefix/lib/tremik" "$prefix/bin/tremik" "$data/tremik"
check "and not beside the link" [ ! -e "$prefix/bin/tremik.ini" ]
finish
