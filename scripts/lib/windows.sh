# What scripts/build-windows and scripts/test-windows share: the packages of the
# cross build, the cache of the Windows Qt and Connector/C, and Wine.
# Sourced with ROOT set.

WIN_PACKAGES=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine64 wine fonts-wine
  nsis icoutils
  dpkg-dev ninja-build zip unzip
  xdotool
)
WIN_TRIPLE=x86_64-w64-mingw32
WIN_TOOLCHAIN="$ROOT/cmake/toolchain-mingw64.cmake"
WIN_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/korvalo-windows"
# The dependency builds may use more jobs than Korvalo's own build: they run once.
WIN_DEP_JOBS="${KORVALO_WIN_DEP_JOBS:-$(nproc)}"
WIN_VERSION="$(sed -n 's/^project(korvalo VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"

# Wine gives a Unix path to a Windows program as it is; on drive Z: it is whole.
winpath() {
  case "$1" in
    /*) printf 'Z:%s' "$1" ;;
    *) printf '%s' "$1" ;;
  esac
}

win_setup() {
  "$ROOT/scripts/setup"
  local missing=() p
  for p in "${WIN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The source package versions match the host's own Qt tools and client library.
win_qt_version() { dpkg-query -W -f='${source:Version}' qt6-base-dev; }
win_mariadb_version() { dpkg-query -W -f='${source:Version}' libmariadb-dev; }

WIN_QT_FLAGS=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  # Only the modules the program links (Core, Gui, Widgets, Network,
  # PrintSupport, Test); the host's moc, rcc and uic serve the cross build.
  -DFEATURE_sql=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF
  -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF
  -DFEATURE_schannel=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  # Debian's source drops the tablet header.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql_sqlite=OFF -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF
)
WIN_CONNECTOR_FLAGS=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DWITH_SSL=SCHANNEL -DWITH_UNIT_TESTS=OFF -DWITH_CURL=OFF -DWITH_EXTERNAL_ZLIB=OFF
  -DINSTALL_PLUGINDIR=lib/plugin
)

# A cache folder named by what went into it: source version, compiler, flags, toolchain.
win_cache_key() {
  local what="$1"; shift
  { printf '%s\n' "$@"; "$WIN_TRIPLE-g++-posix" --version | head -1; cat "$WIN_TOOLCHAIN"; } |
    sha256sum | cut -c1-12 | sed "s/^/$what-/"
}

# A deb-src list made from the machine's own apt sources (same URIs, suites and
# components) in a private apt state folder, so the system's apt is left alone.
win_apt() {
  local apt="$WIN_CACHE/apt"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache/archives/partial"
  local list="$apt/sources.list" f
  : >"$list.new"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$list.new"
  done
  : >"$apt/parts/src.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Enabled:[[:space:]]*no/ { next }
         /(^|\n)Types:[^\n]*deb([[:space:]]|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$f" >>"$apt/parts/src.sources"
  done
  mv "$list.new" "$list"
  WIN_APT_OPTS=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
    -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Sandbox::User=$(id -un)")
  # Refreshed once a day; a source without deb-src indexes only warns, and the
  # download is the check.
  if [ -z "$(find "$apt/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]; then
    apt-get "${WIN_APT_OPTS[@]}" update -q >/dev/null || true
  fi
}

# Versions of a source package no newer than the host's binaries, newest first:
# the host's own when the mirror carries it, else the one before it.
win_source_versions() {
  local pkg="$1" host="$2" v
  apt-cache "${WIN_APT_OPTS[@]}" showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
    while read -r v; do dpkg --compare-versions "$v" le "$host" && echo "$v"; done |
    sort -r -V
}

# win_fetch <package> <version> <folder>: Debian's source, its patches applied.
win_fetch() {
  local pkg="$1" ver="$2" dest="$3"
  rm -rf "$dest" && mkdir -p "$dest"
  (cd "$dest" && apt-get "${WIN_APT_OPTS[@]}" source -q "$pkg=$ver" >"$dest.log" 2>&1)
}

# win_dep <what> <package> <host version> <flags...>: sets WIN_DEP_PREFIX (the
# cache folder) and WIN_DEP_SRC (an unpacked source when it still needs building).
win_dep() {
  local what="$1" pkg="$2" host="$3" v versions
  shift 3
  WIN_DEP_SRC=""
  [ -n "${WIN_APT_OPTS[*]:-}" ] || win_apt
  versions="$(win_source_versions "$pkg" "$host")"
  [ -n "$versions" ] || versions="$host"
  for v in $versions; do
    WIN_DEP_PREFIX="$WIN_CACHE/$(win_cache_key "$what" "$v" "$@")"
    [ -f "$WIN_DEP_PREFIX/.complete" ] && return 0
  done
  for v in $versions; do
    WIN_DEP_PREFIX="$WIN_CACHE/$(win_cache_key "$what" "$v" "$@")"
    WIN_DEP_SRC="$WIN_CACHE/src/$pkg"
    if win_fetch "$pkg" "$v" "$WIN_DEP_SRC"; then
      echo "Building $what from $pkg $v for Windows into $WIN_DEP_PREFIX"
      return 0
    fi
  done
  cat "$WIN_DEP_SRC.log" >&2
  return 1
}

win_build_qt() {
  win_dep qt qt6-base "$(win_qt_version)" "${WIN_QT_FLAGS[@]}"
  WIN_QT_PREFIX="$WIN_DEP_PREFIX"
  [ -n "$WIN_DEP_SRC" ] || return 0
  local prefix="$WIN_DEP_PREFIX" build="$WIN_CACHE/build/qt" start=$SECONDS
  rm -rf "$build" "$prefix"
  cmake -S "$WIN_DEP_SRC"/qt6-base-*/ -B "$build" -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${WIN_QT_FLAGS[@]}" >"$WIN_CACHE/qt.log" 2>&1 &&
    cmake --build "$build" -j "$WIN_DEP_JOBS" >>"$WIN_CACHE/qt.log" 2>&1 &&
    cmake --install "$build" >>"$WIN_CACHE/qt.log" 2>&1 ||
    { grep -m10 -A5 -E 'error|Error' "$WIN_CACHE/qt.log" >&2; return 1; }
  echo "Qt built in $((SECONDS - start)) s"
  rm -rf "$build" "$WIN_DEP_SRC"
  touch "$prefix/.complete"
}

