#!/usr/bin/env bash
# The whole test suite, as `make test` runs it, and how long each phase took:
#   Linux build    the plug-in, the tools and the tests, with AddressSanitizer and UBSan
#   Linux tests    CTest on them (pluginval, the LV2 checks and the hosting tests included)
#   Windows build  the Windows module and test programs, cross-built while the two phases above
#                  run, at the lowest priority: it takes only the time the Linux phases leave idle
#   Windows tests  the checks under Wine, which compare with the Linux programs
# Each phase is also a make target of its own (test-build, test-check, windows-check-build,
# windows-check).
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
windows_log=build/windows-check-build.log
windows_time=build/windows-check-build.seconds
rm -f "$windows_time"

timings=()
record() { # NAME SECONDS
    timings+=("$(printf '  %-15s %5d s' "$1" "$2")")
}
run_phase() { # NAME COMMAND...
    local name=$1 started=$SECONDS
    shift
    "$@"
    record "$name" $((SECONDS - started))
}

suite_started=$SECONDS
# Job control puts the background build in a process group of its own, so that a failing Linux
# phase can stop all of it. It stays in this session: the kernel shares the processor between
# sessions first, and the low priority would count only within its own.
set -m
nice -n 19 bash -c 'started=$SECONDS; make --no-print-directory windows-check-build && echo $((SECONDS - started)) >"$1"' \
    _ "$windows_time" >"$windows_log" 2>&1 &
windows_pid=$!
set +m
trap 'kill -- -$windows_pid 2>/dev/null || true' EXIT

run_phase "Linux build" make --no-print-directory test-build
run_phase "Linux tests" make --no-print-directory test-check

waiting_started=$SECONDS
if ! wait "$windows_pid"; then
    tail -n 40 "$windows_log"
    echo "The Windows build failed (whole log: $windows_log)" >&2
    exit 1
fi
trap - EXIT
record "Windows build" "$(cat "$windows_time")"
record "  of it waited" $((SECONDS - waiting_started))

run_phase "Windows tests" make --no-print-directory windows-check

record "whole suite" $((SECONDS - suite_started))
echo "Phases (the Windows build overlaps the Linux phases):"
printf '%s\n' "${timings[@]}"
