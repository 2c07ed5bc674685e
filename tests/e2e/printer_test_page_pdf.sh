#!/usr/bin/env bash
# The LaserJet's test page on a port that makes PDF files: one new PDF in the folder, whose
# text is the test page's.
source "$(dirname "$0")/lib.sh"

PRINTS="$E2E_DIR/prints"
start_shell
type_line "clear; saved=\$(stty -g); SVNX_LPT1='pdf:$PRINTS' '$SVNX_BIN'; echo \"svnx-exit=\$?\""
wait_for_text 'Main Menu'
press 5
wait_for_text 'Change Setup'
press 1
wait_for_text 'Choose a Printer'
wait_for_text 'Epson FX-85'
for _ in $(seq 26); do press Down; done
press Enter                 # HP LaserJet IID, entry 27
wait_for_text 'Print at parallel port LPT1'
wait_for_text 'HP LaserJet IID'
press Enter
print_test_page_and_quit

shopt -s nullglob
pdfs=("$PRINTS"/*.pdf)
((${#pdfs[@]} == 1)) || fail "expected one PDF in the folder, found ${#pdfs[@]}: $(ls -a "$PRINTS")"
[[ $(basename "${pdfs[0]}") =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\.pdf$ ]] ||
    fail "the PDF is not named by date and time: ${pdfs[0]}"
pages=$(pdfinfo "${pdfs[0]}" | awk '/^Pages:/ {print $2}')
[[ $pages == 1 ]] || fail "the test page printed on $pages pages"
pdftotext -layout "${pdfs[0]}" - | tr -d '\f' | sed -e 's/^ *//' -e 's/ *$//' -e '/^$/d' \
    >"$E2E_DIR/text.txt"
cat >"$E2E_DIR/expected.txt" <<'TEXT'
HP LaserJet IID - this is draft Pica (10 cpi).
This is bold draft.
This is underlined print.
(NLQ is not available)
(Wide print is not available with this printer)
This is condensed print (16.6 cpi).
The above lines should be single-spaced.
TEXT
diff "$E2E_DIR/expected.txt" "$E2E_DIR/text.txt" || fail "the PDF's text is not the test page"
echo "PASS $E2E_NAME"
