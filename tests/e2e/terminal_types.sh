#!/usr/bin/env bash
# The program on other terminal types than the pane's own: eight colours, the Linux console
# (no alternate screen, cursor controls of its own), a terminal without colours and NO_COLOR.
# Each shows the Main Menu with its selected item marked the way the terminal can, quits and
# gives the terminal back.
source "$(dirname "$0")/lib.sh"

# environment | what the selected item's line carries (a pattern for grep -E)
CASES=(
    "TERM=xterm|\\[30m.*\\[47m  1\\. Edit a class\\."
    "TERM=linux|\\[30m.*\\[47m  1\\. Edit a class\\."
    "TERM=xterm-mono|\\[7m  1\\. Edit a class\\."
    "NO_COLOR=1|\\[7m  1\\. Edit a class\\."
)

start_shell
for case in "${CASES[@]}"; do
    environment=${case%%|*}
    selected=${case#*|}
    type_line "clear; saved=\$(stty -g); env $environment '$SVNX_BIN'; echo \"svnx-exit=\$?\""
    wait_for_text 'Main Menu'
    wait_for_text '1. Edit a class.'
    tmx capture-pane -e -p -t e2e | grep -qE -- "$selected" ||
        fail "$environment: selected item not shown as $selected"
    quit_from_main_menu
    check_restored 0
done
echo "PASS $E2E_NAME"
