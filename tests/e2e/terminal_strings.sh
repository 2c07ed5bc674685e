#!/usr/bin/env bash
# Strings a terminal sends that are not keys (a colour report, a control string's answer, an
# application string, a mode report) are read whole and ignored: at the Main Menu none of
# their digits chooses an item, and the next key typed still reaches the menu.
source "$(dirname "$0")/lib.sh"

# hex TEXT: the bytes of TEXT (printf escapes allowed) as hex pairs for send-keys -H.
hex() { printf "$1" | od -An -v -tx1; }

start_shell
run_svnx
wait_for_text 'Main Menu'
# OSC 11 colour report ended by ST; DCS answer to a status request ended by ST; APC ended by
# BEL; a mode report with an intermediate byte.
# shellcheck disable=SC2046  # one hex pair per argument
tmx send-keys -t e2e -H $(hex '\033]11;rgb:0000/0000/0000\033\\') \
    $(hex '\033P1$r0m\033\\') $(hex '\033_Gi=1;OK\007') $(hex '\033[4;2$y')
press M-q
wait_for_text 'Quit Scorvane Plus?'
pane_text | grep -qF 'Main Menu' || fail "the Main Menu is no longer showing"
press y
check_restored 0
echo "PASS $E2E_NAME"
