#!/usr/bin/env bash
# Change Optional Categories: shorter texts typed over the old ones are stored exactly as
# typed, in the setup file and on the Student screen; one Esc on an empty field cancels.
source "$(dirname "$0")/lib.sh"

start_shell
run_svnx
wait_for_text 'Main Menu'
press 5
wait_for_text 'Change Setup'
press 5
wait_for_text 'Do you want to change one or both category titles?'
press y
wait_for_text 'Change #1, #2, or Both? (1,2,B)'
press b
wait_for_text 'Enter 1 - 3 characters for the category title and press Enter.'
wait_for_line '^║ +1\.  ∙∙∙ :Homeroom'  # the abbreviation's field starts empty
tmx send-keys -t e2e -l Rm
press Enter
wait_for_text 'Enter from 1 - 12 characters and press Enter when finished.'
wait_for_line '^║ +1\.  Rm +:∙∙∙∙∙∙∙∙∙∙∙∙'
tmx send-keys -t e2e -l Room
press Enter
wait_for_line '^║ +2\.  ∙∙∙ :Student No\.'
press Escape  # one Esc on the empty field cancels category 2
wait_for_text 'Do you want to change one or both category titles?'
wait_for_line '^║ +1\.  Rm  :Room +║'
press n
wait_for_gone 'Change Optional Categories'
press 9
wait_for_gone 'Change Setup'
wait_for_text 'Edit a class.'

setup="$E2E_HOME/SVNX/SET_UPM.SVC"
[ -f "$setup" ] || fail "setup file not saved"
# Lines 20 to 23: the two abbreviations, then the two titles.
diff <(printf '%s\r\n' Rm SN Room 'Student No.') <(sed -n '20,23p' "$setup") >&2 ||
    fail "setup file does not hold the texts as typed"

press 1
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'
press M-z
wait_for_text 'Student Screen [Alt-Z for'
# Row 2 of the Student screen: the abbreviation and ":" end in column 49.
row2=$(pane_text | sed -n 2p)
[ "${row2:45:4}" = " Rm:" ] || fail "the Student screen shows '${row2:44:6}' for category 1"
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
