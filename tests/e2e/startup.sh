#!/usr/bin/env bash
# The program shows its title screen full-screen, goes on to the Main Menu, quits in order
# from there and gives the terminal back as it found it.
source "$(dirname "$0")/lib.sh"

start_shell
run_svnx
wait_for_text 'SVN Plus  Version'
wait_for_text "The teacher's gradebook"
[ "$(pane_format '#{alternate_on}')" = 1 ] || fail "title screen not on the alternate screen"
pane_text | grep -qF '╔═══' || fail "frame not drawn with box characters"
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
