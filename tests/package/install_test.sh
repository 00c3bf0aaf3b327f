#!/usr/bin/env bash
# The release under Wine, as a user meets it: the silent installer puts the program, its Start menu entry, its
# uninstall entry and (asked to) its run entry in place for the user (asked to: processes under Wine run elevated,
# which would choose a per-machine install); the installed Norvane plays F1 into a target program and a second
# silent install closes it before replacing it; the silent uninstaller removes all of that and leaves the library
# and the settings byte for byte as they were; the portable zip, unpacked, keeps its data beside itself.
# Runs in a Wine prefix of its own. Exits 77 (skipped) when there is no release: bash scripts/package.sh makes it.
# Usage: install_test.sh <dist folder> <version> <norvane_app_e2e_tests.exe>
set -uo pipefail
dist="$1"
version="$2"
e2e_tests="$3"
export NORVANE_WINEPREFIX="${NORVANE_PACKAGE_WINEPREFIX:-$(cd "$(dirname "$0")/../.." && pwd)/build/wineprefix-package}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

setup="$dist/Norvane-$version-setup.exe"
portable_zip="$dist/Norvane-$version-portable.zip"
if [ ! -f "$setup" ] || [ ! -f "$portable_zip" ]; then
    echo "No release $version in $dist: run bash scripts/package.sh first."
    exit 77
fi

failures=0
check() {  # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok      $what"
    else
        echo "FAILED  $what"
        failures=$((failures + 1))
    fi
}
wine() { "$WINE_BIN" "$@"; }
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_path() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
folder_of() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
# A registry value's data as reg query prints it, or nothing.
reg_value() {  # key, value name
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
has_key() { wine reg query "$1" >/dev/null 2>&1; }
# Every file's path and contents under a folder, as one digest.
tree_digest() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum); }
wait_for_prefix() { timeout 120 "$WINESERVER_BIN" -w; }