win_build_connector() {
  win_dep connector mariadb "$(win_mariadb_version)" "${WIN_CONNECTOR_FLAGS[@]}"
  WIN_CONNECTOR_PREFIX="$WIN_DEP_PREFIX"
  [ -n "$WIN_DEP_SRC" ] || return 0
  local prefix="$WIN_DEP_PREFIX" build="$WIN_CACHE/build/connector"
  rm -rf "$build" "$prefix"
  cmake -S "$WIN_DEP_SRC"/mariadb-*/libmariadb -B "$build" -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${WIN_CONNECTOR_FLAGS[@]}" >"$WIN_CACHE/connector.log" 2>&1 &&
    cmake --build "$build" -j "$WIN_DEP_JOBS" >>"$WIN_CACHE/connector.log" 2>&1 &&
    cmake --install "$build" >>"$WIN_CACHE/connector.log" 2>&1 ||
    { tail -50 "$WIN_CACHE/connector.log" >&2; return 1; }
  rm -rf "$build" "$WIN_DEP_SRC"
  touch "$prefix/.complete"
}

# SQLite for the catalogue on disk: Debian's sqlite3 source made into its
# one-file form on the host (tclsh), compiled as a static library with FTS5.
WIN_SQLITE_FLAGS=(
  -O2 -DSQLITE_ENABLE_FTS5 -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_WIN64=1
)
win_sqlite_version() { dpkg-query -W -f='${source:Version}' libsqlite3-dev; }

