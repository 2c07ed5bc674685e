# Shared helpers of the end-to-end tests: the program runs in a shell in a tmux pane of a
# tmux server of its own, with a fresh folder for drive C:. Source it with the path of the
# svnx binary as $1.
set -euo pipefail

SVNX_BIN=$(realpath "$1")
E2E_NAME=$(basename "$0" .sh)
E2E_SOCKET="svnx-e2e-${E2E_NAME}-$$"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/svnx-e2e-${E2E_NAME}.XXXXXX")
E2E_HOME="$E2E_DIR/home"
E2E_TIMEOUT=${E2E_TIMEOUT:-15}

# E2E_SERVER names another tmux server of the test (see start_second_shell).
tmx() { tmux -L "${E2E_SERVER:-$E2E_SOCKET}" -f /dev/null "$@"; }
E2E_SERVERS=("$E2E_SOCKET")

e2e_cleanup() {
    local server
    for server in "${E2E_SERVERS[@]}"; do
        tmux -L "$server" -f /dev/null kill-server >/dev/null 2>&1 || true
    done
    # The program may still be ending (the hang-up of the pane) and writing into its folder.
    local tries=20
    until rm -rf "$E2E_DIR" 2>/dev/null || ((--tries == 0)); do sleep 0.1; done
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL ($E2E_NAME): $*" >&2
    echo "---- pane ----" >&2
    tmx capture-pane -p -J -t e2e >&2 2>/dev/null || true
    echo "--------------" >&2
    exit 1
}

# start_shell [COLS ROWS]: a plain shell in a window of exactly that size (80 x 50 by
# default), with a clean environment.
start_shell() {
    local cols=${1:-80} rows=${2:-50}
    tmx start-server \; \
        set -g default-terminal tmux-256color \; \
        set -s extended-keys always \; \
        set -s escape-time 0 \; \
        set -g status off \; \
        new-session -d -s e2e -x "$cols" -y "$rows" \
        "env -i PATH='$PATH' HOME='$E2E_DIR' TERM=tmux-256color LANG=C.UTF-8 \
         ESCDELAY=25 SVNX_HOME='$E2E_HOME' PS1='e2e\$ ' bash --norc --noprofile" \; \
        set -g window-size manual
    wait_for_text 'e2e$'
}

# start_second_shell NAME: a second shell like the first on a tmux server of its own, on the
# same drive C: (two programs on one shared folder), the server "$E2E_SOCKET-NAME". The
# helpers work on it with E2E_SERVER set to that name.
start_second_shell() {
    local server="$E2E_SOCKET-$1"
    E2E_SERVERS+=("$server")
    E2E_SERVER=$server start_shell >/dev/null
}

# type_line TEXT: types a command line into the pane and presses Enter.
type_line() {
    tmx send-keys -t e2e -l "$1"
    tmx send-keys -t e2e Enter
}

# press KEY...: tmux key names (Enter, Escape, F1, C-c ...).
press() { tmx send-keys -t e2e "$@"; }

pane_text() { tmx capture-pane -p -J -t e2e; }

# wait_for_text TEXT: waits until the pane shows TEXT (a fixed string).
wait_for_text() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS < deadline)); do
        if pane_text | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for: $1"
}

# wait_for_gone TEXT: waits until the pane no longer shows TEXT (a fixed string), so that the
# next key reaches the prompt that follows.
wait_for_gone() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS < deadline)); do
        if ! pane_text | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for this to go: $1"
}

# wait_for_line REGEX: waits until a line of the pane matches the extended regular expression.
wait_for_line() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS < deadline)); do
        if pane_text | grep -qE -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for a line matching: $1"
}

# wait_for_change FILE COPY: waits until FILE differs from COPY, the file as it was before.
wait_for_change() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS < deadline)); do
        if ! cmp -s -- "$1" "$2"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $1 to change"
}

# save_class FILE NAME: Alt-S on an Edit screen, waiting until FILE is written and the
# "Saving NAME..." box has gone. The save watches the keyboard for Esc and takes any key typed
# meanwhile, so the next key must wait for it.
save_class() {
    cp -- "$1" "$E2E_DIR/unsaved-class"
    press M-s
    wait_for_change "$1" "$E2E_DIR/unsaved-class"
    wait_for_gone "Saving $2..."
}

# pane_format FORMAT: a tmux format of the pane (#{alternate_on}, #{cursor_flag} ...).
pane_format() { tmx display-message -p -t e2e "$1"; }

# run_svnx ARGS: runs the program from the shell, recording the terminal settings before it
# starts so that check_restored can compare them after it ends.
run_svnx() {
    type_line "clear; saved=\$(stty -g); '$SVNX_BIN' $*; echo \"svnx-exit=\$?\""
}

# svnx_pid: the process id of the program started by this test.
svnx_pid() {
    local p
    for p in $(pgrep -f -- "$SVNX_BIN"); do
        if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "SVNX_HOME=$E2E_HOME"; then
            echo "$p"
            return 0
        fi
    done
    fail "no program process found"
}

# quit_from_main_menu: Alt-Q on the Main Menu, then Y to confirm.
quit_from_main_menu() {
    wait_for_text 'Main Menu'
    press M-q
    wait_for_text 'Quit Scorvane Plus?'
    press y
}

# print_test_page_and_quit: from the printer's test question on Choose a Printer, prints the
# test page, leaves Change Setup and quits; the program ends with status 0.
print_test_page_and_quit() {
    wait_for_text 'Do you want to test this printer?'
    press y
    wait_for_text 'Turn printer on and press any key.'
    press Space
    wait_for_text 'Printer setup.'
    press 9
    wait_for_gone 'Change Setup'
    wait_for_text 'Edit a class.'
    quit_from_main_menu
    check_restored 0
}

# print_when_ready: at "Ready To Print", prints the report and waits for the report menu again.
print_when_ready() {
    wait_for_text 'Turn printer on, with print head at perforation.'
    press Enter
    wait_for_gone 'print head at perforation'
    wait_for_text 'Use the arrow and Enter keys to select a report'
}

# quit_from_report_menu: from the report menu back to the Edit screens, out to the Main Menu and
# quits; the program ends with status 0.
quit_from_report_menu() {
    press M-e
    wait_for_text 'Test Screen [Alt-Z for'
    press M-q
    wait_for_text 'Exit to the Main Menu.'
    press Enter
    wait_for_text 'Data pathname:'
    quit_from_main_menu
    check_restored 0
}

# check_restored STATUS: the program has ended with STATUS and left the terminal as it was:
# the same stty settings, the normal screen, a visible cursor.
check_restored() {
    wait_for_line "svnx-exit=$1( |$)"
    # The answer is printed from a variable, so that the typed command line cannot match it.
    type_line 'r=changed; [ "$(stty -g)" = "$saved" ] && r=same; echo "tty=$r"'
    wait_for_line '^tty=(same|changed)'
    pane_text | grep -qE '^tty=same' || fail "terminal settings not restored"
    [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
    [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
}
