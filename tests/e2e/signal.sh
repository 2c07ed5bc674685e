#!/usr/bin/env bash
# A request to end from outside, while the program waits for time (the title screen) or for
# a key (the Main Menu): the program unwinds and gives the terminal back.
source "$(dirname "$0")/lib.sh"

start_shell
run_svnx
wait_for_text 'SVN Plus  Version'
kill -TERM "$(svnx_pid)"
check_restored $((128 + 15))

run_svnx
wait_for_text 'Main Menu'
kill -INT "$(svnx_pid)"
check_restored $((128 + 2))
echo "PASS $E2E_NAME"
