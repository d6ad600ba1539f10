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

# wait_log TEXT WHAT: until the server has been asked TEXT.
wait_log() {
  local _
  for _ in $(seq 1 150); do
    grep -qF "$1" "$log" 2>/dev/null && return 0
    sleep 0.2
  done
  fail "the program did not ask for $2"
}

# A user's steps, by keyboard and mouse on the program's window: the first
# group and firm from the drop-downs, the first machine in the list, the
# transfer button, OK on the message.
smoke_drive() {
  local win="$1" box
  xdotool key --window "$win" Down
  wait_log "SELECT DISTINCT Firma.id" "the firms of a group (S2)"
  xdotool key --window "$win" Tab Down
  wait_log "SELECT DISTINCT Maszyna.id" "the machines of a firm (S3)"
  sleep 0.5
  xdotool mousemove --window "$win" 59 80 click 1
  wait_log "FROM Mas_Pli WHERE maszyna" "a machine's card"
  # A click while the card still waits on its picture is not taken (input waits
  # with the window): the button is clicked again until the message is up.
  local _
  box=""
  for _ in $(seq 1 20); do
    sleep 0.5
    xdotool mousemove --window "$win" 490 33 click 1
    box="$(timeout 3 xdotool search --sync --onlyvisible --name '^Information$' | head -1 || true)"
    [ -n "$box" ] && break
  done
  [ -n "$box" ] || fail "no message after the transfer button"
  xdotool key --window "$box" Return
}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# A prefix nothing of Korvalo's has touched.
export WINEPREFIX="$WORK/wine"
cp -a "$WIN_CACHE/wine" "$WINEPREFIX"
/usr/lib/wine/wineserver -p
# On Windows the desktop outlives every program; here a Windows program that
# waits on its input keeps Wine's desktop, and the clipboard with it.
sleep 600 | "$WINE" cmd >/dev/null 2>&1 &
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT

# Wine mirrors its clipboard to the X server's, which empties when the owning
# process exits; Windows keeps the text itself. The test wants Windows' way.
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v UseSystemClipboard /t REG_SZ /d N /f >/dev/null

echo "Smoke test: silent install"
"$WINE" "$(winpath "$SETUP")" /S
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
wait_log "SELECT Grupa.id, Grupa.nazwa as nazwa" "the group list (S1)"
win="$(timeout 60 xdotool search --sync --onlyvisible --name '^Korvalo$' | head -1)"
[ -n "$win" ] || fail "no main window of the installed program"
[ -n "$win" ] || fail "no main window"
smoke_drive "$win"
for _ in $(seq 1 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "the program did not close after the transfer"

echo "Smoke test: the record after the program's exit"
"$WIN_TRIPLE-g++-posix" -O2 -static -o "$WORK/readclipboard.exe" "$ROOT/tests/windows/readclipboard.cpp"
read_ok=no
for _ in $(seq 1 10); do
  if "$WINE" "$(winpath "$WORK/readclipboard.exe")" "$(winpath "$WORK/record.txt")"; then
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
(cd "$USB/Korvalo-$WIN_VERSION" && "$WINE" "C:\\usb\\Korvalo-$WIN_VERSION\\korvalo.exe" nosplash tarnix7) &
app=$!
lines="$(wc -l <"$log")"
for _ in $(seq 1 150); do
  tail -n +"$((lines + 1))" "$log" | grep -qF "SELECT Grupa.id, Grupa.nazwa as nazwa" && break
  sleep 0.2
done
win="$(timeout 60 xdotool search --sync --onlyvisible --name '^Korvalo$' | head -1)"
[ -n "$win" ] || fail "no main window of the portable copy"
smoke_drive "$win"
wait "$app" 2>/dev/null || true
grep -q "^1=" "$USB/Korvalo-$WIN_VERSION/dane/recent.ini" 2>/dev/null ||
  fail "no recent machine in dane\\recent.ini beside the portable copy"
[ "$(stat -c %Y "$local_state" 2>/dev/null || echo none)" = "$before" ] ||
  fail "the portable copy wrote the user's own state in LOCALAPPDATA"

echo "Smoke test: silent uninstall"
# The uninstaller runs on from a copy of itself in TEMP.
"$WINE" 'C:\Program Files\Korvalo\uninstall.exe' /S
for _ in $(seq 1 150); do
  [ -e "$INSTDIR/uninstall.exe" ] || break
  sleep 0.2
done
[ ! -e "$INSTDIR" ] || [ -z "$(ls -A "$INSTDIR")" ] || fail "left behind: $(ls -A "$INSTDIR")"
[ -f "$WINEPREFIX/drive_c/ProgramData/Korvalo/korvalo.ini" ] || fail "the settings file went too"
echo "Windows smoke test passed"
