#!/usr/bin/env bash
# The attendance report, missing assignments and the class summary of the sample class, each
# printed to a file named in the To A File dialogue, then graph paper on the unmapped LPT1,
# which writes a PDF into PRINTS of drive C:.
source "$(dirname "$0")/lib.sh"

# to_file NAME: redirects the next report to the file NAME.
to_file() {
    press M-f
    wait_for_text 'Print Report To A File'
    tmx send-keys -t e2e -l "$1"
    press Enter
    wait_for_text "Output re-directed to $1"
}

# choose ITEM: from the menu item chosen last (LAST) to ITEM.
LAST=1
choose() {
    local downs=$((($1 - LAST + 16) % 16))
    for _ in $(seq "$downs"); do press Down; done
    press Enter
    LAST=$1
}

# title_and_copies: the first entries of the two title lists, draft, one copy; then prints.
title_quality_copies() {
    wait_for_text 'From the two lists, build a title for the report:'
    press Enter
    press Enter
    wait_for_text 'Finished?'
    press Enter
    wait_for_text 'Print in Near Letter Quality (NLQ)?'
    press Enter
    wait_for_text 'Number of copies: 1'
    press Enter
    wait_for_text "This report will print to $1"
    press Enter
    wait_for_gone 'Printing...'
    wait_for_text 'Use the arrow and Enter keys to select a report'
}

# dated: today's date in the form shown first.
dated() {
    wait_for_text 'Press PgUp, PgDn to select date format'
    press Enter
}

start_shell
run_svnx
wait_for_text 'Main Menu'
press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'
press M-r
wait_for_text 'Print a Report'

to_file ATTEND.TXT
choose 4
wait_for_text 'Include these attendance figures?'
press Enter Enter Enter
dated
title_quality_copies ATTEND.TXT

to_file MISSING.TXT
choose 6
wait_for_text 'Print Student Number instead of Name?'
press Enter
wait_for_text 'Include test description with each test name?'
press Enter
dated
title_quality_copies MISSING.TXT

to_file SUMMARY.TXT
choose 7
wait_for_text 'Raise an average of 47%-49% to 50% and 50% to 51%?'
press Enter
wait_for_text 'Print Student Number instead of Name?'
press Enter
dated
title_quality_copies SUMMARY.TXT

# Leaving the menu ends the redirection: graph paper goes to LPT1.
press M-e
wait_for_text 'Test Screen [Alt-Z for'
press M-r
wait_for_text 'Print a Report'
wait_for_gone 'Output re-directed'
LAST=7
choose 14
wait_for_text 'Number of copies: 1'
press Enter
print_when_ready
quit_from_report_menu

# find_report NAME: the text of the file the program wrote, wherever drive C: put it, without
# the printer's codes (Epson FX-85: ESC @, E, F, P, -0/1, x0/1 and the pitch bytes).
find_report() {
    local found
    found=$(find "$E2E_DIR" -iname "$1" -type f | head -1)
    [[ -n $found ]] || fail "no $1 was written: $(find "$E2E_DIR" -type f | head -20)"
    perl -pe 's/\e(?:-[01]|x[01]|[\@EFP])//g; s/[\x0e\x0f\x12\x14\r]//g; s/\f/\n/g' "$found"
}
# has TEXT FILE-TEXT: the report holds a line matching the extended regular expression.
has() { grep -qE -- "$1" <<<"$2" || fail "the report lacks a line like: $1"; }

attendance=$(find_report ATTEND.TXT)
has 'ATTENDANCE REPORT' "$attendance"
has '^ {31}Absences  Unauth\.Abs\.  Times Late' "$attendance"
has '^        Abernethy, Claire \.+ +[0-9]+ +[0-9]+ +[0-9]+$' "$attendance"
has '^        Zielinski, Hanna \.+ +[0-9]+ +[0-9]+ +[0-9]+$' "$attendance"
has '^ {21}TOTALS--> +[0-9]+ +[0-9]+ +[0-9]+$' "$attendance"
rows=$(grep -cE '^        [A-Z][^ ]*, .* \.+ ' <<<"$attendance")
[[ $rows == 25 ]] || fail "the attendance report lists $rows students, not 25"

missing=$(find_report MISSING.TXT)
has 'MISSING ASSIGNMENTS' "$missing"
has '^ {32}Assignments  Current Avg  With Zeros$' "$missing"
has '^        Assignment     Assignment Description$' "$missing"

summary=$(find_report SUMMARY.TXT)
has 'CLASS SUMMARY' "$summary"
has '^        Students: 25 $' "$summary"
has '^        Class average: [0-9]+%$' "$summary"
has '^        Standard deviation: [0-9.]+ $' "$summary"
has '^        Failed: [0-9]+  \([0-9.]+%\)$' "$summary"
has '^        50 is a raised 47%-49%, and 51% is a raised 50%\.$' "$summary"

shopt -s nullglob
pdfs=("$E2E_HOME/PRINTS"/*.pdf)
((${#pdfs[@]} == 1)) || fail "expected one PDF in PRINTS, found ${#pdfs[@]}"
pages=$(pdfinfo "${pdfs[0]}" | awk '/^Pages:/ {print $2}')
[[ $pages == 1 ]] || fail "graph paper printed on $pages pages"
grid=$(pdftotext -layout "${pdfs[0]}" - | grep -cE '\|( +\|){40}')
((grid == 55)) || fail "the PDF shows $grid grid lines, not 55"
echo "PASS $E2E_NAME"
