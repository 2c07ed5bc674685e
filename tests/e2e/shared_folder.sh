#!/usr/bin/env bash
# Two programs on one shared folder: the first opens the sample class for editing; the second
# is told that the class is open elsewhere and by whom, looks at it read-only and cannot
# change or save it; the companion command refuses to import into it; the first saves, and
# the class it replaced is kept among its versions.
source "$(dirname "$0")/lib.sh"

TOOL="$(dirname "$SVNX_BIN")/svnx-tool"

start_shell
run_svnx
wait_for_text 'Main Menu'
class="$E2E_HOME/SVNX/CHE-3A1!.SVD"
[ -f "$class" ] || fail "no sample class"
cp "$class" "$E2E_DIR/before.SVD"
press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'

# ---- The second program finds it held ----
start_second_shell second
SECOND="$E2E_SOCKET-second"
E2E_SERVER=$SECOND run_svnx
E2E_SERVER=$SECOND wait_for_text 'Main Menu'
E2E_SERVER=$SECOND press 1
E2E_SERVER=$SECOND wait_for_text 'CHE-3A1!'
E2E_SERVER=$SECOND press Enter
E2E_SERVER=$SECOND wait_for_text 'CHE-3A1! is open in another program'
E2E_SERVER=$SECOND wait_for_text "by $(id -un) on $(hostname)"
E2E_SERVER=$SECOND wait_for_line 'since [0-9]{2}:[0-9]{2} on [0-9]{2}/[0-9]{2}/[0-9]{4}\.'
E2E_SERVER=$SECOND press l
E2E_SERVER=$SECOND wait_for_text 'READ ONLY'
E2E_SERVER=$SECOND wait_for_text 'Test Screen [Alt-Z for'
E2E_SERVER=$SECOND wait_for_gone 'Press Alt-H for Help.'
E2E_SERVER=$SECOND press Right
E2E_SERVER=$SECOND tmx send-keys -t e2e -l 9
E2E_SERVER=$SECOND press M-s
# Nothing the second program did reached the file, and it asks nothing when it leaves.
E2E_SERVER=$SECOND press M-q
E2E_SERVER=$SECOND wait_for_text 'Exit to the Main Menu.'
cmp -s "$class" "$E2E_DIR/before.SVD" || fail "the read-only program changed the class"

# ---- The companion command refuses to write into the class held open ----
printf 'Name\n"Newcomer, Nia"\n' >"$E2E_DIR/roster.csv"
status=0
"$TOOL" import "$class" "$E2E_DIR/roster.csv" 2>"$E2E_DIR/tool.err" || status=$?
[ "$status" = 1 ] || fail "svnx-tool import of a held class: status $status"
grep -qF 'the class is open in the program by' "$E2E_DIR/tool.err" || fail "$(cat "$E2E_DIR/tool.err")"
cmp -s "$class" "$E2E_DIR/before.SVD" || fail "svnx-tool changed a held class"

# ---- The first program saves; the second still cannot ----
press Right
tmx send-keys -t e2e -l 7.3
wait_for_text 'Abernethy, Claire       7.3'
press Enter
wait_for_line 'Abernethy, Claire +7\.3 +37 '
save_class "$class" 'CHE-3A1!'
cp "$class" "$E2E_DIR/saved.SVD"
versions=$(find "$E2E_HOME/SVNX/.svnx-versions/CHE-3A1!.SVD" -type f ! -name '.*' | wc -l)
[ "$versions" = 1 ] || fail "$versions versions kept, not 1"
cmp -s "$(find "$E2E_HOME/SVNX/.svnx-versions/CHE-3A1!.SVD" -type f ! -name '.*')" \
    "$E2E_DIR/before.SVD" || fail "the version kept is not the class replaced"

E2E_SERVER=$SECOND press Escape  # back on the Edit screen from the exit question
E2E_SERVER=$SECOND wait_for_gone 'Exit to the Main Menu.'
E2E_SERVER=$SECOND press M-s
E2E_SERVER=$SECOND press M-q
E2E_SERVER=$SECOND wait_for_text 'Exit to the Main Menu.'
E2E_SERVER=$SECOND press Enter
E2E_SERVER=$SECOND wait_for_text 'Data pathname:'
cmp -s "$class" "$E2E_DIR/saved.SVD" || fail "the read-only program overwrote the saved class"

press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Data pathname:'
E2E_SERVER=$SECOND quit_from_main_menu
E2E_SERVER=$SECOND wait_for_line 'svnx-exit=0( |$)'
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
