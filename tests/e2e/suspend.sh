#!/usr/bin/env bash
# A stop request (SIGTSTP, as job control sends it) gives the shell its screen back before the
# program stops: the normal screen, a visible cursor and the terminal settings it had. `fg`
# takes the terminal again and shows the whole program screen as it was. A stop the program
# cannot see coming (SIGSTOP) leaves the shell's words on its screen; going on repaints it.
source "$(dirname "$0")/lib.sh"

# The pane's text with the clock's time blanked, as a minute may pass while it is stopped.
screen_without_clock() { pane_text | sed -E 's/[0-9]{2}:[0-9]{2}/--:--/g'; }

# wait_for_format FORMAT VALUE: waits until the pane's tmux FORMAT gives VALUE.
wait_for_format() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS < deadline)); do
        if [ "$(pane_format "$1")" = "$2" ]; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $1 to be $2"
}

start_shell
# Started on a line of its own, so that the shell stops there with it and `fg` goes on.
type_line "clear; saved=\$(stty -g)"
type_line "'$SVNX_BIN'"
wait_for_text 'Main Menu'
before=$(screen_without_clock)

kill -TSTP "$(svnx_pid)"
wait_for_text 'Stopped'
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "stopped on the alternate screen"
[ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "stopped with the cursor hidden"
type_line 'r=changed; [ "$(stty -g)" = "$saved" ] && r=same; echo "stopped-tty=$r"'
wait_for_line '^stopped-tty=(same|changed)'
pane_text | grep -qE '^stopped-tty=same' || fail "terminal settings not given back while stopped"

# fg, then waits until the program screen shows again exactly as it was.
go_on() {
    type_line fg
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ "$(screen_without_clock)" = "$before" ]; do
        ((SECONDS < deadline)) || fail "the program screen was not shown again whole"
        sleep 0.1
    done
    [ "$(pane_format '#{alternate_on}')" = 1 ] || fail "the program screen is not on the alternate screen"
}
go_on

kill -STOP "$(svnx_pid)"
wait_for_text 'Stopped'
go_on

quit_from_main_menu
wait_for_format '#{alternate_on}' 0
type_line 'echo "svnx-exit=$?"'
check_restored 0
echo "PASS $E2E_NAME"
