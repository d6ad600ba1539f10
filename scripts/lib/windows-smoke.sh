#!/usr/bin/env bash
# The setup program's smoke test, run by scripts/test-windows under its X server
# with the test catalogue server up (KORVALO_TEST_*): a silent install into a
# fresh Wine prefix; the installed program started with a settings file in
# ProgramData; S1 in the server's general log; a machine transferred with the
# keyboard; the record read back after the program's exit by a Windows program,
# as the cost-calculation program reads it; the portable zip (one top folder;
# with a `portable` file, the recent machines in dane\ beside the program and
# nothing in LOCALAPPDATA); a silent uninstall that leaves the folder empty.
#   windows-smoke.sh SETUP.exe WORK
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=windows.sh
. "$ROOT/scripts/lib/windows.sh"
SETUP="$1"
WORK="$2/smoke"
mkdir -p "$WORK"
fail() {
  echo "Windows smoke test FAILED: $*" >&2
  echo "The server's last statements:" >&2
  grep -F "Query" "$log" 2>/dev/null | tail -5 | cut -c1-160 >&2
  exit 1
}
WINE=/usr/lib/wine/wine64
log="$KORVALO_DB_DIR/../general.log"

# wait_log TEXT WHAT [FROM [SECONDS]]: until the server has been asked TEXT (in
# the log past line FROM, when given), SECONDS (30) at most.
wait_log() {
  local _ from="${3:-0}" seconds="${4:-30}"
  for _ in $(seq 1 $((seconds * 5))); do
    # No pipe: a reader that stops at the first match fails it (pipefail).
    awk -v from="$from" -v text="$1" 'NR > from && index($0, text) { found = 1; exit }
      END { exit !found }' "$log" 2>/dev/null && return 0
    sleep 0.2
  done
  fail "the program did not ask for $2 within $seconds s"
}

# A program's first start in a fresh prefix also sets Wine's desktop and font
# lists up: on a busy 2-core machine that alone passed 30 s once in ten runs.
START_WAIT=120

# wait_gone PID WHAT: until the process has ended, 30 s at most.
wait_gone() {
  local _
  for _ in $(seq 1 150); do
    kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null || true; return 0; }
    sleep 0.2
  done
  fail "$2 within 30 s"
}

# xkey WINDOW KEY...: keys to a window. Without a window manager xdotool notes
# on every call that the focus is the pointer's root; that note is dropped.
xkey() {
  local out
  out="$(xdotool key --window "$@" 2>&1)" || fail "xdotool key $*: $out"
  grep -v 'XGetInputFocus returned the focused window of 1' <<<"$out" >&2 || true
}

# A user's steps, by keyboard alone, so that they do not hang on where the
# fonts put things: the first group and firm from the drop-downs; Tab past the
# two toolbar buttons to the machine list (the window's tab order), Ctrl+Home
# to its first row and Enter for the card; Shift+Tab back to the transfer
# button and Space; Enter on the message.
smoke_drive() {
  local win="$1" from box _
  from="$(wc -l <"$log")"
  xkey "$win" Down
  wait_log "SELECT DISTINCT Firma.id" "the firms of a group (S2)" "$from"
  xkey "$win" Tab Down
  wait_log "SELECT DISTINCT Maszyna.id" "the machines of a firm (S3)" "$from"
  xkey "$win" Tab Tab Tab ctrl+Home Return
  wait_log "FROM Mas_Pli WHERE maszyna" "a machine's card (Enter on the list's first row)" "$from"
  # Keys pressed while the card still waits on its picture wait with the
  # window's input, in order; Space is pressed again until the message is up.
  xkey "$win" shift+Tab
  box=""
  for _ in $(seq 1 20); do
    xkey "$win" space
    box="$(win_window '^Information$' 3)"
    [ -n "$box" ] && break
  done
  [ -n "$box" ] || fail "no message within 60 s of Space on the transfer button"
  xkey "$box" Return
}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# A prefix nothing of Korvalo's has touched.
export WINEPREFIX="$WORK/wine"
cp -a "$WIN_CACHE/wine" "$WINEPREFIX"
/usr/lib/wine/wineserver -p
win_prefix_fonts
# On Windows the desktop outlives every program; here a Windows program that
# waits on its input keeps Wine's desktop, and the clipboard with it.
sleep 600 | "$WINE" cmd >/dev/null 2>&1 &
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT

# Wine mirrors its clipboard to the X server's, which empties when the owning
# process exits; Windows keeps the text itself. The test wants Windows' way.
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v UseSystemClipboard /t REG_SZ /d N /f >/dev/null

echo "Smoke test: silent install"
timeout 300 "$WINE" "$(winpath "$SETUP")" /S || fail "the silent install did not end within 5 min"
INSTDIR="$WINEPREFIX/drive_c/Program Files/Korvalo"
[ -f "$INSTDIR/korvalo.exe" ] || fail "no korvalo.exe in Program Files\\Korvalo"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvalo/Korvalo.lnk" ] ||
  fail "no Start-menu entry"
"$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalo' /v DisplayName |
  grep -q Korvalo || fail "no entry in the list of installed programs"

