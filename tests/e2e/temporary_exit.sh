#!/usr/bin/env bash
# Alt-T on the Edit screens: after the caution about unsaved changes the command processor
# named by COMSPEC runs in the terminal, on a cleared screen under the program's notes; EXIT
# brings back the same Edit screen, and a second Alt-T starts afresh.
source "$(dirname "$0")/lib.sh"

# The pane without its first row (the clock) and without trailing blanks.
screen_below_title() { pane_text | tail -n +2 | sed 's/ *$//'; }

# The screen the command processor starts on: cleared, the two notes in yellow on black at
# the top, the prompt at the start of row 5, nothing else.
check_shell_screen() {
    local expected
    expected=$(printf '%s\n' \
        '       ► From here, you can use the usual DOS commands to copy files,' \
        '         format disks, get a directory listing, etc.' \
        '' \
        '       ► Type EXIT at the DOS prompt to re-enter Scorvane Plus.' \
        'shell>')
    local shown
    shown=$(pane_text | sed 's/ *$//')
    [ "$(head -n 5 <<<"$shown")" = "$expected" ] || {
        diff <(echo "$expected") <(head -n 5 <<<"$shown") >&2 || true
        fail "the notes and the prompt are not on a cleared screen"
    }
    [ -z "$(tail -n +6 <<<"$shown" | tr -d '\n')" ] || fail "more than the notes on the screen"
    local first
    first=$(tmx capture-pane -p -e -t e2e | head -n 1)
    # White on black (SGR 40 for the background), the note in yellow (bright yellow: 93).
    grep -qE $'\e\\[40m.*\e\\[93m► From here' <<<"$first" ||
        fail "the first note is not yellow on black: $(cat -v <<<"$first")"
}

start_shell
type_line "export COMSPEC=/bin/sh PS1='shell> '"
run_svnx
wait_for_text 'Main Menu'
press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'
press Right  # the first student's score, out of 20: an unsaved change, for the caution
tmx send-keys -t e2e -l 7
wait_for_text 'Abernethy, Claire       7'
press Enter
wait_for_line 'Abernethy, Claire +7 +35 '
before=$(screen_below_title)

press M-t
wait_for_text 'CAUTION!'
wait_for_text 'As a precaution, you should save this file'
press Enter
wait_for_text 'Type EXIT at the DOS prompt'
wait_for_line '^shell> *$'
check_shell_screen
type_line 'echo first-session'
wait_for_line '^first-session'
type_line exit
wait_for_text 'Test Screen [Alt-Z for'
same_edit_screen() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ "$(screen_below_title)" = "$before" ]; do
        ((SECONDS < deadline)) || {
            diff <(echo "$before") <(screen_below_title) >&2 || true
            fail "not the same Edit screen after the temporary exit"
        }
        sleep 0.1
    done
}
same_edit_screen

# A second exit starts on a cleared screen again, without the first session.
press M-t
wait_for_text 'CAUTION!'
press Enter
wait_for_text 'Type EXIT at the DOS prompt'
wait_for_line '^shell> *$'
check_shell_screen
type_line exit
wait_for_text 'Test Screen [Alt-Z for'
same_edit_screen

# The change is still there, unsaved: leaving asks about it.
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Do you want to save these changes?'
press n
wait_for_text 'Data pathname:'
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
