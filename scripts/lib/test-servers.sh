# The private catalogue server every test run talks to (scripts/test and
# scripts/test-windows): its databases, accounts and fixtures, and the
# KORVALO_TEST_* variables the tests read. Sourced with ROOT set.
#   test_servers_start WORK    (catalogue_server_stop ends it)
# shellcheck source=catalogue-server.sh
. "$ROOT/scripts/lib/catalogue-server.sh"
# shellcheck source=test-env.sh
. "$ROOT/scripts/lib/test-env.sh"

test_servers_start() {
  local work="$1" db
  echo "Starting the test catalogue server in $work"
  catalogue_server_start "$work/db"
  catalogue_create_databases "$ROOT/demo/schema.sql" \
    "$KORVALO_TEST_STANDARD_USER" "$KORVALO_TEST_STANDARD_PASSWORD" \
    "$KORVALO_TEST_DIDACTIC_USER" "$KORVALO_TEST_DIDACTIC_PASSWORD" \
    "$KORVALO_TEST_VARDEN_USER" "$KORVALO_TEST_VARDEN_PASSWORD"
  for db in korvalo3 korvalo3a korvalo3-varden; do
    catalogue_sql "$db" <"$ROOT/tests/fixtures/$db.sql"
  done
  catalogue_sql -e "CREATE USER '$KORVALO_TEST_ADMIN_USER'@'%' IDENTIFIED BY '$KORVALO_TEST_ADMIN_PASSWORD'; GRANT ALL ON *.* TO '$KORVALO_TEST_ADMIN_USER'@'%';"
  export KORVALO_TEST_DB_PORT="$KORVALO_DB_PORT" KORVALO_TEST_DB_SOCKET="$KORVALO_DB_SOCKET"
  export KORVALO_TEST_DB_DIR="$KORVALO_DB_DIR" KORVALO_TEST_DB_PID="$KORVALO_DB_PID"
  export KORVALO_TEST_WORK="$work"
}
