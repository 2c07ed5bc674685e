#!/usr/bin/env bash
# A score typed into the sample class, then the terminal hung up (SIGHUP, as a dropped ssh
# link does) before any save: the next start offers the unsaved work back, and recovering it
# shows the score again, the class marked as changed so that the teacher saves it.
source "$(dirname "$0")/lib.sh"

hex_bytes() { od -An -v -tx1 "$1" | tr -s ' \n' '  '; }
SCORE_BYTES=' 9a 99 e9 40 '  # 7.3 as a little-endian IEEE single

start_shell
run_svnx
wait_for_text 'Main Menu'
class="$E2E_HOME/SVNX/CHE-3A1!.SVD"
copy="$E2E_HOME/SVNX/CHE-3A1!.SVR"
cp "$class" "$E2E_DIR/before.SVD"

press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'
press Right
tmx send-keys -t e2e -l '7.3'
wait_for_text 'Abernethy, Claire       7.3'
press Enter
wait_for_line 'Abernethy, Claire +7\.3 +37 '
kill -HUP "$(svnx_pid)"
wait_for_line "svnx-exit=$((128 + 1))( |$)"

[ -f "$copy" ] || { ls -la "$E2E_HOME/SVNX" >&2; fail "no recovery copy"; }
cmp -s "$class" "$E2E_DIR/before.SVD" || fail "the class file itself changed"
hex_bytes "$copy" | grep -qF -- "$SCORE_BYTES" || fail "the score is not in the recovery copy"

run_svnx
wait_for_text 'Main Menu'
press 1
wait_for_text 'Select a Class to Edit'
pane_text | grep -qF 'CHE-3A1!.SVR' && fail "the class list shows the recovery copy"
pane_text | grep -qF 'CHE-3A1!' || fail "the class list lost the class"
press Enter
wait_for_text 'Changes to CHE-3A1! that were not saved'
wait_for_line 'were kept on [0-9]{2}/[0-9]{2}/[0-9]{4} at [0-9]{2}:[0-9]{2}\.'
press r
wait_for_text 'Test Screen [Alt-Z for'
wait_for_line 'Abernethy, Claire +7\.3 +37 '
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Do you want to save these changes?'
press y
wait_for_text 'Data pathname:'
hex_bytes "$class" | grep -qF -- "$SCORE_BYTES" || fail "the recovered score was not saved"
[ ! -e "$copy" ] || fail "the recovery copy stays after the save"

quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
