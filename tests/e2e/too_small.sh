#!/usr/bin/env bash
# In a terminal smaller than 80 x 50 that does not grow on request (tmux ignores the resize
# request), the display check prints its message and the size on the normal screen, waits
# for a key and ends.
source "$(dirname "$0")/lib.sh"

start_shell 60 20
run_svnx
wait_for_text 'SVN Plus needs a terminal of at least 80 x 50; this one is 60 x 20.'
wait_for_text 'VGA display adapter required for SVN Plus.'
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "message not on the normal screen"
press Escape  # a lone Esc is told from a key sequence by its timeout
check_restored 1
pane_text | grep -qF 'VGA display adapter required for SVN Plus.' ||
    fail "message gone after the end"
echo "PASS $E2E_NAME"