# The machine-wide settings file, third in the lookup order.
mkdir -p "$WINEPREFIX/drive_c/ProgramData/Korvalo"
sed 's/$/\r/' >"$WINEPREFIX/drive_c/ProgramData/Korvalo/korvalo.ini" <<INI
[catalogue]
server=127.0.0.1
host_name=127.0.0.1
port=$KORVALO_TEST_DB_PORT
connect_timeout=5
[profiles]
standard_user=$KORVALO_TEST_STANDARD_USER
standard_password=$KORVALO_TEST_STANDARD_PASSWORD
didactic_user=$KORVALO_TEST_DIDACTIC_USER
didactic_password=$KORVALO_TEST_DIDACTIC_PASSWORD
varden_user=$KORVALO_TEST_VARDEN_USER
varden_password=$KORVALO_TEST_VARDEN_PASSWORD
initial_password=init
options_password_source=bdfhj
[web]
pictures=http://127.0.0.1:9
picture_timeout=2
INI

echo "Smoke test: the installed program, in transfer mode"
unset KORVALO_CONFIG
(cd "$INSTDIR" && "$WINE" 'C:\Program Files\Korvalo\korvalo.exe' nosplash tarnix7) &
app=$!
wait_log "SELECT Grupa.id, Grupa.nazwa as nazwa" "the group list (S1)" 0 "$START_WAIT"
win="$(win_window '^Korvalo$' 60)"
[ -n "$win" ] || fail "no main window of the installed program within 60 s"
smoke_drive "$win"
wait_gone "$app" "the program did not close after the transfer"

echo "Smoke test: the record after the program's exit"
"$WIN_TRIPLE-g++-posix" -O2 -static -o "$WORK/readclipboard.exe" "$ROOT/tests/tools/readclipboard.cpp"
read_ok=no
for _ in $(seq 1 10); do
  if timeout 30 "$WINE" "$(winpath "$WORK/readclipboard.exe")" "$(winpath "$WORK/record.txt")"; then
    read_ok=yes
    break
  fi
  sleep 0.5
done
[ "$read_ok" = yes ] || fail "no text on the clipboard after the exit"
record="$(iconv -f CP1250 -t UTF-8 "$WORK/record.txt")"
echo "  $record"
case "$record" in
  "m#0|Agregaty@Przykład-Agregat zakresy-AZ|"*"|ciągnik||ON|"*"#") ;;
  *) fail "not the machine's transfer record: $record" ;;
esac

echo "Smoke test: the portable zip, its state beside the program"
ZIP="$(dirname "$SETUP")/Korvalo-$WIN_VERSION-windows-x64.zip"
outside="$(unzip -Z1 "$ZIP" | grep -v "^Korvalo-$WIN_VERSION/" || true)"
[ -z "$outside" ] || fail "zip entries outside Korvalo-$WIN_VERSION/: $outside"
USB="$WINEPREFIX/drive_c/usb"
mkdir -p "$USB"
unzip -q "$ZIP" -d "$USB"
: >"$USB/Korvalo-$WIN_VERSION/portable"
cp "$WINEPREFIX/drive_c/ProgramData/Korvalo/korvalo.ini" "$USB/Korvalo-$WIN_VERSION/korvalo.ini"
local_state="$(find "$WINEPREFIX/drive_c/users" -path '*AppData/Local/korvalo/recent.ini' | head -1)"
before="$(stat -c %Y "$local_state" 2>/dev/null || echo none)"
lines="$(wc -l <"$log")"
(cd "$USB/Korvalo-$WIN_VERSION" && "$WINE" "C:\\usb\\Korvalo-$WIN_VERSION\\korvalo.exe" nosplash tarnix7) &
app=$!
wait_log "SELECT Grupa.id, Grupa.nazwa as nazwa" "the group list (S1) of the portable copy" "$lines" "$START_WAIT"
win="$(win_window '^Korvalo$' 60)"
[ -n "$win" ] || fail "no main window of the portable copy within 60 s"
smoke_drive "$win"
wait_gone "$app" "the portable copy did not close after the transfer"
grep -q "^1=" "$USB/Korvalo-$WIN_VERSION/dane/recent.ini" 2>/dev/null ||
  fail "no recent machine in dane\\recent.ini beside the portable copy"
[ "$(stat -c %Y "$local_state" 2>/dev/null || echo none)" = "$before" ] ||
  fail "the portable copy wrote the user's own state in LOCALAPPDATA"

echo "Smoke test: silent uninstall"
# The uninstaller runs on from a copy of itself in TEMP.
timeout 120 "$WINE" 'C:\Program Files\Korvalo\uninstall.exe' /S ||
  fail "the silent uninstall did not end within 2 min"
for _ in $(seq 1 150); do
  [ -e "$INSTDIR/uninstall.exe" ] || break
  sleep 0.2
done
[ ! -e "$INSTDIR/uninstall.exe" ] || fail "uninstall.exe still there 30 s after the uninstall"
[ ! -e "$INSTDIR" ] || [ -z "$(ls -A "$INSTDIR")" ] || fail "left behind: $(ls -A "$INSTDIR")"
[ -f "$WINEPREFIX/drive_c/ProgramData/Korvalo/korvalo.ini" ] || fail "the settings file went too"
echo "Windows smoke test passed"
