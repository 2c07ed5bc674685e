#!/usr/bin/env bash
# A command tail without switch letters prints the usage text on the normal screen, waits
# for a key and ends; the text stays visible and the terminal is as it was.
source "$(dirname "$0")/lib.sh"

start_shell
run_svnx hello
wait_for_text 'Type: SVNX /B or /M to force monochrome display.'
wait_for_text '(/0 forces SVNX to use current BIOS setting)'
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "usage text not on the normal screen"
pane_text | grep -qF 'svnx-exit=' && fail "ended before a key was pressed"
press C-c  # raw mode: Ctrl-C is a key like any other
check_restored 2
pane_text | grep -qF '           /K to use current keyboard repeat rate.' ||
    fail "usage text gone after the end"
echo "PASS $E2E_NAME"
