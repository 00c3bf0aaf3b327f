#!/usr/bin/env bash
# Makes the release in build/dist/: the installer, the portable zip and their SHA-256 sums, from the Release build
# of the windows preset. Installs what is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$NORVANE_ROOT"

ensure_packages "${PACKAGE_PACKAGES[@]}"

build="$NORVANE_BUILD/windows"
dist="$NORVANE_BUILD/dist"
stage="$NORVANE_BUILD/package"
size_goal=$((3 * 1024 * 1024))

fail() {
    echo "package.sh: $*" >&2
    exit 1
}

log "Building Norvane.exe (Release)"
cmake --preset windows >/dev/null
cmake --build --preset windows --target Norvane
built_exe="$build/src/app/Norvane.exe"
help_file="$build/src/app/Help.chm"

# The one version of the build, as the version resource has it.
version=$(sed -n 's/^#define NORVANE_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/core/Version.h")
[ -n "$version" ] || fail "no NORVANE_VERSION_TEXT in $build/generated/core/Version.h"

# The help file comes from a build step of its own once there is one; a release without it is only a draft.
if [ ! -f "$help_file" ] && grep -q 'Help\.chm' "$build/build.ninja"; then
    cmake --build --preset windows --target src/app/Help.chm ||
        cmake --build --preset windows ||
        fail "the build step that writes Help.chm failed"
    [ -f "$help_file" ] || fail "the build defines Help.chm but did not write $help_file"
fi
if [ ! -f "$help_file" ]; then
    echo "package.sh: WARNING: no Help.chm beside Norvane.exe (no build step writes it yet): the release goes without it" >&2
    help_file=
fi

rm -rf "$stage" "$dist"
mkdir -p "$stage/portable" "$dist"
exe="$stage/portable/Norvane.exe"
x86_64-w64-mingw32-strip -o "$exe" "$built_exe"

log "Checking Norvane.exe"
size=$(stat -c %s "$exe")
awk -v size="$size" -v goal="$size_goal" \
    'BEGIN { printf "Norvane.exe: %d bytes (%.2f MB; the goal is at most %.2f MB)\n", size, size / 1048576, goal / 1048576 }'
if [ "$size" -gt "$size_goal" ]; then
    echo "package.sh: WARNING: Norvane.exe is larger than the goal" >&2
fi
# The fixed version numbers and the FileVersion and ProductVersion strings of the version resource.
resource_versions=$(perl -e '
    local $/;
    open(my $in, "<:raw", $ARGV[0]) or die "cannot read $ARGV[0]\n";
    my $data = <$in>;
    my $at = index($data, pack("V", 0xFEEF04BD));
    die "no version resource\n" if $at < 0;
    my (undef, undef, $fileMs, $fileLs, $productMs, $productLs) = unpack("V6", substr($data, $at, 24));
    printf "fixed %d.%d.%d.%d %d.%d.%d.%d\n", $fileMs >> 16, $fileMs & 0xFFFF, $fileLs >> 16, $fileLs & 0xFFFF,
        $productMs >> 16, $productMs & 0xFFFF, $productLs >> 16, $productLs & 0xFFFF;
    for my $key ("FileVersion", "ProductVersion") {
        my $wide = join("", map { "$_\0" } split(//, $key)) . "\0\0";
        $data =~ /\Q$wide\E(?:\0\0)?((?:[^\0]\0)+)\0\0/ or die "no $key string\n";
        (my $value = $1) =~ s/\0//g;
        print "$key $value\n";
    }' "$exe") || fail "cannot read the version resource of Norvane.exe"
echo "$resource_versions"
expected_versions="fixed $version.0.0 $version.0.0
FileVersion $version
ProductVersion $version"
[ "$resource_versions" = "$expected_versions" ] || fail "the version resource does not say $version"

log "Portable zip"
portable="$dist/Norvane-$version-portable.zip"
: >"$stage/portable/SaveToAppFolder.ini"
[ -n "$help_file" ] && cp "$help_file" "$stage/portable/Help.chm"
sed 's/$/\r/' >"$stage/portable/Portable.txt" <<TEXT
Norvane $version, portable

This copy of Norvane keeps everything in its own folder: the library (Norvane.db), its backups (the Backups
folder) and the settings (Settings.ini). The empty file SaveToAppFolder.ini beside Norvane.exe makes it do so.

Unpack the zip into a folder you can write to (a USB stick will do) and start Norvane.exe from there; move or
copy the folder as a whole. Nothing is written to the registry or to your user profile.

Delete SaveToAppFolder.ini to keep the library in Documents\Norvane and the settings in %APPDATA%\Norvane instead,
as an installed Norvane does.
TEXT
(cd "$stage/portable" && zip -q -X "$portable" Norvane.exe ${help_file:+Help.chm} SaveToAppFolder.ini Portable.txt)

log "Installer"
setup="$dist/Norvane-$version-setup.exe"
makensis -V2 -WX -DVERSION="$version" -DEXE="$exe" ${help_file:+-DHELP_FILE="$help_file"} -DOUTFILE="$setup" \
    "$NORVANE_ROOT/installer/Norvane.nsi"

(cd "$dist" && sha256sum "$(basename "$setup")" "$(basename "$portable")" >SHA256SUMS)
log "Release in $dist"
ls -l "$dist"
cat "$dist/SHA256SUMS"
