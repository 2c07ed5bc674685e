#!/usr/bin/env bash
# A terminal that shrinks below 80 x 50 while the program runs shows a notice instead of the
# screen, and keys typed then do nothing; grown again (larger than needed), it shows the whole
# screen at its top left.
source "$(dirname "$0")/lib.sh"

start_shell
run_svnx
wait_for_text 'Main Menu'
tmx resize-window -t e2e -x 60 -y 20
wait_for_text 'Terminal too small: 80 x 50 needed'
press M-q
sleep 0.5
tmx resize-window -t e2e -x 90 -y 52
wait_for_text 'Main Menu'
screen=$(pane_text)
sed -n 1p <<<"$screen" | grep -q '^╔═.* Main Menu .*═╗ *$' ||
    fail "top edge not redrawn at the top left"
[ "$(sed -n 50p <<<"$screen" | sed 's/ *$//')" = "╚$(printf '═%.0s' {1..78})╝" ] ||
    fail "bottom edge not redrawn"
grep -qF 'Terminal too small' <<<"$screen" && fail "notice left on the screen"
grep -qF 'Quit Scorvane Plus?' <<<"$screen" && fail "a key typed while too small was taken"
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
