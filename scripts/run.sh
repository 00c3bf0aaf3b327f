#!/usr/bin/env bash
# Installs what is missing, builds Norvane for Windows and starts it under Wine. Runs until Ctrl+C.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$NORVANE_ROOT"

ensure_packages "${RUN_PACKAGES[@]}"
log "Building Norvane.exe"
cmake --preset windows >/dev/null
cmake --build --preset windows --target Norvane

cleanup() {
    [ -n "${wine_pid:-}" ] && kill "$wine_pid" 2>/dev/null
    stop_wine
    stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
fi
ensure_wine_prefix

run_dir="$NORVANE_BUILD/run"
mkdir -p "$run_dir"
cp build/windows/src/app/Norvane.exe "$run_dir/"
touch "$run_dir/SaveToAppFolder.ini"   # keeps data and settings beside the program
log "Starting Norvane on $DISPLAY"
(cd "$run_dir" && exec "$WINE_BIN" Norvane.exe) &
wine_pid=$!

for _ in $(seq 1 300); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Norvane"' && break
    kill -0 "$wine_pid" 2>/dev/null || { echo "Norvane ended early" >&2; exit 1; }
    sleep 0.1
done
sleep 1   # let the first paint land
mkdir -p "$NORVANE_BUILD/screenshots"
shot="$NORVANE_BUILD/screenshots/run.png"
import -display "$DISPLAY" -window root "$shot"
echo "Norvane is running on $DISPLAY. Screenshot: $shot"
echo "Press Ctrl+C to stop."
wait "$wine_pid"
