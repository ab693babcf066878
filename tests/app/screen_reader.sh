#!/usr/bin/env bash
# Reads the real program through AT-SPI, the way a screen reader does: on a virtual X server with
# a private D-Bus session (the accessibility bus is started from it), the program exports its
# accessibility tree and screen_reader.py checks the roles, names and descriptions in it.
set -euo pipefail
program=${1:?usage: screen_reader.sh <velarix>}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/x_session.sh"
x_session "$program"

work=$(mktemp -d)
bus_pid=
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid")
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$(cat "$work/bus.pid")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

cd "$work"
"$program" >"$work/velarix.log" 2>&1 &
pid=$!
/usr/bin/python3 "$here/screen_reader.py" "$pid"
