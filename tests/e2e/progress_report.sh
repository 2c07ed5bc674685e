#!/usr/bin/env bash
# Progress reports for two students picked on the student list, each tagged with a stock
# comment and one typed with accented letters, printed through the unmapped LPT1 into a PDF
# in PRINTS of drive C:.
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
press Down Down
press Enter                              # Progress report.
wait_for_text 'Print a report for every student?'
press n
wait_for_text 'Press the spacebar to select or deselect a student.'
press Space                              # the first student
press Down Down
press Space                              # the third
press Enter

wait_for_text 'Students remaining: 1'
wait_for_text 'Works well independently and meets'
press Space                              # stock comment 1
wait_for_text '<Esc> to'
tmx send-keys -t e2e -l 'Très bien, élève ñ ü'
wait_for_text 'Très bien, élève ñ ü'
press Enter
press Enter                              # two empty slots
press Enter
wait_for_text '<Enter>'
press Enter                              # next student
wait_for_text 'Students remaining: 0'
press Down
press Space                              # stock comment 2
wait_for_text '<Esc> to'
press Enter Enter Enter
wait_for_text '<Enter>'
press Enter

wait_for_text 'Press PgUp, PgDn to select date format'
press Enter
wait_for_text 'Include these attendance figures?'
press Enter Enter Enter
wait_for_text 'Select the grade format you want to print:'
press 3                                  # numeric and letter
wait_for_text 'Include Parent/Guardian signature line?'
press Enter
wait_for_text 'From the two lists, build a title for the report:'
press 1                                  # FIRST
press 1                                  # TERM
wait_for_text 'Finished?'
press Enter
wait_for_text 'Print in Near Letter Quality (NLQ)?'
press Enter
wait_for_text 'Number of copies: 1'
press Enter
print_when_ready
quit_from_report_menu

shopt -s nullglob
pdfs=("$E2E_HOME/PRINTS"/*.pdf)
((${#pdfs[@]} == 1)) || fail "expected one PDF in PRINTS, found ${#pdfs[@]}"
pages=$(pdfinfo "${pdfs[0]}" | awk '/^Pages:/ {print $2}')
[[ $pages == 1 ]] || fail "two progress reports printed on $pages pages"
text=$(pdftotext -layout "${pdfs[0]}" -)
for wanted in 'PROGRESS REPORT' 'STUDENT: Abernethy, Claire' 'COURSE: CHE-3A1!' \
    'Works well independently and meets deadlines.' 'Très bien, élève ñ ü' \
    'Is a pleasure to have in class.' 'Parent/Guardian:' 'Teacher:'; do
    grep -qF -- "$wanted" <<<"$text" || fail "the PDF lacks: $wanted"
done
(($(grep -c 'PROGRESS REPORT' <<<"$text") == 2)) || fail "not two letters on the page"
(($(grep -c 'Current grade:' <<<"$text") == 2)) || fail "not two grades"
echo "PASS $E2E_NAME"
