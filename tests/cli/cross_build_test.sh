#!/usr/bin/env bash
# Files written by the native build read back in the Windows build under Wine, and the other way round.
# Usage: cross_build_test.sh NATIVE_CLI WINE_RUNNER WINDOWS_CLI
set -uo pipefail
native=("$1")
windows=("$2" "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name" >&2; fi
}

export NORVANE_PASSWORD="pässwörd 密码"
cat >"$work/lib.json" <<'JSON'
{"folders":[{"caption":"Grüße 世界","tag":321,"texts":[
  {"caption":"Mixed","steps":[{"category":1,"text":"Line one\r\nLine two 😀","waitingTime":250},
                              {"category":6,"keyValue":65,"keyName":"A","ctrl":true,"alt":true},
                              {"category":7,"mouseKey":3,"mouseX":1919,"mouseY":1079}]}]},
  {"caption":"Second"}]}
JSON

roundtrip() {  # writer, reader (names of the arrays)
    local -n writer=$1 reader=$2
    local tag="$1-to-$2"
    "${writer[@]}" create "$work/$tag.db" <"$work/lib.json" &&
        "${writer[@]}" dump "$work/$tag.db" >"$work/$tag.expected.json" &&
        "${reader[@]}" dump "$work/$tag.db" >"$work/$tag.actual.json" &&
        cmp -s "$work/$tag.expected.json" "$work/$tag.actual.json" &&
        "${writer[@]}" export "$work/$tag.db" "$work/$tag.nvpak" &&
        "${writer[@]}" dump-exchange "$work/$tag.nvpak" >"$work/$tag.x1.json" &&
        "${reader[@]}" dump-exchange "$work/$tag.nvpak" >"$work/$tag.x2.json" &&
        cmp -s "$work/$tag.x1.json" "$work/$tag.x2.json" &&
        test "$("${reader[@]}" verify "$work/$tag.db")" = ok
}
check "native writes, Windows reads" roundtrip native windows
check "Windows writes, native reads" roundtrip windows native
check "both builds write the same bytes" cmp -s "$work/native-to-windows.nvpak" "$work/windows-to-native.nvpak"

echo "cross-build: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
