#!/usr/bin/env bash
# Runs a Windows program under Wine in Norvane's own prefix (the test runner's emulator for the Windows build).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_wine_prefix >/dev/null
exec "$WINE_BIN" "$@"
