#!/usr/bin/env bash
# A roster pasted into the blank name row of a new class makes one student per line, accented
# names kept in the code page, and a pasted column of scores fills down the test's column.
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
field 3 'are legal characters]' 'roster' 'Change class name.'
field 4 '[e.g. Grade 12 Geography, Advanced level]' 'Grade 10 History' 'Advance to Edit screens.'
press Enter
wait_for_text 'Last name, First name'
wait_for_gone 'Last name, First name'

paste_text() {  # paste_text TEXT: a bracketed paste, line feeds sent as the terminal sends them
    tmx set-buffer -b e2e "$1"
    tmx paste-buffer -p -d -b e2e -t e2e
}
paste_text $'Smith, Ann\nJones, Bo\nNúñez, José\n'
wait_for_line '^║ Smith, Ann +\* +\* +\* │'
wait_for_line '^║ Jones, Bo +\* +\* +\* │'
wait_for_line '^║ Núñez, José +\* +\* +\* │'

# From the blank row below the three students, up past them and the maximum to the test name
# in the header: naming the blank slot makes a test.
for _ in 1 2 3 4 5; do press Up; done
tmx send-keys -t e2e -l 'Quiz1'
press Enter
wait_for_text 'Test:Quiz1'
press Down
tmx send-keys -t e2e -l '20'
press Enter
wait_for_text 'Max: 20 Per SAvg'
press Down
press Right  # Smith's score
paste_text $'15\n18\n10\n'
wait_for_line '^║ Smith, Ann +15 +75 +75 │'
wait_for_line '^║ Jones, Bo +18 +90 +90 │'
wait_for_line '^║ Núñez, José +10 +50 +50 │'

press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Do you want to save these changes?'
press y
wait_for_text 'Data pathname:'
class="$E2E_HOME/SVNX/ROSTER.SVD"
[ -f "$class" ] || fail "class file not saved"
grep -qa 'Jones, Bo' "$class" || fail "the second pasted student was not saved"
# Núñez, José in code page 437: ú A3, ñ A4, é 82.
LC_ALL=C grep -qaF "$(printf 'N\xa3\xa4ez, Jos\x82')" "$class" || fail "the accented name was not kept"

quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
