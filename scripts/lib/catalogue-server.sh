# A private MariaDB server for tests and the demo: its own data folder, a free
# loopback port, never the machine's own server. Source this file.
#   catalogue_server_start DIR   -> sets KORVALO_DB_PORT, KORVALO_DB_SOCKET
#   catalogue_sql DB < file.sql  (as the server's administrator)
#   catalogue_server_stop

_port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

catalogue_server_start() {
  local dir="$1"
  KORVALO_DB_DIR="$dir"
  mkdir -p "$dir/data"
  local user
  user="$(id -un)"
  mariadb-install-db --no-defaults --datadir="$dir/data" --user="$user" \
    --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1 || {
    cat "$dir/install.log" >&2
    return 1
  }
  # Further server options (TLS, binary log, server id), blank-separated.
  local -a extra=()
  read -r -a extra <<<"${KORVALO_DB_EXTRA_ARGS:-}"
  local tries=0
  while :; do
    tries=$((tries + 1))
    KORVALO_DB_PORT=$((20000 + RANDOM % 30000))
    [ "$KORVALO_DB_PORT" -eq 3306 ] && continue
    _port_in_use "$KORVALO_DB_PORT" && continue
    KORVALO_DB_SOCKET="$dir/mysql.sock"
    mariadbd --no-defaults --datadir="$dir/data" --user="$user" \
      --socket="$KORVALO_DB_SOCKET" --port="$KORVALO_DB_PORT" --bind-address=127.0.0.1 \
      --pid-file="$dir/mariadbd.pid" --log-error="$dir/error.log" \
      --skip-name-resolve --skip-log-bin --innodb-buffer-pool-size=64M \
      --innodb-log-file-size=48M --character-set-server=utf8mb4 \
      --collation-server=utf8mb4_polish_ci --max-connections=200 "${extra[@]}" >/dev/null 2>&1 &
    KORVALO_DB_PID=$!
    local i
    for i in $(seq 1 100); do
      if mariadb-admin --no-defaults --socket="$KORVALO_DB_SOCKET" -u"$(id -un)" ping >/dev/null 2>&1; then
        export KORVALO_DB_PORT KORVALO_DB_SOCKET KORVALO_DB_PID KORVALO_DB_DIR
        return 0
      fi
      if ! kill -0 "$KORVALO_DB_PID" 2>/dev/null; then
        break
      fi
      sleep 0.2
    done
    kill "$KORVALO_DB_PID" 2>/dev/null || true
    wait "$KORVALO_DB_PID" 2>/dev/null || true
    if [ "$tries" -ge 5 ]; then
      cat "$dir/error.log" >&2 || true
      return 1
    fi
  done
}

catalogue_sql() {
  mariadb --no-defaults --socket="$KORVALO_DB_SOCKET" -u"$(id -un)" --default-character-set=utf8mb4 "$@"
}

# Creates the three catalogue databases with the schema, and an account for
# each that may only read its own database.
#   catalogue_create_databases SCHEMA user_std pw_std user_did pw_did user_var pw_var
catalogue_create_databases() {
  local schema="$1"
  local -a accounts=("korvalo3:$2:$3" "korvalo3a:$4:$5" "korvalo3-varden:$6:$7")
  local entry db user pw
  for entry in "${accounts[@]}"; do
    IFS=: read -r db user pw <<<"$entry"
    catalogue_sql -e "CREATE DATABASE \`$db\` CHARACTER SET utf8mb4 COLLATE utf8mb4_polish_ci;"
    catalogue_sql "$db" <"$schema"
    catalogue_sql -e "CREATE USER '$user'@'%' IDENTIFIED BY '$pw'; GRANT SELECT ON \`$db\`.* TO '$user'@'%';"
  done
}

catalogue_server_stop() {
  if [ -n "${KORVALO_DB_PID:-}" ] && kill -0 "$KORVALO_DB_PID" 2>/dev/null; then
    mariadb-admin --no-defaults --socket="$KORVALO_DB_SOCKET" -u"$(id -un)" shutdown >/dev/null 2>&1 ||
      kill "$KORVALO_DB_PID" 2>/dev/null || true
    local i
    for i in $(seq 1 50); do
      kill -0 "$KORVALO_DB_PID" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$KORVALO_DB_PID" 2>/dev/null || true
  fi
  KORVALO_DB_PID=""
}
