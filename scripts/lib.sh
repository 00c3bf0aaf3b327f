# Shared by Norvane's scripts: packages, the Wine prefix and a private X server. Source it; do not run it.

NORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NORVANE_BUILD="$NORVANE_ROOT/build"
WINE_BIN=/usr/lib/wine/wine64
WINESERVER_BIN=/usr/lib/wine/wineserver
export WINEPREFIX="${NORVANE_WINEPREFIX:-$NORVANE_BUILD/wineprefix}"
export WINEDEBUG=-all
# No Mono or Gecko installer prompts: Norvane needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

log() { printf '\n== %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages from the arguments that are not installed yet.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "Installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

RUN_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
              libz-mingw-w64-dev wine64 xvfb xauth x11-utils imagemagick fonts-wqy-microhei googletest)
PACKAGE_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
                  libz-mingw-w64-dev googletest nsis zip)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" unzip g++ clang libclang-rt-14-dev googletest libgtest-dev
               libgmock-dev jq libbenchmark-dev zlib1g-dev libssl-dev nlohmann-json3-dev libcli11-dev)

# Creates the prefix under build/ once: Norvane's tests never depend on the user's own Wine setup.
# A registry value written in the prefix; a prefix still starting up may refuse the first tries.
wine_reg_add() {
    local try
    for try in 1 2 3 4 5; do
        "$WINE_BIN" reg add "$@" >/dev/null 2>&1 && return 0
        sleep 1
    done
    echo "wine reg add $* failed in $WINEPREFIX" >&2
    return 1
}

ensure_wine_prefix() {
    [ -f "$WINEPREFIX/.norvane-ready" ] && return 0
    log "Creating the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE_BIN" wineboot -i >/dev/null 2>&1 || true
    # Wine does not fall back to a CJK font by itself; link the UI fonts to one, as Windows does.
    local face
    for face in "Segoe UI" "Tahoma" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
        wine_reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f
    done
    "$WINESERVER_BIN" -w
    touch "$WINEPREFIX/.norvane-ready"
}

# Starts a private Xvfb (1920x1080x24) and exports DISPLAY; it is stopped when the calling shell exits.
start_xvfb() {
    local number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    NORVANE_XVFB_PID=$!
    local tries=0
    until [ -e "/tmp/.X11-unix/X$number" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$NORVANE_XVFB_PID" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$number"
    echo "Started Xvfb on $DISPLAY"
}

stop_xvfb() {
    if [ -n "${NORVANE_XVFB_PID:-}" ]; then
        kill "$NORVANE_XVFB_PID" 2>/dev/null || true
        wait "$NORVANE_XVFB_PID" 2>/dev/null || true
        NORVANE_XVFB_PID=
    fi
}

stop_wine() {
    "$WINESERVER_BIN" -k >/dev/null 2>&1 || true
}
