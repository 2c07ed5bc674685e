#!/usr/bin/env bash
# The companion command end to end: installed from the build into a temporary prefix, it takes
# a roster in, gives grades out as CSV, JSON and a printed report, checks and lists the folder,
# and refuses bad input without touching a file. $1 is the build folder.
set -euo pipefail

BUILD=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/svnx-tool-e2e.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL (svnx_tool): $*" >&2
    exit 1
}
# expect STATUS COMMAND...: runs the command, keeps its output in $WORK/out and $WORK/err.
expect() {
    local want=$1 got=0
    shift
    "$@" >"$WORK/out" 2>"$WORK/err" || got=$?
    [ "$got" = "$want" ] || {
        cat "$WORK/out" "$WORK/err" >&2
        fail "exit status $got, not $want: $*"
    }
}

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
TOOL="$WORK/prefix/bin/svnx-tool"
[ -x "$WORK/prefix/bin/svnx" ] || fail "svnx is not installed beside svnx-tool"
DATA="$WORK/data"
mkdir "$DATA"
cd "$DATA"

# ---- A roster in: a spreadsheet's CSV with a byte-order mark, ";" and a decimal comma ----
printf '\xef\xbb\xbfLast;First;Homeroom;Quiz1\r\nMaximum;;;10\r\nWeight;;;0\r\n' >roster.csv
printf 'Zo\xc3\xab;Ann;12A;7,5\r\n"Smith; Jr.";Bob;12B;EX\r\nNgata;Mere;12A;\r\n' >>roster.csv
expect 0 "$TOOL" import math1.svd roster.csv --dry-run --course "Mathematics 9"
grep -qF 'would create MATH1: 3 students, 1 tests, 2 marks' "$WORK/out" || fail "dry run summary"
[ ! -e MATH1.SVD ] || fail "a dry run wrote the class"
expect 0 "$TOOL" import math1.svd roster.csv --course "Mathematics 9"
[ -f MATH1.SVD ] || fail "the class file was not made"

expect 0 "$TOOL" list .
grep -qE '^MATH1 +Mathematics 9 +3 +0 +1 ' "$WORK/out" || fail "list: $(cat "$WORK/out")"
expect 0 "$TOOL" check .
grep -qF 'MATH1.SVD: sound' "$WORK/out" || fail "check"

# ---- Grades out: 7.5 of 10 is 75%, a B in the default letter grades ----
expect 0 "$TOOL" export MATH1.SVD -o grades.csv
printf '%s\r\n' \
    'Name,Homeroom,Student No.,Average,Grade,Absences,Unauthorised absences,Lates,Quiz1' \
    'Maximum,,,,,,,,10' 'Weight,,,,,,,,0' \
    'Zoë\x2C Ann,12A,,75,B,0,0,0,7.5' \
    '"Smith; Jr.\x2C Bob",12B,,,*,0,0,0,EX' \
    'Ngata\x2C Mere,12A,,,*,0,0,0,' | sed 's/\\x2C/,/g; s/^Zo/"Zo/; s/Ann,12A/Ann",12A/; s/^Ngata, Mere/"Ngata, Mere"/' >expected.csv
cmp grades.csv expected.csv || { diff grades.csv expected.csv >&2 || true; fail "exported CSV"; }

# JSON out and back: the same class file, byte for byte.
expect 0 "$TOOL" export MATH1.SVD --format json -o math1.json
expect 0 "$TOOL" import COPY.SVD math1.json
cmp MATH1.SVD COPY.SVD || fail "the class made from JSON differs"
expect 1 "$TOOL" import COPY.SVD math1.json
grep -qF 'the class exists; --replace replaces it' "$WORK/err" || fail "JSON over a class"

# ---- The report, as text and as PDF ----
expect 0 "$TOOL" report MATH1.SVD --report 1 --date "Dec 1, 2026"
grep -qF 'CLASS: MATH1' "$WORK/out" || fail "report text: $(head -5 "$WORK/out")"
grep -qF 'Dec 1, 2026' "$WORK/out" || fail "report date"
expect 0 "$TOOL" report MATH1.SVD --report 2 -o report.pdf
[ "$(head -c 5 report.pdf)" = "%PDF-" ] || fail "not a PDF"
expect 2 "$TOOL" report MATH1.SVD --report 7
grep -qF 'is not available in svnx-tool' "$WORK/err" || fail "report 7"

