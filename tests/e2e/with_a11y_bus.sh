#!/usr/bin/env bash
# Runs a command with a session bus and an accessibility bus of its own, and Qt's
# accessibility bridge on, so that Qt sends its accessibility events as it does to a
# screen reader: with_a11y_bus.sh command args...
if [[ -z "${TREMIK_IN_SESSION:-}" ]]; then
    # Private folders, so that the buses write nothing into the home folder.
    run=$(mktemp -d)
    trap 'rm -rf "$run"' EXIT
    mkdir -m 700 "$run/runtime"
    mkdir "$run/config"
    export XDG_RUNTIME_DIR=$run/runtime XDG_CONFIG_HOME=$run/config TREMIK_IN_SESSION=1
    dbus-run-session -- bash "$0" "$@"
    exit
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null' EXIT
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
