#!/usr/bin/env bash
# Text pasted into the Teacher's Name field of Change Setup arrives whole, as if typed, and is
# saved with the setup.
source "$(dirname "$0")/lib.sh"

NAME='Liz Q. Pasted-Name'
start_shell
run_svnx
wait_for_text 'Main Menu'
press 5
wait_for_text 'Change Setup'
press 3
wait_for_text 'NAME:'
tmx set-buffer -b e2e "$NAME"
tmx paste-buffer -p -d -b e2e -t e2e
wait_for_text "$NAME"
press Enter
wait_for_text 'OK?'
press y
wait_for_text 'Password.'
press Escape
wait_for_text 'Main Menu'
quit_from_main_menu
check_restored 0
grep -qF "$NAME" "$E2E_HOME/SVNX/SET_UPM.SVC" || fail "the pasted name was not saved"
echo "PASS $E2E_NAME"
