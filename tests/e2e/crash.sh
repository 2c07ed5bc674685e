#!/usr/bin/env bash
# Signals whose default action ends the program at once (a quit request, a crash): the
# terminal is given back, and the program still ends by that signal.
source "$(dirname "$0")/lib.sh"

start_shell
type_line 'ulimit -c 0'
for sig in QUIT SEGV; do
    run_svnx
    wait_for_text 'Main Menu'
    kill -"$sig" "$(svnx_pid)"
    check_restored $((128 + $(kill -l "$sig")))
done
echo "PASS $E2E_NAME"
