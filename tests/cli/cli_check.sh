#!/usr/bin/env bash
# What a user meets at the console: every program's --help, its refusal of unknown flags and bad
# values (exit 2 with the message, nothing written), the game's refusal to start without a display,
# and where its screenshot goes.   cli_check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd) src=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# expect CODE PATTERN -- command...: exit code and a line of its output (stdout and stderr).
expect() {
    local code=$1 pattern=$2
    shift 3
    local out rc
    out=$(cd "$tmp" && "$@" 2>&1)
    rc=$?
    [[ $rc == "$code" ]] || fail "$* exited $rc, expected $code: $out"
    grep -q -- "$pattern" <<<"$out" || fail "$* did not say '$pattern': $out"
}

for tool in artgen sfxgen contactsheet mapc solver levelsheet soak crashplay; do
    expect 0 "Usage: $tool" -- "$build/$tool" --help
    expect 2 "unknown option: --bogus" -- "$build/$tool" --bogus
done
expect 2 "not a repository root" -- "$build/sfxgen" "$tmp/nowhere"
expect 2 "SCALE" -- "$build/contactsheet" "$src" "$tmp/sheet.png" zero
expect 2 "cell takes" -- "$build/levelsheet" "$tmp/levels.png" --root "$src" --cell 2
expect 2 "say which level" -- "$build/solver"
expect 2 "--level needs" -- "$build/solver" --level 7-3
expect 2 "not in the Level table" -- "$build/solver" --level 9999
expect 1 "no such file" -- "$build/solver" --verify "$tmp/none.taps"
expect 2 "a flag has a bad number" -- "$build/soak" --levels many
expect 2 "--data-dir is needed" -- "$build/crashplay" --report
[[ -z $(ls -A "$tmp") ]] || fail "a refused tool wrote files: $(ls -A "$tmp")"

game=$build/quietblade
expect 0 "--verbose" -- "$game" --help
touch "$tmp/afile"
expect 2 "--frames" -- "$game" --headless --frames 0
expect 2 "--data-dir: not a directory" -- "$game" --headless --data-dir "$tmp/afile"
expect 2 "--safe-area" -- "$game" --headless --safe-area 1,2,3
expect 2 "from 16 to 8192" -- "$game" --headless --window 9999x10
expect 2 "no such folder" -- "$game" --headless --frames 2 --screenshot "$tmp/missing/x.png"
expect 2 "unknown option: --bogus" -- "$game" --bogus
expect 1 "--headless" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 2
expect 1 "--headless" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$src/play.sh"

# A plain run: the screenshot is where its path says, stdout says so, and the console shows no
# debug lines and no raw colour markup unless asked for.
out=$("$game" --headless --frames 30 --data-dir "$tmp/data" --screenshot "$tmp/shot.png" 2>"$tmp/err")
[[ -s $tmp/shot.png ]] || fail "no screenshot at $tmp/shot.png"
grep -q "Screenshot saved to $tmp/shot.png" <<<"$out" || fail "stdout did not name the screenshot: $out"
grep -v "^warning: \|^error: " "$tmp/err" | grep -q "SDKDebug:" &&
    fail "debug lines on a plain run: $(head -3 "$tmp/err")"
grep -q "<color" "$tmp/err" && fail "raw colour markup on the console"
"$game" --headless --frames 30 --verbose --data-dir "$tmp/data" 2>"$tmp/verbose" >/dev/null
grep -q "SDKDebug:" "$tmp/verbose" || fail "--verbose showed no debug lines"
grep -q "<color" "$tmp/verbose" && fail "raw colour markup on the verbose console"
exit $((fails > 0))
