# shellcheck shell=bash
# The demo's servers: a private MariaDB server with the demo catalogue and a
# loopback picture server, and a settings file pointing at both. Source this
# file after scripts/lib/catalogue-server.sh.
#   demo_build ROOT BUILD      builds the program, its documents and the demo tools
#   demo_start ROOT BUILD WORK starts everything; sets KORVALO_CONFIG
#                              (KORVALO_DEMO_ABOUT_WEBSITE: the About box's link)
#   demo_stop                  stops the servers (safe to call twice)

demo_build() {
  local root="$1" build="$2"
  cmake -S "$root" -B "$build" >/dev/null
  # korvalo_docs: the guide, the change log and the licence the Pomoc menu opens.
  cmake --build "$build" -j "$(nproc)" --target korvalo korvalo_docs korvalo-snapshot korvalo-demogen korvalo-demopics korvalo-picserver
}

demo_start() {
  local root="$1" build="$2" work="$3"
  # Qt wants a private runtime folder; a bare session (ssh, xvfb-run) has none.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
  fi
  # shellcheck source=demo/accounts.sh
  . "$root/demo/accounts.sh"

  echo "Starting the demo catalogue server in $work"
  # The same address each run where the port is free, so that the machines one
  # viewed (kept per server, port and database) are there after a restart.
  KORVALO_DB_PREFERRED_PORT="${KORVALO_DEMO_DB_PORT:-33306}" catalogue_server_start "$work/db"
  catalogue_create_databases "$root/demo/schema.sql" \
    "$KORVALO_DEMO_STANDARD_USER" "$KORVALO_DEMO_STANDARD_PASSWORD" \
    "$KORVALO_DEMO_DIDACTIC_USER" "$KORVALO_DEMO_DIDACTIC_PASSWORD" \
    "$KORVALO_DEMO_VARDEN_USER" "$KORVALO_DEMO_VARDEN_PASSWORD"
  local db
  for db in korvalo3 korvalo3a korvalo3-varden; do
    "$build/tools/demogen/korvalo-demogen" "$root/demo" "$work/$db.sql" --database "$db" \
      --pictures "$work/$db-pictures.tsv"
    catalogue_sql "$db" <"$work/$db.sql"
  done

  # The didactic catalogue is the one the program opens; the others hold a
  # subset of its groups, so their pictures are among these.
  "$build/tools/demopics/korvalo-demopics" "$work/korvalo3a-pictures.tsv" "$work/pictures"
  "$build/tools/picserver/korvalo-picserver" "$work/pictures" --routes "$root/demo/www/strony.tsv" \
    --port-file "$work/web.port" >/dev/null 2>"$work/web.log" &
  KORVALO_DEMO_WEB_PID=$!

  for _ in $(seq 1 50); do
    [ -s "$work/web.port" ] && break
    kill -0 "$KORVALO_DEMO_WEB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/web.port" ]; then
    cat "$work/web.log" >&2
    echo "The demo picture server did not start." >&2
    return 1
  fi
  KORVALO_DEMO_WEB="http://127.0.0.1:$(cat "$work/web.port")"

  # The settings hold passwords: readable by this user only.
  (
    umask 077
    cat >"$work/korvalo.ini" <<INI
; Korvalo demo settings, written by scripts/demo. Every key is explained in
; korvalo.ini.example at the top of the repository.
[catalogue]
server=127.0.0.1
host_name=127.0.0.1
port=$KORVALO_DB_PORT
connect_timeout=5

[profiles]
standard_user=$KORVALO_DEMO_STANDARD_USER
standard_password=$KORVALO_DEMO_STANDARD_PASSWORD
didactic_user=$KORVALO_DEMO_DIDACTIC_USER
didactic_password=$KORVALO_DEMO_DIDACTIC_PASSWORD
varden_user=$KORVALO_DEMO_VARDEN_USER
varden_password=$KORVALO_DEMO_VARDEN_PASSWORD
initial_password=$KORVALO_DEMO_DIDACTIC_PASSWORD
options_password_source=$KORVALO_DEMO_OPTIONS_SOURCE

[web]
pictures=$KORVALO_DEMO_WEB
picture_timeout=5
makers=$KORVALO_DEMO_WEB
search=$KORVALO_DEMO_WEB

[about]
website=${KORVALO_DEMO_ABOUT_WEBSITE:-$KORVALO_DEMO_WEB/}
mail=korvalo-demo@example.invalid
copyright="© 2021 Zespół Korvalo"
INI
  )
  export KORVALO_CONFIG="$work/korvalo.ini"
  export KORVALO_DEMO_WEB KORVALO_DEMO_WEB_PID
}

demo_stop() {
  if [ -n "${KORVALO_DEMO_WEB_PID:-}" ]; then
    kill "$KORVALO_DEMO_WEB_PID" 2>/dev/null || true
    wait "$KORVALO_DEMO_WEB_PID" 2>/dev/null || true
    KORVALO_DEMO_WEB_PID=""
  fi
  catalogue_server_stop
}
