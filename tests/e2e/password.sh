#!/usr/bin/env bash
# A copy of the program with a password in its last 60 bytes asks for it after the title
# screen: a wrong one is refused, the right one (typed in lower case) leads to the Main Menu;
# three wrong ones end the program in order.
source "$(dirname "$0")/lib.sh"

# The bcrypt hash of "TEACH1", made by the system's crypt().
hash=$(perl -e 'print crypt("TEACH1", "\$2b\$10\$" . "abcdefghijklmnopqrstuu")')
[ ${#hash} = 60 ] || fail "no bcrypt hash from crypt(): $hash"
copy="$E2E_DIR/svnx"
head -c -60 "$SVNX_BIN" >"$copy"
printf '%s' "$hash" >>"$copy"
chmod 755 "$copy"
SVNX_BIN="$copy"

start_shell
run_svnx
wait_for_text 'ENTER PASSWORD:'
tmx send-keys -t e2e -l 'nope'
press Enter
wait_for_text 'INCORRECT - TRY AGAIN:'
pane_text | grep -qF 'nope' && fail "the password is shown"
tmx send-keys -t e2e -l 'teach1'
press Enter
quit_from_main_menu
check_restored 0

run_svnx
wait_for_text 'ENTER PASSWORD:'
for word in one two three; do
    tmx send-keys -t e2e -l "$word"
    press Enter
    sleep 0.3
done
wait_for_text 'A C C E S S  D E N I E D'
press Enter
check_restored 0
[ "$(tail -c 60 "$copy")" = "$hash" ] || fail "the password field changed"
echo "PASS $E2E_NAME"
