#!/usr/bin/env bash
# The install rules: the build installed and stripped into a temporary prefix, as the Debian
# package installs it. The commands answer --help and --version without a terminal, the
# manual pages read without warnings, and the installed program starts on its own.
# $1 is the build folder, $2 the version the build was configured with.
BUILD=$(realpath "$1")
VERSION=$2
PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/svnx-install.XXXXXX")
cmake --install "$BUILD" --prefix "$PREFIX" --strip >/dev/null || exit 1
source "$(dirname "$0")/../e2e/lib.sh" "$PREFIX/bin/svnx"
trap 'e2e_cleanup; rm -rf "$PREFIX"' EXIT

for f in bin/svnx bin/svnx-tool share/man/man1/svnx.1 share/man/man1/svnx-tool.1 \
    share/doc/svnx/README.md share/doc/svnx/keys.md; do
    [ -f "$PREFIX/$f" ] || fail "not installed: $f"
done
# The PDF program is installed in the folder of helper programs, and the program starts without
# the PDF libraries: the PDF program has them.
[ -x "$PREFIX/libexec/svnx/svnx-pdf" ] || fail "not installed: the PDF program"
ldd "$PREFIX/bin/svnx" 2>/dev/null | grep -qE 'libcairo|libfontconfig' &&
    fail "svnx links the PDF libraries"
# The program file ends in the password field of a program without a password.
[ "$(tail -c 60 "$PREFIX/bin/svnx")" = "$(printf '^^^+++%.0s' {1..10})" ] ||
    fail "the installed svnx does not end in the empty password field"
readelf -S "$PREFIX/bin/svnx" >"$E2E_DIR/sections"
grep -qF .symtab "$E2E_DIR/sections" && fail "svnx is not stripped"

# --help and --version: standard input from /dev/null, output to a pipe, nothing else set;
# each answers at once with status 0 and makes no folder.
info() {
    env -i PATH="$PATH" HOME="$E2E_DIR" SVNX_HOME="$E2E_HOME" \
        timeout 10 "$PREFIX/bin/$1" "$2" </dev/null | cat >"$E2E_DIR/out" ||
        fail "$1 $2 did not end with status 0: $(cat "$E2E_DIR/out")"
}
info svnx --version
[ "$(cat "$E2E_DIR/out")" = "svnx (SVN Plus) $VERSION" ] || fail "svnx --version: $(cat "$E2E_DIR/out")"
info svnx-tool --version
[ "$(cat "$E2E_DIR/out")" = "svnx-tool (SVN Plus) $VERSION" ] ||
    fail "svnx-tool --version: $(cat "$E2E_DIR/out")"
info svnx --help
grep -qx 'Usage: svnx \[SWITCHES\]' "$E2E_DIR/out" || fail "svnx --help: $(cat "$E2E_DIR/out")"
grep -qF -- '/0 ... /9' "$E2E_DIR/out" || fail "svnx --help lists no printer time-out"
[ ! -e "$E2E_HOME" ] || fail "--help or --version made the folder of drive C:"

# The manual pages: no warning from man (groff) nor from mandoc, and each has its name line.
for page in svnx svnx-tool; do
    file="$PREFIX/share/man/man1/$page.1"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$E2E_DIR/page" 2>"$E2E_DIR/warnings" ||
        fail "man -l $page.1 failed"
    [ ! -s "$E2E_DIR/warnings" ] || fail "man warns on $page.1: $(cat "$E2E_DIR/warnings")"
    grep -qE "^ +$page +- " "$E2E_DIR/page" || fail "$page.1 has no NAME line"
    mandoc -Tlint -Wwarning "$file" || fail "mandoc finds faults in $page.1"
done

# The installed program starts on its own: the first start makes the program directory with
# the sample class and the comment bank from the data built into it.
start_shell
run_svnx
quit_from_main_menu
check_restored 0
for f in 'SVNX/CHE-3A1!.SVD' SVNX/COMMENTS.TXT; do
    [ -s "$E2E_HOME/$f" ] || fail "the first start did not make $f"
done
echo "PASS install"
