#!/usr/bin/env bash
# Drives norvane-cli through every command on real files and checks what it prints and writes.
# Usage: cli_test.sh [RUNNER...] CLI  (RUNNER, such as the Wine wrapper, runs a Windows build)
set -uo pipefail
cli_cmd=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

cli() { "${cli_cmd[@]}" "$@"; }
check() {  # name, then a command that must succeed
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name" >&2
    fi
}
fails_with() {  # expected stderr fragment, then cli arguments; the command must exit 1 with that message
    local expected=$1
    shift
    local err status
    err=$(cli "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 1 ] && [[ "$err" == "norvane-cli: "*"$expected"* ]] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] ||
        { echo "  exit $status, stderr: $err" >&2; return 1; }
}

db="$work/Norvane.db"
unset NORVANE_PASSWORD NORVANE_NEW_PASSWORD

# The first-run library.
check "default writes a library" cli default "$db"
check "default refuses to replace without --force" fails_with "already exists" default "$db"
cli dump "$db" >"$work/default.json"
check "default has ten folders" test "$(jq '.folders | length' "$work/default.json")" = 10
check "tenth folder and its four texts" test "$(jq -r '.folders[9].caption, (.folders[9].texts | map(.caption) | join(","))' "$work/default.json" | tr '\n' '|')" = "我的程序|网站,邮箱,简介,多个文本信息|"
check "first folder is named by number, as the program names it" test "$(jq -r '.folders[0].caption' "$work/default.json")" = "我的文本 1"
check "folders carry the row height of 96 DPI" test "$(jq -c '[.folders[] | .helpContext] | unique' "$work/default.json")" = "[24]"
check "five steps with Tab keystrokes" test "$(jq -c '[.folders[9].texts[3].steps[] | .category]' "$work/default.json")" = "[1,6,1,6,1]"
check "verify prints ok" test "$(cli verify "$db")" = ok

# Passwords.
export NORVANE_PASSWORD=nope
check "wrong password says so" fails_with "wrong password" verify "$db"
unset NORVANE_PASSWORD
check "passwd needs the new password" fails_with "NORVANE_NEW_PASSWORD" passwd "$db"
check "passwd saves under the new password" env NORVANE_NEW_PASSWORD="s3cret-密码" "${cli_cmd[@]}" passwd "$db"
check "the old password no longer opens it" fails_with "wrong password" verify "$db"
check "the new password opens it" test "$(NORVANE_PASSWORD="s3cret-密码" cli verify "$db")" = ok
check "backups under the old password are gone" test -z "$(ls "$work/Backups" 2>/dev/null | while read -r f; do NORVANE_PASSWORD="" cli verify "$work/Backups/$f" >/dev/null 2>&1 && echo "$f"; done)"
export NORVANE_PASSWORD="s3cret-密码"

# A library from JSON, with steps given and with a stored text info.
cat >"$work/lib.json" <<'JSON'
{"folders":[
  {"caption":"Work","tag":250,"helpContext":24,"texts":[
    {"caption":"Greeting","steps":[{"category":1,"waitingTime":100,"text":"Hello, 世界 😀"},
                                   {"category":6,"keyValue":9,"keyName":"Tab","ctrl":true,"shift":true},
                                   {"category":7,"mouseKey":1,"mouseX":100,"mouseY":-5}]},
    {"caption":"Empty"}]},
  {"caption":"Empty folder"}]}
JSON
check "create from JSON" bash -c "\"\$@\" create '$db' < '$work/lib.json'" _ "${cli_cmd[@]}"
cli dump "$db" >"$work/lib-dump.json"
check "tag and help context kept" test "$(jq -c '[.folders[0].tag, .folders[0].helpContext, .folders[1].tag]' "$work/lib-dump.json")" = "[250,24,200]"
check "steps decoded back" test "$(jq -c '.folders[0].texts[0].steps | map([.category, .text, .ctrl, .shift, .keyName, .mouseX])' "$work/lib-dump.json")" = '[[1,"Hello, 世界 😀",false,false,"",0],[6,"",true,true,"Tab",0],[7,"",false,false,"",100]]'
check "a text without steps has zero steps" test "$(jq -c '.folders[0].texts[1].steps' "$work/lib-dump.json")" = "[]"
hint=$(jq -r '.folders[0].texts[0].hint' "$work/lib-dump.json")
check "textinfo decode matches dump" test "$(printf '%s' "$hint" | cli textinfo decode | jq -c .)" = "$(jq -c '.folders[0].texts[0].steps' "$work/lib-dump.json")"
check "textinfo encode gives the stored text info" test "$(jq -c '.folders[0].texts[0].steps' "$work/lib-dump.json" | cli textinfo encode | tr -d '\r\n')" = "$(printf '%s' "$hint" | tr -d '\r\n')"
check "dump, create, dump is stable" bash -c "\"\$@\" create '$work/copy.db' < '$work/lib-dump.json' && \"\$@\" dump '$work/copy.db' | cmp -s - '$work/lib-dump.json'" _ "${cli_cmd[@]}"

# Bad input leaves the file as it was.
before=$(md5sum <"$db")
check "invalid JSON is refused" bash -c "printf '{\"folders\": [' | \"\$@\" create '$db' 2>&1 >/dev/null | grep -q '^norvane-cli: invalid JSON'" _ "${cli_cmd[@]}"
check "a wrongly typed field is refused" bash -c "printf '{\"folders\":[{\"caption\":5}]}' | \"\$@\" create '$db' 2>&1 >/dev/null | grep -q 'must be a string'" _ "${cli_cmd[@]}"
check "the data file is untouched" test "$(md5sum <"$db")" = "$before"
head -c 3000 /dev/urandom >"$work/random.db"
check "a file that is not a data file" fails_with "" dump "$work/random.db"
head -c 200 "$db" >"$work/short.db"
check "a cut data file" fails_with "" verify "$work/short.db"
check "a missing file" fails_with "" dump "$work/missing.db"

# Exchange files.
check "export all" cli export "$db" "$work/all.nvpak"
check "export one folder" cli export "$db" "$work/work.nvpak" --folder Work
check "export of an unknown folder" fails_with "no folder named" export "$db" "$work/x.nvpak" --folder Nope
check "dump-exchange lists records in order" test "$(cli dump-exchange "$work/all.nvpak" | jq -c '[.records[] | [.imageIndex, .caption]]')" = '[[16,"Work"],[14,"Greeting"],[14,"Empty"],[16,"Empty folder"]]'
check "one folder's exchange file" test "$(cli dump-exchange "$work/work.nvpak" | jq '.records | length')" = 3
check "importing the library's own export adds nothing" bash -c "\"\$@\" import '$db' '$work/all.nvpak' && \"\$@\" dump '$db' | cmp -s - '$work/lib-dump.json'" _ "${cli_cmd[@]}"
cat >"$work/incoming.json" <<'JSON'
{"folders":[{"caption":"WORK","tag":999,"texts":[
  {"caption":"greeting","steps":[{"category":1,"text":"different"}]},
  {"caption":"New one","steps":[{"category":1,"text":"new"}]}]},
  {"caption":"Fresh","tag":321}]}
JSON
check "create-exchange" bash -c "\"\$@\" create-exchange '$work/incoming.nvpak' < '$work/incoming.json'" _ "${cli_cmd[@]}"
check "import merges by the rules" cli import "$db" "$work/incoming.nvpak"
check "merged folder, numbered clash, new folder" test "$(cli dump "$db" | jq -c '[.folders[] | [.caption, .tag, (.texts | map(.caption))]]')" = '[["Work",250,["Greeting","Empty","greeting (1)","New one"]],["Empty folder",200,[]],["Fresh",321,[]]]'
printf 'X' | dd of="$work/incoming.nvpak" bs=1 seek=10 conv=notrunc status=none
check "a changed exchange file is refused" fails_with "Incorrect file format." import "$db" "$work/incoming.nvpak"
check "and so is dump-exchange" fails_with "" dump-exchange "$work/incoming.nvpak"

# Usage.
check "an unknown command" fails_with "" frobnicate
check "help exits 0" bash -c "\"\$@\" --help >/dev/null" _ "${cli_cmd[@]}"

echo "cli: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
