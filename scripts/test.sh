#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: native unit tests, a short fuzz run, the release
# packaging, and under Wine the same unit tests, the platform tests, the end-to-end tests and the installer test.
# Exits non-zero on any failure.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$NORVANE_ROOT"

ensure_packages "${TEST_PACKAGES[@]}" || exit 1

declare -a summary=()
failed=0
record() {  # name, status
    if [ "$2" -eq 0 ]; then summary+=("PASSED  $1"); else summary+=("FAILED  $1"); failed=1; fi
}
# Runs a build stage; a stage that fails to build skips its tests but not the others.
stage() {
    local name=$1
    shift
    log "$name"
    "$@"
    local status=$?
    record "$name" $status
    return $status
}

if stage "Native build" bash -c 'cmake --preset native >/dev/null && cmake --build --preset native'; then
    stage "Native unit tests" ctest --preset native --output-on-failure
fi

if stage "Fuzz build (clang, libFuzzer)" bash -c 'cmake --preset fuzz >/dev/null && cmake --build --preset fuzz'; then
    stage "Fuzz run" ctest --preset fuzz --output-on-failure
fi

if stage "Windows build (MinGW-w64)" \
    bash -c 'cmake --preset windows -DNORVANE_TESTS=ON >/dev/null && cmake --build --preset windows'; then
    # The release from the build just made; the installer test under Wine below installs it.
    stage "Release packaging" bash scripts/package.sh
    trap 'stop_wine; stop_xvfb' EXIT
    if start_xvfb && ensure_wine_prefix; then
        rm -rf "$NORVANE_BUILD/screenshots" "$NORVANE_BUILD/figures.txt"
        mkdir -p "$NORVANE_BUILD/screenshots"
        stage "Tests under Wine (unit, platform, command line, end-to-end, installer)" ctest --preset windows --output-on-failure
        if [ -x build/native/src/cli/norvane-cli ]; then
            stage "Files across the native and Windows builds" bash tests/cli/cross_build_test.sh \
                build/native/src/cli/norvane-cli scripts/wine-run.sh build/windows/src/cli/norvane-cli.exe
        fi
        echo "Screenshots: $NORVANE_BUILD/screenshots"
    else
        record "Wine and Xvfb set-up" 1
    fi
fi

if [ -x build/native/bench/norvane_bench ]; then
    # Figures only: a benchmark never fails the run unless it crashes.
    stage "Benchmarks (figures)" bash -c 'build/native/bench/norvane_bench --benchmark_min_time=0.05 --benchmark_color=false &&
        build/native/bench/norvane_store_bench --benchmark_color=false'
fi

if [ -s "$NORVANE_BUILD/figures.txt" ]; then
    log "Figures measured end to end under Wine"
    cat "$NORVANE_BUILD/figures.txt"
fi

log "Summary"
printf '%s\n' "${summary[@]}"
exit $failed
