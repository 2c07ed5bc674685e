#!/usr/bin/env bash
# Choose a Printer's test page goes through print commands: one that fails gives the printer
# message and the question again, one that works receives the page byte for byte.
source "$(dirname "$0")/lib.sh"

OUT="$E2E_DIR/page.prn"
start_shell
type_line "clear; saved=\$(stty -g); SVNX_LPT1='|cat > \"$OUT\"' SVNX_LPT2='|cat >/dev/null; exit 3' '$SVNX_BIN'; echo \"svnx-exit=\$?\""
wait_for_text 'Main Menu'
press 5
wait_for_text 'Change Setup'
press 1
wait_for_text 'Choose a Printer'
wait_for_text 'Epson FX-85'
press Enter                 # Epson FX-85
wait_for_text 'Print at parallel port LPT1'
press Right                 # LPT2: the command that fails
wait_for_text 'Print at parallel port LPT2'
press Enter
wait_for_text 'Do you want to test this printer?'
press y
wait_for_text 'Turn printer on and press any key.'
press Space
wait_for_text 'PRINTER NOT READY AT LPT2'
press Enter
wait_for_gone 'PRINTER NOT READY'
wait_for_text 'Do you want to test this printer?   yes [NO]'
wait_for_gone 'Turn printer on'
press Escape                # back to the port
wait_for_gone 'Do you want to test this printer?'
press Left                  # LPT1
wait_for_text 'Print at parallel port LPT1'
press Enter
print_test_page_and_quit

printf '\033@\033P       \033P\033FEpson FX-85 - this is draft Pica (10 cpi).\r\n''       \033EThis is bold draft.\033F\r\n''       \033-1This is underlined print.\033-0\033P\r\n''       \033x1This is Near Letter Quality print.\033x0\033P\r\n''       \016This is wide print (5 cpi).\024\033P\r\n''       \017This is condensed print (17 cpi).\022\033P\r\n''       The above lines should be single-spaced.\r\n\014' >"$E2E_DIR/expected.prn"
cmp "$OUT" "$E2E_DIR/expected.prn" || fail "the test page differs from the printer table's bytes"
grep -q '^1Epson FX-85' "$E2E_HOME/SVNX/SET_UPM.SVC" || fail "port 1 not saved with the printer"
echo "PASS $E2E_NAME"