win_build_sqlite() {
  win_dep sqlite sqlite3 "$(win_sqlite_version)" "${WIN_SQLITE_FLAGS[@]}"
  WIN_SQLITE_PREFIX="$WIN_DEP_PREFIX"
  [ -n "$WIN_DEP_SRC" ] || return 0
  local prefix="$WIN_DEP_PREFIX" build="$WIN_CACHE/build/sqlite" src
  rm -rf "$build" "$prefix"
  mkdir -p "$build" "$prefix/include" "$prefix/lib"
  src="$(echo "$WIN_DEP_SRC"/sqlite3-*/)"
  (cd "$build" && "$src/configure" --disable-tcl >"$WIN_CACHE/sqlite.log" 2>&1 &&
    make sqlite3.c >>"$WIN_CACHE/sqlite.log" 2>&1 &&
    "$WIN_TRIPLE-gcc-posix" "${WIN_SQLITE_FLAGS[@]}" -c sqlite3.c -o sqlite3.o \
      >>"$WIN_CACHE/sqlite.log" 2>&1 &&
    "$WIN_TRIPLE-ar" rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
    cp sqlite3.h sqlite3ext.h "$prefix/include/") ||
    { tail -50 "$WIN_CACHE/sqlite.log" >&2; return 1; }
  rm -rf "$build" "$WIN_DEP_SRC"
  touch "$prefix/.complete"
}

# Unix folders with the DLLs a Windows program of the build needs.
win_dll_path() {
  printf '%s' "$WIN_QT_PREFIX/bin:$WIN_CONNECTOR_PREFIX/lib/mariadb:$(win_runtime_dirs)"
}
win_runtime_dirs() {
  local gcc
  gcc="$(dirname "$("$WIN_TRIPLE-g++-posix" -print-libgcc-file-name)")"
  printf '%s' "$gcc:/usr/$WIN_TRIPLE/lib"
}

# A Wine prefix made once and kept, so programs start in a second.
win_prefix_ready() {
  export WINEPREFIX="${WINEPREFIX:-$WIN_CACHE/wine}"
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  echo "Making a Wine prefix in $WINEPREFIX"
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
}

# Windows' own interface font is a sans-serif; Wine looks its names up among
# the machine's fonts, so the same window would be drawn in whatever another
# package brought (a serif, wider and taller). The prefix's stand-ins are
# DejaVu Sans, which scripts/setup installs: windows are laid out alike on
# every machine. Run with WINEPREFIX set.
win_prefix_fonts() {
  local f
  for f in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Segoe UI" "MS Sans Serif"; do
    WINEDEBUG=-all timeout 60 /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' \
      /v "$f" /t REG_SZ /d "DejaVu Sans" /f >/dev/null
  done
}

# win_window TITLE SECONDS: the id of a visible window whose title matches the
# regular expression, looked for every 0.2 s until it is up; empty when none
# came. Not `xdotool search --sync`: a window that goes while the search walks
# the tree (Wine makes and drops some at start) ends that search with an X error.
win_window() {
  local id _
  for _ in $(seq 1 $(($2 * 5))); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
}

# win_copy_with_dlls <file> <folder>: the file and, transitively, every DLL it
# imports from the Qt, Connector/C and compiler folders (system DLLs are Windows').
win_copy_with_dlls() {
  local file="$1" dest="$2" dll dir
  mkdir -p "$dest"
  cp -p "$file" "$dest/"
  "$WIN_TRIPLE-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | while read -r dll; do
    [ -e "$WIN_DIST_ROOT/$dll" ] && continue
    local IFS=:
    for dir in $(win_dll_path); do
      if [ -f "$dir/$dll" ]; then
        win_copy_with_dlls "$dir/$dll" "$WIN_DIST_ROOT"
        break
      fi
    done
  done
}

# The Qt plugins the program loads at run time, which no import table shows.
WIN_QT_PLUGINS=(
  platforms/qwindows.dll styles/qwindowsvistastyle.dll
  imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll
  tls/qschannelbackend.dll tls/qcertonlybackend.dll
)

