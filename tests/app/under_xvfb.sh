#!/usr/bin/env bash
# Runs a program on a virtual X server with a window manager (openbox) and the xcb platform.
# Usage: under_xvfb.sh <program> [arguments...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/x_session.sh"
x_session "$@"
"$@"
