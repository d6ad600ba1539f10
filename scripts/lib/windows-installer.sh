#!/usr/bin/env bash
# The setup program under Wine, as users and administrators meet it, run by
# scripts/test-windows under its X server in a fresh Wine prefix: a per-user
# install, an all-users one of an older build beside it, and the per-user
# uninstall (the other's entry stays); that older build, which shipped a file
# this one no longer does, upgraded in place (the file goes, a korvalo.ini
# beside the program stays); a second install into another folder (one
# installation, entry and Start-menu folder left, the korvalo.ini moved with
# it); Korvalo running (silent setup and the entry's quiet uninstall exit with
# 2, nothing touched); Korvalo started while the uninstaller asks (it refuses
# in its uninstall step); a per-user install asked for over the all-users one
# (silent setup exits with 4); a newer version installed (silent setup exits
# with 3); the uninstall. Every uninstall runs the entry's QuietUninstallString
# and finds the work done when it returns; uninstall.exe has a description of
# its own, not the setup program's.
#   windows-installer.sh BUILD WORK
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=windows.sh
. "$ROOT/scripts/lib/windows.sh"
BUILD="$1"
WORK="$2/installer"
SETUP="$BUILD/Korvalo-$WIN_VERSION-setup.exe"
mkdir -p "$WORK"
WINE=/usr/lib/wine/wine64
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
fail() {
  echo "Windows installer test FAILED: $*" >&2
  exit 1
}
step() { echo "Installer test: $*"; }

# An older build with a plugin and a folder this one does not ship, and a newer one.
start=$SECONDS
cp -al "$BUILD/dist" "$WORK/older"
mkdir -p "$WORK/older/plugins/old"
echo old >"$WORK/older/plugins/old/qold.dll"
echo old >"$WORK/older/plugins/imageformats/qtga.dll"
export WIN_ICON="$BUILD/korvalo.ico" WIN_NSIS_COMPRESSOR=zlib
win_installer "$WORK/older" "$WORK/older-setup.exe" 1.11
win_installer "$BUILD/dist" "$WORK/newer-setup.exe" 1.13
unset WIN_NSIS_COMPRESSOR
echo "  (older and newer setup programs made in $((SECONDS - start)) s)"

export WINEPREFIX="$WORK/wine"
cp -a "$WIN_CACHE/wine" "$WINEPREFIX"
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
C="$WINEPREFIX/drive_c"
ALL="$C/Program Files/Korvalo"
OTHER="$C/Inne/Korvalo"
USERDIR="$C/users/${USER:-$(id -un)}"
MINE="$USERDIR/AppData/Local/Programs/Korvalo"
MENU_ALL="$C/ProgramData/Microsoft/Windows/Start Menu/Programs"
MENU_MINE="$USERDIR/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalo'

