#!/usr/bin/env bash
# The installed Debian package run once as root, who could write into /usr/lib/tremik:
# New Game, Save, Load and Help > Rules with rules.txt hidden write nothing there. Then
# /usr/lib/tremik holds exactly the files the package installed, and the saved game is in
# root's data folder. Run by scripts/test-package.sh under Xvfb, with the list of the
# package's files: package_as_root.sh INSTALLED_LIST
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed_run.sh"
installed_list=$1
[[ $(id -u) -eq 0 ]] || { echo "run this as root"; exit 1; }

# A home of its own, so a saved game of the machine's root is never touched; the data
# folder is then the default one below it.
home=$(mktemp -d)
remove_home() { rm -rf "$home"; }
cleanup=remove_home
export HOME=$home XDG_RUNTIME_DIR=$home
unset XDG_DATA_HOME
installed_run /usr/lib/tremik /usr/games/tremik "$home/.local/share/tremik"

check "/usr/lib/tremik holds exactly the files the package installed" \
    [ "$(find /usr/lib/tremik | sort)" = "$(grep -E '^/usr/lib/tremik(/|$)' "$installed_list" | sort)" ]
finish
