#!/usr/bin/env bash
# Runs a Windows test program under Wine in a prefix of its own whose LogPixels is the given density: Norvane starts
# at that density, and no other test run shares the prefix's wineserver and desktop process.
# Usage: run_at_dpi.sh <dpi> <prefix folder> <program.exe> [arguments...]
set -euo pipefail
trap 'echo "run_at_dpi.sh: line $LINENO failed" >&2' ERR
dpi="$1"
export NORVANE_WINEPREFIX="$2"
shift 2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
ensure_wine_prefix >/dev/null
# Wine reads LogPixels when its processes start; a stopped server makes sure none runs with the old value. Only
# these tests use this prefix, so whatever still runs in it after a minute is left over from an aborted run.
wine_reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
timeout 60 "$WINESERVER_BIN" -w || "$WINESERVER_BIN" -k
export NORVANE_EXPECT_DPI="$dpi"
exec "$WINE_BIN" "$@"
