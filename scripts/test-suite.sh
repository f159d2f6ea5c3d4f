#!/usr/bin/env bash
# The whole test suite, as `make test` runs it, and how long each phase took:
#   Linux build    the plug-in, the tools and the tests, with AddressSanitizer and UBSan
#   Linux tests    CTest on them (pluginval, the LV2 checks and the hosting tests included)
#   arm64 build    the engine and its tests cross-built for 64-bit ARM Linux, and
#   Windows build  the Windows module and test programs, both cross-built while the Linux phases
#                  run, at the lowest priority: they take only the time the Linux phases leave idle
#   arm64 tests    the engine tests and the reference renders under qemu-user, while the Windows
#                  build finishes
#   Windows tests  the checks under Wine, which compare with the Linux programs
# Each phase is also a make target of its own (test-build, test-check, arm64-check-build,
# arm64-check, windows-check-build, windows-check).
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build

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

# Job control puts each background build in a process group of its own, so that a failing phase
# can stop all of it. It stays in this session: the kernel shares the processor between sessions
# first, and the low priority would count only within its own.
background_pids=()
start_background() { # TARGET: make TARGET, its output in build/TARGET.log, its time in build/TARGET.seconds
    rm -f "build/$1.seconds"
    set -m
    nice -n 19 bash -c 'started=$SECONDS; make --no-print-directory "$1" && echo $((SECONDS - started)) >"build/$1.seconds"' \
        _ "$1" >"build/$1.log" 2>&1 &
    background_pids+=($!)
    set +m
}
wait_background() { # NAME PID TARGET
    local started=$SECONDS
    if ! wait "$2"; then
        tail -n 40 "build/$3.log"
        echo "The $1 failed (whole log: build/$3.log)" >&2
        exit 1
    fi
    record "$1" "$(cat "build/$3.seconds")"
    record "  of it waited" $((SECONDS - started))
}

suite_started=$SECONDS
start_background windows-check-build
start_background arm64-check-build
windows_pid=${background_pids[0]} arm64_pid=${background_pids[1]}
trap 'for pid in "${background_pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done' EXIT

run_phase "Linux build" make --no-print-directory test-build
run_phase "Linux tests" make --no-print-directory test-check

wait_background "arm64 build" "$arm64_pid" arm64-check-build
run_phase "arm64 tests" make --no-print-directory arm64-check

wait_background "Windows build" "$windows_pid" windows-check-build
trap - EXIT

run_phase "Windows tests" make --no-print-directory windows-check

record "whole suite" $((SECONDS - suite_started))
echo "Phases (the cross-builds overlap the Linux phases):"
printf '%s\n' "${timings[@]}"
