#!/usr/bin/env bash
# A burst of keys the Main Menu refuses (each with the error beep) is read as fast as it
# comes: the beep never holds up reading, so a key typed after the burst is answered at once.
source "$(dirname "$0")/lib.sh"

start_shell
run_svnx
wait_for_text 'Main Menu'
tmx send-keys -t e2e -l "$(printf 'x%.0s' {1..3000})"
press M-q
wait_for_text 'Quit Scorvane Plus?'
press y
check_restored 0
echo "PASS $E2E_NAME"
