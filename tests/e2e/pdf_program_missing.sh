#!/usr/bin/env bash
# The program on its own, with no PDF program beside it nor in an installation's folder of helper
# programs: it starts as ever, and a screen print to a ".PDF" file is refused at once with
# "CANNOT PRINT TO:" and the reason; a screen print to a text file still works.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$SVNX_BIN" "$E2E_DIR/bin/svnx"
SVNX_BIN="$E2E_DIR/bin/svnx"
ldd "$SVNX_BIN" 2>/dev/null | grep -qE 'libcairo|libfontconfig' &&
    fail "the program links the PDF libraries"

start_shell
run_svnx
wait_for_text 'Main Menu'
press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'

press M-f
wait_for_text 'Print Screen To A File'
tmx send-keys -t e2e -l 'SHOT.PDF'
press Enter
wait_for_text 'This screen will print to SHOT.PDF'
press Enter
wait_for_text 'CANNOT PRINT TO: SHOT.PDF'
wait_for_text 'PDF output needs the program svnx-pdf:'
wait_for_text 'svnx-pdf was not found'
press Enter
wait_for_text 'This screen will print to SHOT.PDF'
press Escape
wait_for_gone 'Ready To Print'
[ -z "$(find "$E2E_HOME" -iname 'SHOT.PD*')" ] || fail "a PDF file was made"

press M-f
wait_for_text 'Print Screen To A File'
tmx send-keys -t e2e -l 'SHOT.TXT'
press Enter
wait_for_text 'This screen will print to SHOT.TXT'
press Enter
wait_for_gone 'Ready To Print'
deadline=$((SECONDS + E2E_TIMEOUT))
until shot=$(find "$E2E_HOME" -name SHOT.TXT) && [ -n "$shot" ] &&
    grep -qF 'Abernethy, Claire' "$shot"; do
    ((SECONDS < deadline)) || fail "the text screen print is missing"
    sleep 0.1
done

press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Data pathname:'
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
