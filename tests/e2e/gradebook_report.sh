#!/usr/bin/env bash
# The gradebook reports from the Edit screens' report menu: report 1 to the screen ("SCRN:"),
# where the whole report shows and waits for a key, then report 2 to the unmapped LPT1, which
# writes a PDF into PRINTS of drive C:.
source "$(dirname "$0")/lib.sh"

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
wait_for_text 'Printer setup: Epson FX-85 at LPT1'

# Report 1 to the screen.
press M-f
wait_for_text 'Print Report To A File'
tmx send-keys -t e2e -l 'SCRN:'
press Enter
wait_for_text 'Output re-directed to SCRN:'
press Enter                              # Gradebook report 1 (9).
wait_for_text 'Print all tests?'
press Enter
wait_for_text 'Print Student Number instead of Name?'
press Enter
wait_for_text 'Press PgUp, PgDn to select date format'
press Enter
wait_for_text 'Number of copies: 1'
press Enter
wait_for_text 'This report will print to SCRN:'
press Enter
# The last page across (P.2, three tests) ends with the last student and its four test
# averages; the first page's averages line holds more and runs on. A key pressed before that
# line shows would stop the report.
wait_for_line '^ +TEST AVERAGE--> +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ *$'
wait_for_text 'Zielinski, Hanna'
press Space
wait_for_text 'Output re-directed to SCRN:'

# Leaving the menu ends the redirection: report 2 goes to LPT1.
press M-e
wait_for_text 'Test Screen [Alt-Z for'
press M-r
wait_for_text 'Print a Report'
wait_for_gone 'Output re-directed'
press Down
press Enter                              # Gradebook report 2 (14).
wait_for_text 'Print all tests?'
press Enter
wait_for_text 'Print Student Number instead of Name?'
press Enter
wait_for_text 'Press PgUp, PgDn to select date format'
press Enter
wait_for_text 'Number of copies: 1'
press Enter
print_when_ready
quit_from_report_menu

shopt -s nullglob
pdfs=("$E2E_HOME/PRINTS"/*.pdf)
((${#pdfs[@]} == 1)) || fail "expected one PDF in PRINTS, found ${#pdfs[@]}"
pages=$(pdfinfo "${pdfs[0]}" | awk '/^Pages:/ {print $2}')
[[ $pages == 1 ]] || fail "14 tests and 25 students printed on $pages pages"
text=$(pdftotext -layout "${pdfs[0]}" -)
for wanted in 'CLASS: CHE-3A1!' 'Abernethy, Claire' 'Zielinski, Hanna' 'TEST AVERAGE-->'; do
    grep -qF -- "$wanted" <<<"$text" || fail "the PDF lacks: $wanted"
done
echo "PASS $E2E_NAME"
