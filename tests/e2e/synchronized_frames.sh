#!/usr/bin/env bash
# Every frame the program draws is sent inside synchronized output (CSI ? 2026 h ... l), so a
# terminal that knows the mode never shows one half drawn: in the program's raw output the
# begins and ends alternate, and no cursor address stands outside a frame.
source "$(dirname "$0")/lib.sh"

raw="$E2E_DIR/output.bin"
start_shell
tmx pipe-pane -O -t e2e "cat >> '$raw'"
run_svnx
wait_for_text 'Main Menu'
wait_for_text 'Edit a class.'
press Down
quit_from_main_menu
check_restored 0
tmx pipe-pane -t e2e  # the pipe closes: everything written is in the file

# The order of the begins (h) and ends (l).
order=$(grep -aoE $'\e\\[\\?2026[hl]' "$raw" | sed 's/.*2026//' | tr -d '\n' || true)
[[ $order =~ ^(hl)+$ ]] || fail "frames not each begun and ended: ${order:0:80}"
((${#order} >= 4)) || fail "fewer than two frames: $order"
# With the frames taken out, no cursor address is left.
perl -0777 -ne 's/\e\[\?2026h.*?\e\[\?2026l//gs; exit(/\e\[\d+;\d+H/ ? 1 : 0)' "$raw" ||
    fail "a cursor address was sent outside a frame"
echo "PASS $E2E_NAME"
