#!/usr/bin/env bash
# Two screen prints (Alt-F) of the Test screen into one ".PDF" file: the document has two
# pages, each holding one whole screen image from its top line down.
source "$(dirname "$0")/lib.sh"

TITLE='Test Screen [Alt-Z for'

# wait_for_pages N: waits until SHOTS.PDF, somewhere on drive C:, is a document of N pages (it
# is replaced in one step, so it is never read half written).
wait_for_pages() {
    local deadline=$((SECONDS + E2E_TIMEOUT)) pdf pages=none
    while ((SECONDS < deadline)); do
        pdf=$(find "$E2E_HOME" -name SHOTS.PDF)
        if [ -n "$pdf" ]; then
            pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
            [[ $pages == "$1" ]] && return 0
        fi
        sleep 0.1
    done
    fail "timed out waiting for SHOTS.PDF of $1 pages (it has: $pages)"
}

start_shell
run_svnx
wait_for_text 'Main Menu'
press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'CHE-3A1!'
press Enter
wait_for_text "$TITLE"
wait_for_gone 'Press Alt-H for Help.'

for shot in 1 2; do
    press M-f
    wait_for_text 'Print Screen To A File'
    tmx send-keys -t e2e -l 'SHOTS.PDF'
    press Enter
    wait_for_text 'This screen will print to SHOTS.PDF'
    press Enter
    wait_for_gone 'Ready To Print'
    wait_for_pages "$shot"
done
pdf=$(find "$E2E_HOME" -name SHOTS.PDF)

# Each page starts with a screen's top and holds only that screen: its title once, and 50
# lines at most.
for page in 1 2; do
    pdftotext -f "$page" -l "$page" -layout "$pdf" "$E2E_DIR/page$page.txt"
    titles=$(grep -cF -- "$TITLE" "$E2E_DIR/page$page.txt" || true)
    [[ $titles == 1 ]] || fail "page $page shows the screen's title $titles times"
    first=$(grep -m1 -v '^\s*$' "$E2E_DIR/page$page.txt")
    [[ $first == *'═'* ]] || fail "page $page does not start with the screen's top border: $first"
    lines=$(tr -d '\f' <"$E2E_DIR/page$page.txt" | sed '/^\s*$/d' | wc -l)
    ((lines <= 50)) || fail "page $page holds $lines lines"
done

press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Data pathname:'
quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
