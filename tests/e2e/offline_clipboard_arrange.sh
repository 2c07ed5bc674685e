#!/usr/bin/env bash
# A teacher's session with the sample class and a copy of it: a student taken offline and back
# online, a new student moved offline and copied to the clipboard, every weight halved with
# Alt-W, the class arranged by average and the first student moved down with Ctrl-Down, saved;
# then the student on the clipboard transferred into the other class and saved there. Both
# class files are read back slot by slot, independently of the program.
source "$(dirname "$0")/lib.sh"

command -v python3 >/dev/null || fail "python3 is needed to read the class files"

# slots FILE: the header counts and totals, then every used slot, one line each:
# "online N name average", "offline N name", "test N name weight".
slots() {
    python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
pos, header = 0, []
for _ in range(9):
    end = data.index(b'\r\n', pos)
    header.append(data[pos:end].decode('latin-1'))
    pos = end + 2
body = data[pos:]
S, T = 120, 90
sizes = [22 * S, 12 * S, 12 * S, 2 * S, 2 * S, 2 * S, 2 * S, 6 * T, 44 * T, 8 * T, 4 * T, 2 * T, 2 * T]
blocks, at = [], 0
for size in sizes:
    blocks.append(body[at:at + size])
    at += size
names, averages, test_names, weights = blocks[0], blocks[6], blocks[7], blocks[10]
online, tests, offline = int(header[4]), int(header[5]), int(header[6])
print('counts', online, tests, offline, header[7])
name = lambda s: names[22 * (s - 1):22 * s].decode('latin-1').rstrip()
for s in range(1, online + 1):
    print('online', s, name(s) + '|', struct.unpack_from('<h', averages, 2 * (s - 1))[0])
for s in range(91, 91 + offline):
    print('offline', s, name(s) + '|')
for t in range(1, tests + 1):
    print('test', t, test_names[6 * (t - 1):6 * t].decode('latin-1').rstrip() + '|',
          '%g' % struct.unpack_from('<f', weights, 4 * (t - 1))[0])
EOF
}

start_shell
run_svnx
wait_for_text 'Main Menu'
folder="$E2E_HOME/SVNX"
cp "$folder/CHE-3A1!.SVD" "$folder/PHY-2B.SVD"  # the second class: the same tests
before=$(slots "$folder/CHE-3A1!.SVD")
grep -qx 'online 2 Bautista, Marco| 68' <<<"$before" || fail "unexpected sample class: $before"

press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'PHY-2B'
press Enter  # CHE-3A1! comes first
wait_for_text 'Test Screen [Alt-Z for'
wait_for_gone 'Press Alt-H for Help.'

# Bautista, Marco offline, then back online at the end of the list.
press Down
press M-d
wait_for_text '[Delete or Offline]'
wait_for_text 'Move Bautista, Marco offline and keep all data.'
press Enter
wait_for_gone 'Bautista, Marco'
press M-o
wait_for_text '[Move Online <Enter> or to Clipboard <Alt-M>]'
wait_for_text 'Morrison, Ethan'
press Down
press Enter
wait_for_line '^║ Bautista, Marco '

# A new student on the blank line, moved offline and copied to the clipboard.
press End
tmx send-keys -t e2e -l 'Zed, New'
press Enter
wait_for_line '^║ Zed, New '
press M-d
wait_for_text 'Move Zed, New offline and keep all data.'
press Enter
wait_for_gone 'Zed, New'
press M-o
wait_for_text 'Zed, New'
press Down
press M-m
wait_for_text 'Moving Zed, New to clipboard...'
wait_for_gone 'Moving Zed, New to clipboard...'

# Every weight halved: 50% in all; the rounding error comes off Midtrm (8.75 became 8.8).
press M-w
wait_for_text 'Press any key to continue (Esc to exit).'
press Enter
wait_for_text '-- adjust ALL weights?'
press y
wait_for_text 'Enter a new total weight (0% - 100%):'
tmx send-keys -t e2e -l '50'
press Enter
wait_for_text 'A cumulative rounding error of +.1%'
wait_for_text 'will be corrected by subtracting .1% from Midtrm.'
press Enter
wait_for_text 'TotWgt:50%'

# Arranged by average on the Test screen, then the first student moved down.
press M-a
wait_for_text '[Arrange By]'
press Down
press Enter
wait_for_text '[Alt-F prints to file, Esc to clear]'
wait_for_text 'Arranged By Student Average (Letter Grade)'
press Escape
wait_for_gone 'Arranged By'
# The student on the first line now, who goes down one line.
first=$(pane_text | sed -n '5p' | sed 's/^║ //' | cut -c1-22 | sed 's/ *$//')
[ -n "$first" ] || fail "no first student shown"
press Home
press Down
press Down  # the first student's name
press C-Down
save_class "$folder/CHE-3A1!.SVD" 'CHE-3A1!'
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text '[Zed, New from CHE-3A1! on Clipboard]'

after=$(slots "$folder/CHE-3A1!.SVD")
grep -qx 'counts 25 12 2 50' <<<"$after" || fail "counts after the save: $(head -1 <<<"$after")"
grep -qx 'offline 91 Morrison, Ethan|' <<<"$after" || fail "the first offline student moved"
grep -qx 'offline 92 Zed, New|' <<<"$after" || fail "the new student is not the last offline one"
grep -qx 'test 12 Midtrm| 8.7' <<<"$after" || fail "the rounding error is not on Midtrm"
grep -qx 'test 4 Unit1| 6' <<<"$after" || fail "Unit1 is not halved"
# The averages in slot order: the second is the highest (the first student moved down), then
# the first, then every later one no higher than the one before.
awk '$1 == "online" { a[$2] = $NF }
     END {
         if (a[2] < a[1]) exit 1
         for (s = 3; s <= 25; s++) if (a[s] > (s == 3 ? a[1] : a[s - 1])) exit 1
     }' <<<"$after" || fail "not arranged by average with the first moved down: $after"
grep -q '^online .* Bautista, Marco|' <<<"$after" || fail "Bautista, Marco is not online"
grep -q "^online 2 $first|" <<<"$after" || fail "$first did not move down to the second line"

# The other class takes the student from the clipboard as its last offline student.
press 1
wait_for_text 'Select a Class to Edit'
wait_for_text 'PHY-2B'
press Down
press Enter
wait_for_text 'Test Screen [Alt-Z for'
wait_for_text 'Class:PHY-2B'
press M-m
wait_for_text 'Zed, New was successfully moved.'
wait_for_gone 'Clipboard is now empty.'
save_class "$folder/PHY-2B.SVD" PHY-2B
press M-q
wait_for_text 'Exit to the Main Menu.'
press Enter
wait_for_text 'Data pathname:'
pane_text | grep -qF 'on Clipboard]' && fail "the clipboard is not empty"

other=$(slots "$folder/PHY-2B.SVD")
grep -qx 'counts 25 12 2 100' <<<"$other" || fail "counts of PHY-2B: $(head -1 <<<"$other")"
grep -qx 'offline 92 Zed, New|' <<<"$other" || fail "the student did not arrive: $other"
grep -qx 'online 2 Bautista, Marco| 68' <<<"$other" || fail "PHY-2B's students changed"

quit_from_main_menu
check_restored 0
echo "PASS $E2E_NAME"
