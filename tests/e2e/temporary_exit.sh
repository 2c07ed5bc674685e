#!/usr/bin/env bash
# Alt-T on the Edit screens: after the caution about unsaved changes the command processor
# named by COMSPEC runs in the terminal; EXIT brings back the same Edit screen.
source "$(dirname "$0")/lib.sh"

# The pane without its first row (the clock) and without trailing blanks.
screen_below_title() { pane_text | tail -n +2 | sed 's/ *$//'; }

start_shell
type_line "export COMSPEC=/bin/sh PS1='shell> '"
run_svnx
wait_for_text 'Main Menu'
press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'
press Right  # the first student's score, out of 20: an unsaved change, for the caution
tmx send-keys -t e2e -l 7
wait_for_text 'Abernethy, Claire       7'
press Enter
wait_for_line 'Abernethy, Claire +7 +35 '
before=$(screen_below_title)

press M-t
wait_for_text 'CAUTION!'
wait_for_text 'As a precaution, you should save this file'
press Enter
wait_for_text 'Type EXIT at the DOS prompt'
wait_for_line '^shell> *$'
type_line exit
wait_for_text 'Test Screen [Alt-Z for'
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(screen_below_title)" = "$before" ]; do
    ((SECONDS < deadline)) || {
        diff <(echo "$before") <(screen_below_title) >&2 || true
        fail "not the same Edit screen after the temporary exit"
    }
    sleep 0.1
done

# The change is still there, unsaved: leaving asks about it.
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Do you want to save these changes?'
press n
wait_for_text 'Data pathname:'
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
