#!/usr/bin/env bash
# Takes the demo window's twelve pictures again from the real Norvane.exe under Wine and writes them, compressed, to
# src/app/help/demo/ (single-1..9.png, multiple-1..3.png). Run it when the interface changes, then rebuild.
set -euo pipefail
# The pictures are taken at 96 DPI, in a prefix of their own so that no other run shares its desktop.
export NORVANE_WINEPREFIX="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wineprefix-demo-pictures"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$NORVANE_ROOT"

ensure_packages "${TEST_PACKAGES[@]}"
log "Building Norvane.exe and the end-to-end runner"
cmake --preset windows -DNORVANE_TESTS=ON >/dev/null
cmake --build build/windows --target Norvane norvane_app_e2e_tests

raw="$NORVANE_BUILD/demo-pictures"
rm -rf "$raw"
mkdir -p "$raw"
trap 'stop_wine; stop_xvfb' EXIT
start_xvfb
ensure_wine_prefix
# Xvfb has no window manager: Wine draws the windows' title bars itself, so that the program's shows.
wine_reg_add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f
log "Taking the pictures"
NORVANE_EXE="Z:$NORVANE_ROOT/build/windows/src/app/Norvane.exe" NORVANE_DEMO_PICTURES="Z:$raw" \
    tests/e2e/run_at_dpi.sh 96 "$NORVANE_WINEPREFIX" \
    build/windows/tests/e2e/norvane_app_e2e_tests.exe --gtest_filter='NorvaneDemoPictures.*' --gtest_brief=1

out="$NORVANE_ROOT/src/app/help/demo"
mkdir -p "$out"
log "Compressing into $out"
# 128 colours without dithering keep the interface's flat areas flat and the texts sharp, and the files small.
for name in single-1 single-2 single-3 single-4 single-5 single-6 single-7 single-8 single-9 \
    multiple-1 multiple-2 multiple-3; do
    [ -f "$raw/$name.png" ] || { echo "missing picture $name" >&2; exit 1; }
    convert "$raw/$name.png" -strip +dither -colors 128 -define png:compression-level=9 "PNG8:$out/$name.png"
done
du -ch "$out"/*.png | tail -n 1
