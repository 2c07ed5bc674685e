#!/usr/bin/env bash
# Notes and a lesson plan on the sample class: a teacher name is set, a student note is
# written, saved enciphered, read back and exported in plain text; with another teacher name
# the note is refused; then a lesson plan is begun from its template, typed in and saved.
source "$(dirname "$0")/lib.sh"

NOTE='Needs help with stoichiometry'

open_sample_class() {
    wait_for_text 'Main Menu'
    press 1
    wait_for_text 'Select a Class to Edit'
    wait_for_text 'CHE-3A1!'
    press Enter
    wait_for_text 'Test Screen [Alt-Z for'
    wait_for_gone 'Press Alt-H for Help.'
}

leave_class_and_quit() {
    press M-q
    wait_for_text 'Exit to the Main Menu.'
    press Enter
    wait_for_text 'Data pathname:'
    quit_from_main_menu
    check_restored 0
}

start_shell
run_svnx
wait_for_text 'Main Menu'
press 5
wait_for_text 'Change Setup'
press 3
wait_for_text 'NAME:'
tmx send-keys -t e2e -l 'Ms Smith'
press Enter
wait_for_text 'OK?'
press y
wait_for_text 'Password.'
press Escape
wait_for_gone 'Change Setup'

data="$E2E_HOME/SVNX"
open_sample_class
press M-n
wait_for_text 'New Notes File'
wait_for_text '674K'
press Enter
wait_for_text 'Notes on Abernethy, Claire'
wait_for_text 'Teacher: Ms Smith'
tmx send-keys -t e2e -l "$NOTE"
wait_for_text "$NOTE"
press M-s
wait_for_text "$NOTE"
stp="$data/CHE-3A1!.STP"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ -f "$stp" ] || ((SECONDS >= deadline)); do sleep 0.1; done
[ -f "$stp" ] || fail "no Notes file after the save"
[ "$(stat -c %s "$stp")" = $((3864 + 2 * 3828)) ] || fail "the Notes file is not one entry of 2 pages"
grep -qF "$NOTE" "$stp" && fail "the note is stored as plain text"
head -c 24 "$stp" | grep -qF 'Abernethy, Claire' || fail "the entry name is not in slot 1"
press Escape
wait_for_gone 'Notes on Abernethy'

# Read back, then exported: the export is plain text, the screen is emptied until saved.
press M-n
wait_for_text "$NOTE"
press M-e
wait_for_text 'Export Notes Data'
press Enter
wait_for_gone "$NOTE"
xsp="$data/CHE-3A1!.XSP"
grep -qF "$NOTE" "$xsp" || fail "the export does not hold the note"
grep -qF '******************************************************************' "$xsp" ||
    fail "the export has no separator line"
press Escape
wait_for_text 'Changes have been made due to EXPORT.'
press n
wait_for_gone 'Notes on Abernethy'
leave_class_and_quit

# Another teacher name: the note is refused.
sed -i 's/^Ms Smith/Mr Jones/' "$data/SET_UPM.SVC"
grep -q '^Mr Jones' "$data/SET_UPM.SVC" || fail "the teacher name was not changed in the setup file"
run_svnx
open_sample_class
press M-n
wait_for_text 'Access denied to encrypted notes on Abernethy, Claire.'
wait_for_text '(Have you changed the Teacher Name?)'
press Enter
wait_for_gone 'Access denied'

# A lesson plan from the template.
press M-l
wait_for_text 'Pick/Begin Lesson Plan'
wait_for_text 'NU-PLAN!.001'
press Enter
wait_for_text '001 is next available'
press Enter
wait_for_text 'Now enter a lesson description'
tmx send-keys -t e2e -l 'Atoms'
press Enter
wait_for_text 'Lesson Plan: CHE-3A1!.001'
wait_for_text 'GOALS & OBJECTIVES'
tmx send-keys -t e2e -l 'Matter'
wait_for_text 'UNIT:  Matter'
# Ctrl-Home and Shift-Down as the terminal sends them: the first line below the lock, marked.
press C-Home
wait_for_line ' 3,7 *$'
press S-Down
wait_for_line ' 4,7 *$'
press BSpace
wait_for_text 'DELETE marked block?'
press n
wait_for_gone 'DELETE marked block?'
press S-Up  # unmarked again
wait_for_line ' 3,7 *$'
press C-End
wait_for_line ' 21,21 *$'
press M-s
plan="$data/CHE-3A1!.001"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ -f "$plan" ] || ((SECONDS >= deadline)); do sleep 0.1; done
[ -f "$plan" ] || fail "no plan file after the save"
press Escape
wait_for_text 'CHE-3A1!  .001Atoms'
press Escape
wait_for_gone 'Pick/Begin Lesson Plan'
leave_class_and_quit

printf 'CHE-3A1!.001  Atoms\r\n' | cmp -s - <(head -n 1 "$plan") || fail "line 1 of the plan: $(head -n 1 "$plan" | od -c)"
sed -n 2p "$plan" | grep -qE '^Teacher: Mr Jones +Created: [0-9]{2}-[0-9]{2}-[0-9]{2}'$'\r''$' ||
    fail "line 2 of the plan: $(sed -n 2p "$plan")"
printf 'UNIT:  Matter\r\n' | cmp -s - <(sed -n 4p "$plan") || fail "line 4 of the plan"
[ "$(wc -l <"$plan")" = 21 ] || fail "the plan is not 21 lines"
echo "PASS $E2E_NAME"
