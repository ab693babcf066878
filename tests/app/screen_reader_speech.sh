#!/usr/bin/env bash
# What a blind engineer hears: the real program read by the screen reader Orca, on a virtual X
# server with a window manager and a private D-Bus session (the accessibility bus starts from
# it). Orca runs without speech (-d speech) and writes each utterance to its debug log, which
# screen_reader_speech.py reads while it types into the program. Nothing waits for a fixed time:
# every step waits, with a generous bound, for Orca to say what it must.
set -euo pipefail
program=$(realpath "${1:?usage: screen_reader_speech.sh <velarix>}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/x_session.sh"
x_session "$program"

work=$(mktemp -d)
bus_pid=
cleanup() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Orca's settings and the program's files in a home of their own; German speech, decimal comma.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset LC_ALL LC_NUMERIC LC_MESSAGES

DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid")
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$(cat "$work/bus.pid")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

cd "$work"
# (env: the shell itself needs no German, which need not be installed.)
env LANG=de_DE.UTF-8 LANGUAGE=de /usr/bin/python3 "$here/screen_reader_speech.py" "$program" "$work"
