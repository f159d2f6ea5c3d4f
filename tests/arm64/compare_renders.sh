#!/usr/bin/env bash
# The reference renders of the arm64 engine: the plug-in build's tool writes the factory presets'
# engine settings, the arm64 program renders every case in two processes (one per core of the
# build machine, each under the emulator) and the tool compares their excerpts with the stored
# renders.
#   compare_renders.sh WORK_DIR TOOL -- RENDER_COMMAND...
set -euo pipefail
work=$1 tool=$2
shift 3
mkdir -p "$work/home"
# The plug-in reads and writes the user's settings: a home of its own, as the test programs have.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"

"$tool" settings "$work/settings.txt"
"$@" "$work/settings.txt" "$work/part0" 0 2 &
first=$!
"$@" "$work/settings.txt" "$work/part1" 1 2
wait "$first"
"$tool" compare "$work/part0" "$work/part1"