ensure_wine_prefix
# Only this test uses the prefix: a server still running in it belongs to an aborted run, maybe on another X server.
timeout 60 "$WINESERVER_BIN" -w || "$WINESERVER_BIN" -k
# Wine links the documents and other shell folders to the Unix home: this test's must stay inside its prefix.
users_root="$WINEPREFIX/drive_c/users"
for link in "$users_root"/*/{Desktop,Documents,Downloads,Music,Pictures,Videos}; do
    if [ -L "$link" ]; then
        rm "$link"
        mkdir -p "$link"
    fi
done

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Norvane'
install_dir_w="$(folder_of LOCALAPPDATA)\\Programs\\Norvane"
install_dir=$(unix_path "$install_dir_w")
installed_exe_w="$install_dir_w\\Norvane.exe"
start_menu_link="$(unix_path "$(folder_of APPDATA)")/Microsoft/Windows/Start Menu/Programs/Norvane.lnk"
library=$(unix_path "$(folder_of USERPROFILE)\\Documents\\Norvane")
settings=$(unix_path "$(folder_of APPDATA)\\Norvane")
[ -n "$install_dir" ] && [ -n "$library" ] && [ -n "$settings" ] || { echo "cannot resolve the prefix's folders"; exit 1; }

# What an earlier, aborted run may have left.
rm -rf "$install_dir" "$library" "$settings" "$start_menu_link" "$WINEPREFIX/drive_c/Program Files/Norvane"
wine reg delete "HKCU\\$uninstall_key" /f >/dev/null 2>&1 || true
wine reg delete "HKLM\\$uninstall_key" /f >/dev/null 2>&1 || true
wine reg delete "$run_key" /v Norvane /f >/dev/null 2>&1 || true

log "Silent install of $(basename "$setup")"
status=0
wine "$setup" /S /CurrentUser /StartWithWindows || status=$?
check "the installer ends with status 0" [ $status -eq 0 ]
check "Norvane.exe is in the user's programs folder" [ -f "$install_dir/Norvane.exe" ]
check "the uninstaller is beside it" [ -f "$install_dir/Uninstall.exe" ]
if unzip -l "$portable_zip" Help.chm >/dev/null 2>&1; then
    check "Help.chm is beside it" [ -f "$install_dir/Help.chm" ]
fi
check "the installed program is the released one" \
    cmp -s "$install_dir/Norvane.exe" <(unzip -p "$portable_zip" Norvane.exe)
check "the Start menu entry exists" [ -f "$start_menu_link" ]
check "the uninstall entry is per user" has_key "HKCU\\$uninstall_key"
check "no uninstall entry for every user" bash -c "! \"$WINE_BIN\" reg query 'HKLM\\$uninstall_key' >/dev/null 2>&1"
while IFS='|' read -r name expected; do
    actual=$(reg_value "HKCU\\$uninstall_key" "$name")
    check "uninstall entry $name = $expected (is $actual)" [ "$actual" = "$expected" ]
done <<ENTRIES
DisplayName|Norvane
DisplayVersion|$version
Publisher|Norvane
DisplayIcon|$installed_exe_w,0
InstallLocation|$install_dir_w
UninstallString|"$install_dir_w\\Uninstall.exe"
QuietUninstallString|"$install_dir_w\\Uninstall.exe" /S
NoModify|0x1
NoRepair|0x1
ENTRIES
estimated=$(reg_value "HKCU\\$uninstall_key" EstimatedSize)
program_kb=$(($(stat -c %s "$install_dir/Norvane.exe" 2>/dev/null || echo 0) / 1024))
check "EstimatedSize is at least the program's $program_kb KB (is $estimated)" \
    bash -c '[ "$1" -gt 0 ] && [ "$(($2))" -ge "$1" ]' - "$program_kb" "${estimated:-0}"
check "the run entry starts the installed program, quoted" [ "$(reg_value "$run_key" Norvane)" = "\"$installed_exe_w\"" ]

log "The installed Norvane plays F1; a second install closes it first"
status=0
NORVANE_EXE="$installed_exe_w" NORVANE_INSTALLED_EXE="$installed_exe_w" NORVANE_SETUP_EXE="$(windows_path "$setup")" \
    wine "$e2e_tests" --gtest_filter='NorvanePackageE2ETest.TheInstalled*' || status=$?
check "the installed program's end-to-end test" [ $status -eq 0 ]
check "the library was created in Documents\\Norvane" [ -f "$library/Norvane.db" ]
check "the settings were written in the settings folder" [ -f "$settings/Settings.ini" ]
library_before=$(tree_digest "$library")
settings_before=$(tree_digest "$settings")

log "Silent uninstall"
# The uninstaller copies itself away and returns at once; the prefix is this test's own, so its end is the end of
# every process in it.
status=0
wine "$install_dir_w\\Uninstall.exe" /S || status=$?
check "the uninstaller starts" [ $status -eq 0 ]
wait_for_prefix
check "the program folder is gone" [ ! -e "$install_dir" ]
check "the Start menu entry is gone" [ ! -e "$start_menu_link" ]
check "the uninstall entry is gone" bash -c "! \"$WINE_BIN\" reg query 'HKCU\\$uninstall_key' >/dev/null 2>&1"
check "the run entry is gone" [ -z "$(reg_value "$run_key" Norvane)" ]
check "Documents\\Norvane is byte for byte as it was" [ "$(tree_digest "$library")" = "$library_before" ]
check "the settings folder is byte for byte as it was" [ "$(tree_digest "$settings")" = "$settings_before" ]

log "The portable zip"
portable_dir="$WINEPREFIX/drive_c/portable-test"
rm -rf "$portable_dir"
mkdir -p "$portable_dir"
unzip -q "$portable_zip" -d "$portable_dir"
check "the zip holds Norvane.exe" [ -f "$portable_dir/Norvane.exe" ]
check "the zip holds an empty SaveToAppFolder.ini" [ -f "$portable_dir/SaveToAppFolder.ini" ]
check "SaveToAppFolder.ini is empty" [ ! -s "$portable_dir/SaveToAppFolder.ini" ]
check "the zip holds the note that says so" [ -f "$portable_dir/Portable.txt" ]
portable_exe_w=$(windows_path "$portable_dir/Norvane.exe")
status=0
NORVANE_EXE="$portable_exe_w" NORVANE_PORTABLE_EXE="$portable_exe_w" \
    wine "$e2e_tests" --gtest_filter='NorvanePackageE2ETest.ThePortable*' || status=$?
check "the portable copy's end-to-end test" [ $status -eq 0 ]
check "the portable copy left Documents\\Norvane as it was" [ "$(tree_digest "$library")" = "$library_before" ]
check "the portable copy left the settings folder as it was" [ "$(tree_digest "$settings")" = "$settings_before" ]
rm -rf "$portable_dir"
wait_for_prefix || true

if [ $failures -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "All package checks passed"