# ---- Bad input: every problem listed, nothing written ----
cp MATH1.SVD "$WORK/before.svd"
printf 'Name,Quiz1\n"Ngata, Mere",5\n\xc5\x92uf,5\nAl,99\n"Never closed\n' >bad.csv
expect 1 "$TOOL" import MATH1.SVD bad.csv
grep -qF 'bad.csv: row 5, column 1: the quoted field that begins here is never closed' \
    "$WORK/err" || fail "unclosed quote: $(cat "$WORK/err")"
printf 'Name,Quiz1\n"Ngata, Mere",5\n\xc5\x92uf,5\nAl,99\n' >bad.csv
ls -l --time-style=full-iso >"$WORK/listing.before"
expect 1 "$TOOL" import MATH1.SVD bad.csv
cat >"$WORK/expected.err" <<'END'
svnx-tool: bad.csv: row 2, column 1: the name "Ngata, Mere" is already in the class
svnx-tool: bad.csv: row 3, column 1: the name "Œuf" holds "Œ" (U+0152), which code page 437 does not have
svnx-tool: bad.csv: row 4, column 2: the mark "99" is more than 9 times the maximum 10
svnx-tool: bad.csv: 3 problems; nothing was written
END
diff "$WORK/err" "$WORK/expected.err" >&2 || fail "problems listed"
cmp MATH1.SVD "$WORK/before.svd" || fail "a refused import changed the class"
ls -l --time-style=full-iso | diff "$WORK/listing.before" - >&2 || fail "a refused import left files"

# ---- Versions: each write kept the class it replaced; restore brings one back exactly ----
expect 0 "$TOOL" versions MATH1.SVD
grep -qF 'no earlier versions kept' "$WORK/out" || fail "versions before a second write"
printf 'Name\n"Apiata, Tane"\n' >more.csv
expect 0 "$TOOL" import MATH1.SVD more.csv
expect 0 "$TOOL" versions MATH1.SVD
[ "$(grep -cE '^ +[0-9]+  ' "$WORK/out")" = 1 ] || fail "one version: $(cat "$WORK/out")"
grep -qE '^ +1  [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2} +3 +1$' "$WORK/out" ||
    fail "version 1 is the class of 3 students and 1 test: $(cat "$WORK/out")"
cp MATH1.SVD "$WORK/four.svd"
expect 0 "$TOOL" restore MATH1.SVD --version 1
cmp MATH1.SVD "$WORK/before.svd" || fail "restore did not bring back the exact bytes"
expect 0 "$TOOL" versions MATH1.SVD
grep -qE '^ +1  .* +4 +1$' "$WORK/out" || fail "restore kept the class it replaced: $(cat "$WORK/out")"
expect 0 "$TOOL" restore MATH1.SVD --version 1
cmp MATH1.SVD "$WORK/four.svd" || fail "restoring the replaced class"
expect 1 "$TOOL" restore MATH1.SVD --version 9
grep -qF 'there is no such version' "$WORK/err" || fail "restore of a missing version"
expect 2 "$TOOL" restore MATH1.SVD
[ -z "$(find . -maxdepth 1 -name '.svnx-*' ! -name .svnx-versions)" ] || fail "temporaries left"

# ---- Damaged and foreign files; usage errors ----
printf 'NOT A CLASS\r\n' >FOREIGN.SVD
head -c 1000 MATH1.SVD >SHORT.SVD
expect 1 "$TOOL" check .
grep -qF 'FOREIGN.SVD: Not an SVN Plus data file.' "$WORK/out" || fail "check foreign"
grep -qF 'SHORT.SVD: damaged: the file ends inside the class' "$WORK/out" || fail "check short"
expect 0 "$TOOL" list .
grep -qE '^FOREIGN +refused: Not an SVN Plus data file.' "$WORK/out" || fail "list foreign"
expect 2 "$TOOL"
expect 2 "$TOOL" frobnicate
expect 2 "$TOOL" export
expect 2 "$TOOL" export MATH1.SVD --format xml
expect 2 "$TOOL" import 'BAD NAME.SVD' roster.csv
expect 0 "$TOOL" import --help
grep -qF 'usage: svnx-tool import' "$WORK/out" || fail "import --help"
echo "PASS svnx_tool"
