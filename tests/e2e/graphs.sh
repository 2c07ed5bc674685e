#!/usr/bin/env bash
# The graphs of a real class: the sample class's marks made into a class of 24 tests by the
# companion command, then a student graph (scrolled and paged), a test graph (paged, adjusted
# to a new SD and average, its adjusted table looked at, printed to a file with Alt-F) and the
# class graph. Leaving the class asks nothing and its file is byte-identical.
source "$(dirname "$0")/lib.sh"

TOOL="$(dirname "$SVNX_BIN")/svnx-tool"
[ -x "$TOOL" ] || fail "no companion command beside the program"

start_shell
run_svnx
wait_for_text 'Main Menu'
sample="$E2E_HOME/SVNX/CHE-3A1!.SVD"
[ -f "$sample" ] || fail "no sample class"

# The sample's twelve tests and their marks once more as R1..R12, at weight 0: 24 tests, so
# the student graph shows tests 4..24 and scrolls. The marks are the CSV's last twelve fields
# (a quoted name's comma only adds a field at the front).
"$TOOL" export "$sample" --format csv -o "$E2E_DIR/sample.csv" || fail "export failed"
tr -d '\r' <"$E2E_DIR/sample.csv" | awk -F, -v OFS=, '{
    extra = ""
    for (i = NF - 11; i <= NF; i++)
        extra = extra OFS (NR == 1 ? "R" (i - NF + 12) : $1 == "Weight" ? 0 : $i)
    print $0 extra
}' >"$E2E_DIR/long.csv"
class="$E2E_HOME/SVNX/BIO-12.SVD"
"$TOOL" import "$class" "$E2E_DIR/long.csv" --school 'Lakeview Secondary School' \
    --phone '(555) 014-2270' --course 'Biology 12' >/dev/null || fail "import failed"
cp "$class" "$E2E_DIR/before.SVD"
cp "$sample" "$E2E_DIR/sample-before.SVD"

press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'BIO-12'
press Enter  # the first class of the list
wait_for_text 'Test Screen [Alt-Z for'
wait_for_line 'Abernethy, Claire'

# wait_for_row ROW TEXT: waits until screen row ROW holds TEXT.
wait_for_row() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while ((SECONDS < deadline)); do
        if pane_text | sed -n "$1p" | grep -qF -- "$2"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for row $1 to show: $2"
}

# The student graph of the first student: tests 4 (Unit1) to 24 (R12), the earliest at the
# bottom, the down arrow before the first test's date (its name: the tests have no dates).
press M-g
wait_for_text 'Cumulative Average'
wait_for_text 'Abernethy, Claire ('
wait_for_text 'WEIGHTED AVERAGE AS A PERCENTAGE'
wait_for_row 37 '↓Unit1 to'
wait_for_row 38 ' R12'
wait_for_row 44 ' Unit1x'  # excused on Unit1
wait_for_row 4 '   R12 '
press Down  # one test earlier: Lab2 at the bottom, the up arrow before the last test
wait_for_row 44 '  Lab2 '
wait_for_row 42 ' Unit1x'
wait_for_row 38 '↑R11'
press Up
wait_for_row 44 ' Unit1x'
wait_for_row 4 '   R12 '
press PageUp  # the next student
wait_for_text 'Bautista, Marco ('
press M-e
wait_for_gone 'Cumulative Average'
wait_for_text 'Test Screen [Alt-Z for'

# The test graph of the current test, paged to the next test, adjusted and tabled.
press Home
press M-g
wait_for_text 'Lab1 (5%): Frequency Distribution'
press PageUp
wait_for_text 'Quiz1 (5%): Frequency Distribution'
wait_for_text 'C.Coeff:'
press Escape
wait_for_text 'Try a different SD and average.'
press 2
wait_for_text 'New SD and Average'
wait_for_text 'SD (1-40): 17'
press Right  # 17.1
wait_for_text 'SD (1-40): 17.1'
press Enter
press Enter
wait_for_text 'Adjusted Stats'
wait_for_line 'SD: 17\.1'
press Escape
wait_for_text 'Look at the adjusted data.'
press 3
wait_for_text 'Adjusted Test Scores'
wait_for_text 'Per Adj Adj.RawS'
wait_for_line 'Abernethy, Claire +[0-9]+ +[0-9]+ +[0-9.]+'
press Escape
wait_for_gone 'Adjusted Test Scores'
wait_for_text 'Adjusted Stats'

# Alt-F prints the graph to a text file.
press M-f
wait_for_text 'Print Screen To A File'
tmx send-keys -t e2e -l 'GRAPH.TXT'
press Enter
wait_for_text 'This screen will print to GRAPH.TXT'
press Enter
wait_for_gone 'Ready To Print'
deadline=$((SECONDS + E2E_TIMEOUT))
until printed=$(find "$E2E_HOME" -name GRAPH.TXT | head -1) && [ -n "$printed" ] &&
    grep -qF 'Quiz1 (5%): Frequency Distribution' "$printed"; do
    ((SECONDS < deadline)) || fail "the graph was not printed to GRAPH.TXT"
    sleep 0.1
done
grep -qF 'Adjusted Stats' "$printed" || fail "the printed graph lacks the adjusted panel"
press M-e
wait_for_gone 'Frequency Distribution'

# The class graph from the class cell; the menu takes the teacher back.
press Left
press M-g
wait_for_text 'BIO-12: Frequency Distribution'
wait_for_text 'PERCENTAGE IN INTERVALS OF 10'
press Escape
wait_for_text 'Return to Edit screens.'
press 4
wait_for_gone 'Frequency Distribution'
wait_for_text 'Test Screen [Alt-Z for'

# Nothing changed: leaving asks no question about saving, and the files are as they were.
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Data pathname:'
cmp -s "$class" "$E2E_DIR/before.SVD" || fail "the class file changed"
cmp -s "$sample" "$E2E_DIR/sample-before.SVD" || fail "the sample class file changed"

quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
