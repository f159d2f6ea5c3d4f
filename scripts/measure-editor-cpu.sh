#!/usr/bin/env bash
# What an idle open editor costs in a real LV2 host: jalv (GTK) on a virtual display, with the
# JACK dummy driver running the audio, the plug-in's window open and nobody touching it. Prints the
# CPU of every thread of the host over a quiet spell, in percent of one core.
#
#   scripts/measure-editor-cpu.sh [zoom percent, default 100] [seconds, default 30]
#
# Needs the release build (`make release`) and jalv, jackd and Xvfb (`apt-get install jalv jackd2
# xvfb`). The zoom is given through the user settings of a throw-away home folder, so the real
# settings are not touched. VORL_LV2_DIR names another folder holding the bundle; JALV_ARGS passes
# options to jalv (-g: its own generic controls instead of the editor, for comparison).
set -euo pipefail

zoom=${1:-100}
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
bundle_dir="${VORL_LV2_DIR:-$root/build/release/source/VorlDelay_artefacts/Release/LV2}"
uri=$(cat "$root/build/release/lv2-uri")

for program in jalv.gtk3 jackd Xvfb; do
    command -v "$program" >/dev/null || { echo "missing: $program" >&2; exit 1; }
done
[[ -d "$bundle_dir" ]] || { echo "no LV2 bundle in $bundle_dir: run make release" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
mkdir -p "$HOME/.config/VorlDelay"
printf '{"editorZoom": %d}\n' "$zoom" >"$HOME/.config/VorlDelay/settings.json"

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 2560x1600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
# One name for every run: JACK keeps a small registry of server names in shared memory.
export JACK_DEFAULT_SERVER="vorl-measure"
jackd --no-realtime -d dummy -r 48000 -p 256 >"$work/jack.log" 2>&1 &
pids+=($!)
sleep 2

LV2_PATH="$bundle_dir" jalv.gtk3 ${JALV_ARGS:-} "$uri" >"$work/jalv.log" 2>&1 &
host=$!
pids+=("$host")
# Let the window open and settle before measuring.
sleep 8
kill -0 "$host" 2>/dev/null || { cat "$work/jalv.log" >&2; exit 1; }

ticks_per_second=$(getconf CLK_TCK)
declare -A before names
sample() {
    for task in /proc/"$host"/task/*; do
        local id=${task##*/}
        local stat
        stat=$(cat "$task/stat" 2>/dev/null) || continue
        # Fields after the name (which may hold spaces): utime is the 12th, stime the 13th.
        local rest=${stat##*) }
        read -r -a fields <<<"$rest"
        echo "$id $((fields[11] + fields[12])) $(cat "$task/comm" 2>/dev/null)"
    done
}
while read -r id ticks name; do before[$id]=$ticks; names[$id]=$name; done < <(sample)
sleep "$seconds"
total=0
echo "zoom ${zoom}%, ${seconds} s, jalv threads (percent of one core):"
while read -r id ticks name; do
    used=$((ticks - ${before[$id]:-0}))
    total=$((total + used))
    awk -v u="$used" -v s="$seconds" -v t="$ticks_per_second" -v n="$name" -v i="$id" \
        'BEGIN { if (u > 0) printf "  %-16s %7s %6.2f %%\n", n, i, 100 * u / (s * t) }'
done < <(sample)
awk -v u="$total" -v s="$seconds" -v t="$ticks_per_second" \
    'BEGIN { printf "  whole host       %6.2f %%\n", 100 * u / (s * t) }'
