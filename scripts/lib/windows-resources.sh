#!/usr/bin/env bash
# Reads the resources of the Windows programs of a build, as Explorer and an
# administrator's inventory read them (icoutils' wrestool): the icon (every
# size, the large one the program's own artwork), the version information and,
# for the program and the setup program, its manifest.
#   windows-resources.sh BUILD [SETUP.exe]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=windows.sh
. "$ROOT/scripts/lib/windows.sh"
BUILD="$1"
SETUP="${2:-}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failed=0
fail() {
  echo "Windows resources: $*" >&2
  failed=1
}
four="$(echo "$WIN_VERSION.0.0.0" | cut -d. -f1-4)"

# check_program EXE DESCRIPTION: icon, version information, manifest.
check_icon() {
  local exe="$1" name s n
  name="$(basename "$exe")"
  wrestool -x -t 14 "$exe" >"$WORK/$name.ico" 2>/dev/null || true
  for s in 16 24 32 48 256; do
    icotool -l "$WORK/$name.ico" 2>/dev/null | grep -q -- "--width=$s --height=$s --bit-depth=32" ||
      fail "$name: no $s x $s icon"
  done
  # The large icon is the artwork's own picture, byte for byte.
  local found=no
  for n in $(wrestool -l -t 3 "$exe" | sed -n 's/.*--name=\([0-9]*\).*/\1/p'); do
    wrestool -x --raw -t 3 -n "$n" "$exe" >"$WORK/icon" 2>/dev/null
    cmp -s "$WORK/icon" "$ROOT/resources/windows/korvalo-256.png" && found=yes
  done
  [ "$found" = yes ] || fail "$name: the 256 x 256 icon is not resources/windows/korvalo-256.png"
}
check_version() {
  local exe="$1" key want got
  shift
  while [ $# -gt 0 ]; do
    key="$1" want="$2"
    shift 2
    got="$(win_version_value "$exe" "$key")"
    [ "$got" = "$want" ] || fail "$(basename "$exe"): $key is \"$got\", not \"$want\""
  done
}

exe="$BUILD/korvalo.exe"
check_icon "$exe"
check_version "$exe" FileDescription "Korvalo — katalog maszyn rolniczych" \
  ProductName Korvalo CompanyName "Zespół Korvalo" LegalCopyright "© 2021 Zespół Korvalo" \
  FileVersion "$four" ProductVersion "$four" OriginalFilename korvalo.exe
manifest="$(wrestool -x --raw -t 24 -n 1 "$exe" 2>/dev/null || true)"
for want in 'level="asInvoker"' '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2' \
  'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "version=\"$four\""; do
  grep -qF "$want" <<<"$manifest" || fail "korvalo.exe: the manifest lacks $want"
done

if [ -n "$SETUP" ]; then
  check_icon "$SETUP"
  check_version "$SETUP" ProductName Korvalo ProductVersion "$four" CompanyName "Zespół Korvalo" \
    FileDescription "Instalator programu Korvalo — katalog maszyn rolniczych"
  # NSIS lays its pages out in dialog units: system DPI awareness keeps them sharp.
  wrestool -x --raw -t 24 "$SETUP" 2>/dev/null |
    grep -qF '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' ||
    fail "$(basename "$SETUP"): the manifest is not DPI-aware"
fi
[ "$failed" -eq 0 ] && echo "Windows resources: icon, version information and manifest present"
exit "$failed"