# The Windows path of a file in the prefix's drive C:.
winpath_of() { printf 'C:%s' "${1#"$C"}" | tr / '\\'; }
# run_setup EXE ARGS...: the exit code in $rc.
run_setup() {
  set +e
  "$WINE" "$(winpath "$1")" "${@:2}"
  rc=$?
  set -e
}
# entry HIVE VALUE: a value of the uninstall entry, empty when there is none
# (reg writes the console's code page, 852 in the Polish locale of the run).
entry() {
  "$WINE" reg query "$1\\$KEY" /v "$2" 2>/dev/null | iconv -f CP852 -t UTF-8 | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# quiet_uninstall HIVE: the entry's QuietUninstallString, run as an
# administrator's script runs it (a batch file, which waits for each program);
# its exit code in $rc.
quiet_uninstall() {
  local cmd
  cmd="$(entry "$1" QuietUninstallString)"
  [ -n "$cmd" ] || fail "no QuietUninstallString in the $1 entry"
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$cmd" >"$WORK/quiet.bat"
  run_setup cmd /c "$(winpath "$WORK/quiet.bat")"
}
# uninstall FOLDER HIVE: that installation removed by its entry's quiet
# uninstall: the program and the entry are gone when it returns; uninstall.exe,
# which cannot delete itself while it runs, and the folder a moment later.
uninstall() {
  quiet_uninstall "$2"
  [ "$rc" -eq 0 ] || fail "the quiet uninstall of $1 exited with $rc"
  [ ! -e "$1/korvalo.exe" ] && [ -z "$(entry "$2" DisplayName)" ] ||
    fail "the quiet uninstall returned before its work was done: $(ls -A "$1" | tr '\n' ' ')"
  for _ in $(seq 1 150); do
    [ -e "$1/uninstall.exe" ] || break
    sleep 0.2
  done
  [ ! -e "$1/uninstall.exe" ] || fail "uninstall.exe stayed in $1"
  for _ in $(seq 1 50); do
    [ -e "$1" ] && [ -z "$(ls -A "$1" 2>/dev/null)" ] || return 0
    sleep 0.2
  done
}
# windows TITLE: the visible windows whose title matches, one id a line.
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
# menu FOLDER: the Start-menu entries of Korvalo there, one line.
menu() { (cd "$1" && find . -iname '*korvalo*' -o -path './Korvalo/*' | sort | tr '\n' ' '); }
# state FOLDER: every file with its size and time, to show nothing was touched.
state() { (cd "$1" && find . -printf '%p %s %T@\n' | sort | md5sum); }

step "a per-user install (/CurrentUser), an older build for all users beside it, the per-user uninstall"
run_setup "$SETUP" /S /CurrentUser
[ "$rc" -eq 0 ] || fail "the per-user setup exited with $rc"
[ -f "$MINE/korvalo.exe" ] || fail "nothing in the user's own programs folder"
[ "$(entry HKCU InstallLocation)" = "$(winpath_of "$MINE")" ] || fail "no entry of the current user"
[ "$(entry HKCU DisplayName)" = "Korvalo (dla bieżącego użytkownika)" ] ||
  fail "the current user's entry is named \"$(entry HKCU DisplayName)\""
[ -f "$MENU_MINE/Korvalo/Korvalo.lnk" ] || fail "no Start-menu entry of the current user"
# Explorer and the list of programs show the uninstaller's own description.
desc="$(win_version_value "$MINE/uninstall.exe" FileDescription)"
[ "$desc" = "Deinstalator programu Korvalo — katalog maszyn rolniczych" ] &&
  [ "$desc" != "$(win_version_value "$SETUP" FileDescription)" ] ||
  fail "uninstall.exe is described as \"$desc\""
# /AllUsers: an administrator with a per-user installation is offered that mode.
run_setup "$WORK/older-setup.exe" /S /AllUsers
[ "$rc" -eq 0 ] || fail "the older setup exited with $rc"
[ -f "$ALL/plugins/old/qold.dll" ] || fail "the older build's own plugin is not there"
[ "$(entry HKLM DisplayName)" = Korvalo ] || fail "the all-users entry is named \"$(entry HKLM DisplayName)\""
uninstall "$MINE" HKCU
[ ! -e "$MINE" ] || fail "left in the per-user folder: $(ls -A "$MINE" | tr '\n' ' ')"
[ -z "$(entry HKCU DisplayName)" ] || fail "the current user's entry stayed"
[ ! -e "$MENU_MINE/Korvalo" ] || fail "the current user's Start-menu folder stayed"
[ "$(entry HKLM InstallLocation)" = "$(winpath_of "$ALL")" ] || fail "the all-users entry went with it"
[ -f "$MENU_ALL/Korvalo/Korvalo.lnk" ] || fail "the all-users Start-menu entry went with it"
printf '[catalogue]\r\nserver=127.0.0.1\r\n' >"$ALL/korvalo.ini"

step "this build over it, in place"
run_setup "$SETUP" /S
[ "$rc" -eq 0 ] || fail "the setup exited with $rc"
[ "$(entry HKLM DisplayVersion)" = "$WIN_VERSION" ] || fail "the entry shows $(entry HKLM DisplayVersion)"
[ ! -e "$ALL/plugins/old" ] || fail "the older build's plugin folder stayed"
[ ! -e "$ALL/plugins/imageformats/qtga.dll" ] || fail "the older build's image plugin stayed"
[ -f "$ALL/korvalo.ini" ] || fail "the korvalo.ini beside the program went"
[ -f "$ALL/korvalo.exe" ] && [ -f "$ALL/plugins/platforms/qwindows.dll" ] || fail "files missing"
[ "$(menu "$MENU_ALL")" = "./Korvalo ./Korvalo/Korvalo.lnk ./Korvalo/Odinstaluj.lnk ./Korvalo/Podręcznik użytkownika.lnk " ] ||
  fail "Start menu: $(menu "$MENU_ALL")"

step "a second install into another folder"
run_setup "$SETUP" /S "/D=$(winpath_of "$OTHER")"
[ "$rc" -eq 0 ] || fail "the setup exited with $rc"
[ -f "$OTHER/korvalo.exe" ] || fail "nothing in the new folder"
[ ! -e "$ALL" ] || fail "left in the first folder: $(ls -A "$ALL" | tr '\n' ' ')"
[ -f "$OTHER/korvalo.ini" ] || fail "the korvalo.ini did not move with the installation"
[ "$(entry HKLM InstallLocation)" = "$(winpath_of "$OTHER")" ] || fail "the entry names $(entry HKLM InstallLocation)"
[ "$(menu "$MENU_ALL")" = "./Korvalo ./Korvalo/Korvalo.lnk ./Korvalo/Odinstaluj.lnk ./Korvalo/Podręcznik użytkownika.lnk " ] ||
  fail "Start menu: $(menu "$MENU_ALL")"
strings -a "$MENU_ALL/Korvalo/Korvalo.lnk" | grep -q 'Inne' || fail "the Start-menu entry does not start the new copy"

step "Korvalo running: the setup and the quiet uninstall refuse, silent, before touching a file"
"$WINE" "$(winpath_of "$OTHER")\\korvalo.exe" nosplash >/dev/null 2>&1 &
app=$!
[ -n "$(win_window 'Korvalo' 60)" ] || fail "the program showed no window within 60 s"
before="$(state "$OTHER")"
run_setup "$SETUP" /S
[ "$rc" -eq 2 ] || fail "the setup exited with $rc while Korvalo runs"
quiet_uninstall HKLM
[ "$rc" -eq 2 ] || fail "the quiet uninstall exited with $rc while Korvalo runs"
[ "$(state "$OTHER")" = "$before" ] || fail "files changed while Korvalo runs"
[ -n "$(entry HKLM DisplayName)" ] || fail "the entry went while Korvalo runs"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

step "Korvalo started while the uninstaller asks: Odinstaluj finds it, Anuluj touches nothing"
# Buttons are pressed through Win32, not keys: Wine gives keys to its
# foreground window, the program's once it has started.
"$WIN_TRIPLE-g++-posix" -municode -O2 -static -o "$WORK/clickbutton.exe" "$ROOT/tests/tools/clickbutton.cpp"
# click ID [TEXT]: a button of the uninstaller's window (of its message, when
# the text is that message's), once that window is up, 30 s at most.
click() {
  for _ in $(seq 1 60); do
    "$WINE" "$(winpath "$WORK/clickbutton.exe")" "Deinstalator Korvalo $WIN_VERSION" "$@" && return 0
    sleep 0.3
  done
  return 1
}
# As the entry's UninstallString starts it: the page comes from its copy in TEMP.
"$WINE" "$(winpath_of "$OTHER")\\uninstall.exe" >/dev/null 2>&1
[ -n "$(win_window '^Deinstalator Korvalo' 60)" ] || fail "the uninstaller showed no page within 60 s"
"$WINE" "$(winpath_of "$OTHER")\\korvalo.exe" nosplash >/dev/null 2>&1 &
app=$!
[ -n "$(win_window '^Korvalo$' 60)" ] || fail "the program showed no window within 60 s"
click 1 || fail "no Odinstaluj button on the uninstaller's page"
# IDCANCEL of the message the uninstall step shows with Korvalo running.
click 2 "Korvalo jest uruchomiony. Zamknij program i kliknij Ponów próbę." ||
  fail "Odinstaluj with Korvalo running showed no message: $(ls -A "$OTHER" | tr '\n' ' ')"
for _ in $(seq 1 150); do
  [ -z "$(windows '^Deinstalator Korvalo')" ] && break
  sleep 0.2
done
[ -z "$(windows '^Deinstalator Korvalo')" ] || fail "the uninstaller did not end after Anuluj"
[ "$(state "$OTHER")" = "$before" ] || fail "files changed with Korvalo running"
[ -n "$(entry HKLM DisplayName)" ] || fail "the entry went with Korvalo running"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

step "a per-user install asked for over the all-users one: the silent setup refuses"
run_setup "$SETUP" /S /CurrentUser
[ "$rc" -eq 4 ] || fail "the per-user setup exited with $rc over the all-users installation"
[ ! -e "$MINE" ] || fail "a per-user installation was made beside the all-users one"
[ -z "$(entry HKCU DisplayName)" ] || fail "an entry of the current user was made"

step "a newer version installed: the silent setup refuses"
run_setup "$WORK/newer-setup.exe" /S
[ "$rc" -eq 0 ] || fail "the newer setup exited with $rc"
before="$(state "$OTHER")"
run_setup "$SETUP" /S
[ "$rc" -eq 3 ] || fail "the setup exited with $rc over a newer version"
[ "$(entry HKLM DisplayVersion)" = 1.13 ] || fail "the entry shows $(entry HKLM DisplayVersion)"
[ "$(state "$OTHER")" = "$before" ] || fail "files changed"

step "uninstall"
uninstall "$OTHER" HKLM
[ "$(ls -A "$OTHER")" = korvalo.ini ] || fail "left behind: $(ls -A "$OTHER" | tr '\n' ' ')"
[ -z "$(entry HKLM DisplayName)" ] || fail "the entry stayed"
[ -z "$(menu "$MENU_ALL")" ] || fail "Start menu: $(menu "$MENU_ALL")"
echo "Windows installer test passed"