# win_dist <build folder> <dist folder>: the program with all it needs, as installed.
win_dist() {
  local build="$1" dist="$2" p
  rm -rf "$dist"
  mkdir -p "$dist"
  WIN_DIST_ROOT="$dist"
  win_copy_with_dlls "$build/korvalo.exe" "$dist"
  win_copy_with_dlls "$build/snapshot/korvalo-snapshot.exe" "$dist"
  for p in "${WIN_QT_PLUGINS[@]}"; do
    win_copy_with_dlls "$WIN_QT_PREFIX/plugins/$p" "$dist/plugins/$(dirname "$p")"
  done
  # Connector/C's authentication plugins; the program points the library here.
  for p in "$WIN_CONNECTOR_PREFIX"/lib/plugin/*.dll; do
    win_copy_with_dlls "$p" "$dist/plugins/mariadb"
  done
  # Qt's own folders (plugins, translations) are found beside the program.
  printf '[Paths]\r\nPrefix = .\r\n' >"$dist/qt.conf"
  if compgen -G "/usr/share/qt6/translations/qtbase_pl.qm" >/dev/null; then
    mkdir -p "$dist/translations"
    cp -p /usr/share/qt6/translations/qtbase_pl.qm "$dist/translations/"
  fi
  # The help menu's documents, beside the program as in the build tree.
  for p in korvalo4_help.pdf korvalo4_ver.txt korvalo4_licencja.txt; do
    cp -p "$build/$p" "$dist/"
  done
  sed 's/$/\r/' "$ROOT/korvalo.ini.example" >"$dist/korvalo.ini.example"
  find "$dist" -name "*.dll" -o -name "*.exe" | xargs "$WIN_TRIPLE-strip" --strip-unneeded
}

# win_version_value EXE KEY: the text of one entry of a program's version
# information, as Explorer shows it (icoutils' wrestool).
win_version_value() {
  wrestool -x --raw -t 16 "$1" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 -c | tr '\0' '\n' |
    awk -v key="$2" 'prev ~ (key "$") && $0 != "" { print; exit } $0 != "" { prev = $0 }'
}

# win_installer <dist folder> <setup.exe> [version]: the NSIS setup program of
# that folder (version: the project's unless given, as the installer tests give
# an older or a newer one). The lists are made here: install.nsh installs dist/
# and korvalo-files.lst, the list kept in the installation of every file and
# folder this version put there and any earlier one did
# (packaging/windows/earlier-files.txt); remove.nsh removes the same.
win_installer() {
  local dist="$1" out="$2" version="${3:-$WIN_VERSION}" work f d
  work="$(dirname "$out")/nsis-$(basename "$out" .exe)"
  rm -rf "$work" && mkdir -p "$work"
  if [ -e "$dist/korvalo.ini" ] || [ -e "$dist/portable" ]; then
    echo "win_installer: $dist holds a user's file (korvalo.ini, portable)" >&2
    return 1
  fi
  (cd "$dist" && find . -mindepth 1 -type d | sed 's|^\./||' | sort) >"$work/dirs"
  (cd "$dist" && find . -type f | sed 's|^\./||' | sort) >"$work/files"
  if LC_ALL=C grep -q '[^ -~]' "$work/files" "$work/dirs"; then
    echo "win_installer: a file name outside ASCII in $dist" >&2
    return 1
  fi
  # Every file and folder any version installed: files first, then folders,
  # deepest first, so each folder is empty when its turn comes.
  local earlier="$ROOT/packaging/windows/earlier-files.txt"
  {
    cat "$work/files"
    grep -v -e '^#' -e '^$' -e '/$' "$earlier" || true
  } | sort -u >"$work/all-files"
  {
    cat "$work/dirs"
    grep -v '^#' "$earlier" | sed -n 's|/$||p'
    sed -n 's|/[^/]*$||p' "$work/all-files"
  } | sort -u | awk '{ print gsub("/", "/") "\t" $0 }' | sort -k1,1nr -k2 | cut -f2 |
    awk '!seen[$0]++' >"$work/all-dirs"
  {
    sed 's|/|\\|g' "$work/all-files"
    sed 's|/|\\|g; s|$|\\|' "$work/all-dirs"
  } | sed 's/$/\r/' >"$work/korvalo-files.lst"
  {
    while read -r d; do printf 'CreateDirectory "$INSTDIR\\%s"\n' "${d//\//\\}"; done <"$work/dirs"
    while read -r f; do
      printf 'SetOutPath "$INSTDIR\\%s"\n' "$(dirname "$f" | sed 's|^\.$||; s|/|\\|g')"
      printf 'File "%s"\n' "$dist/$f"
    done <"$work/files"
    printf 'SetOutPath "$INSTDIR"\n'
    printf 'File "%s"\n' "$work/korvalo-files.lst"
  } | sed 's|\\"$|"|' >"$work/install.nsh"
  {
    while read -r f; do printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"; done <"$work/all-files"
    while read -r d; do printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"; done <"$work/all-dirs"
  } >"$work/remove.nsh"
  local size four
  size="$(du -sk "$dist" | cut -f1)"
  four="$(echo "$version.0.0.0" | cut -d. -f1-4)"
  local nsis=(makensis -V2 -NOCD -DVERSION="$version" -DVERSION4="$four" -DREMOVE="$work/remove.nsh"
    -DICON="$WIN_ICON" -DSIDE="$ROOT/resources/windows/setup-side.bmp"
    -DHEADER="$ROOT/resources/windows/setup-header.bmp")
  # The uninstaller comes from a program of its own, with its own description:
  # the builder, run once, writes it beside itself.
  rm -f "$work/uninstall.exe"
  "${nsis[@]}" -DBUILD_UNINSTALLER -DOUTFILE="$work/uninstaller-builder.exe" \
    "$ROOT/packaging/windows/korvalo.nsi"
  WINEPREFIX="${WINEPREFIX:-$WIN_CACHE/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    /usr/lib/wine/wine64 "$(winpath "$work/uninstaller-builder.exe")" /S >/dev/null 2>&1 || true
  if [ ! -s "$work/uninstall.exe" ]; then
    echo "win_installer: the uninstaller builder wrote no uninstall.exe" >&2
    return 1
  fi
  # WIN_NSIS_COMPRESSOR: the installer tests' own setups trade size for time.
  "${nsis[@]}" ${WIN_NSIS_COMPRESSOR:+-DCOMPRESSOR="$WIN_NSIS_COMPRESSOR"} -DOUTFILE="$out" \
    -DFILES="$work/install.nsh" -DSIZE_KB="$size" -DLICENCE="$dist/korvalo4_licencja.txt" \
    -DUNINSTALLER="$work/uninstall.exe" "$ROOT/packaging/windows/korvalo.nsi"
}

# win_tls_material <folder>: the throw-away certificates the test harness makes
# with openssl (tests/harness/tlsserver.cpp), made on this side for Wine.
win_tls_material() {
  local dir="$1" ca name
  mkdir -p "$dir"
  (
    cd "$dir"
    for ca in a b; do
      openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Korvalo test CA $ca" \
        -keyout "$ca-ca-key.pem" -out "$ca-ca.pem" 2>/dev/null
    done
    printf 'subjectAltName=IP:127.0.0.1\n' >ip.ext
    printf 'subjectAltName=DNS:localhost\n' >localhost.ext
    for name in ip localhost; do
      openssl req -newkey rsa:2048 -nodes -subj "/CN=$name" -keyout "$name-key.pem" \
        -out "$name.csr" 2>/dev/null
      openssl x509 -req -in "$name.csr" -CA a-ca.pem -CAkey a-ca-key.pem -CAcreateserial \
        -days 2 -extfile "$name.ext" -out "$name-cert.pem" 2>/dev/null
    done
  )
}
