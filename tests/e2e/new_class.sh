#!/usr/bin/env bash
# A class started from scratch: its four details entered, a student, a test and a score given
# on the Test screen, saved on the way back to the Main Menu, then deleted through both
# confirmations; the sample class stays.
source "$(dirname "$0")/lib.sh"

start_shell
run_svnx
wait_for_text 'Main Menu'
press 2
wait_for_text 'Start new class from scratch.'
press 1
wait_for_text 'Administrative Details'

field() {  # field ITEM TEXT: chooses the item and types the text into its field
    press "$1"
    wait_for_text "$2"
    tmx send-keys -t e2e -l "$3"
    press Enter
    wait_for_text "$4"
}
field 1 '[e.g. Lakeview Secondary School]' 'Lakeview Secondary' 'Change school name.'
field 2 '[e.g. (555) 555-0147]' '(555) 555-0147' 'Change school telephone no.'
field 3 'are legal characters]' 'e2e10' 'Change class name.'
field 4 '[e.g. Grade 12 Geography, Advanced level]' 'Grade 10 History' 'Advance to Edit screens.'
press Enter
wait_for_text 'Last name, First name'  # the Edit screens, with the hint of a class without students
tmx send-keys -t e2e -l 'Smith, Ann'  # the first student
press Enter
wait_for_line '^║ Smith, Ann +\* +\* +\* │'
press Up
press Up                               # the test header: naming the blank slot makes a test
tmx send-keys -t e2e -l 'Quiz1'
press Enter
wait_for_text 'Test:Quiz1'
press Down                             # its maximum score
tmx send-keys -t e2e -l '20'
press Enter
wait_for_text 'Max: 20 Per SAvg'
press Down                             # the student's name, then the score beside it
press Right
tmx send-keys -t e2e -l '15'
press Enter
wait_for_line '^║ Smith, Ann +15 +75 +75 │'  # the raw score, its percentage, the average
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Do you want to save these changes?'
press y
wait_for_text 'Data pathname:'  # the Main Menu (its title is also a word of the last screen)
class="$E2E_HOME/SVNX/E2E10.SVD"
[ -f "$class" ] || { ls -la "$E2E_HOME/SVNX" >&2; fail "class file not saved"; }
head -c 8 "$class" | grep -q '^svnx22' || fail "not a class file"
grep -qa 'Lakeview Secondary' "$class" || fail "school name not saved"
grep -qa 'Smith, Ann' "$class" || fail "student not saved"
grep -qa 'Quiz1' "$class" || fail "test not saved"
# 15 as a little-endian IEEE single (0x41700000): the raw score.
od -An -v -tx1 "$class" | tr -s ' \n' '  ' | grep -qF ' 00 00 70 41 ' || fail "score not saved"

press 6
wait_for_text 'Select a Class to Delete'
press Down  # the sample class comes first
press Enter
wait_for_text '<< DELETE E2E10 >>'
wait_for_text 'Go ahead and DELETE this class?'
press y
wait_for_text 'Are you absolutely sure?'
press y
wait_for_text 'Data pathname:'
[ ! -e "$class" ] || fail "class file not deleted"
[ -f "$E2E_HOME/SVNX/CHE-3A1!.SVD" ] || fail "sample class gone"

quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
