#!/usr/bin/env bash
# The sample class opened from the Main Menu, a score typed into the Test screen and saved
# with Alt-S: the class file on disk holds the new raw score.
source "$(dirname "$0")/lib.sh"

# The bytes of a file as " xx xx ... ", so that a byte sequence is found only on byte bounds.
hex_bytes() { od -An -v -tx1 "$1" | tr -s ' \n' '  '; }

# 7.3 as a little-endian IEEE single (0x40E9999A): no score of the sample class, whose
# scores are whole and half marks.
SCORE=7.3
SCORE_BYTES=' 9a 99 e9 40 '

start_shell
run_svnx
wait_for_text 'Main Menu'
class="$E2E_HOME/SVNX/CHE-3A1!.SVD"
[ -f "$class" ] || fail "no sample class"
cp "$class" "$E2E_DIR/before.SVD"
hex_bytes "$class" | grep -qF -- "$SCORE_BYTES" && fail "the score is already in the class file"

press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'
press Right  # the first student's score on the current test, out of 20
tmx send-keys -t e2e -l "$SCORE"
wait_for_text 'Abernethy, Claire       7.3'  # typed into the cell
press Enter
wait_for_line 'Abernethy, Claire +7\.3 +37 '  # stored: the percentage follows
save_class "$class" 'CHE-3A1!'
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
# The Main Menu, with no question about unsaved changes: Alt-S saved them.
wait_for_text 'Data pathname:'

[ "$(stat -c %s "$class")" = "$(stat -c %s "$E2E_DIR/before.SVD")" ] || fail "the class file changed size"
hex_bytes "$class" | grep -qF -- "$SCORE_BYTES" || fail "the new score is not in the class file"

quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
