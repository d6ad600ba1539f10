# Times the stages of a run, so that a slow one is seen: each stage's row goes
# to $KORVALO_STAGES (a file the outermost script makes), so the scripts a run
# calls add theirs to the same table. Sourced.
#   stage NAME COMMAND...   runs COMMAND (as the caller's own command: set -e and
#                           the variables a function sets hold), notes its time
#   stage_failed            in an EXIT trap: notes the stage that was running
#   stages_report           prints the table
STAGE_NAME=""
STAGE_START=0

_stage_row() {
  [ -n "${KORVALO_STAGES:-}" ] || return 0
  printf '  %-52s %6d s%s\n' "$1" $((SECONDS - $2)) "$3" >>"$KORVALO_STAGES"
}

stage() {
  STAGE_NAME="$1"
  STAGE_START=$SECONDS
  shift
  local rc
  # Under set -e a failure ends the script here (stage_failed notes it);
  # called as `stage ... || status=$?`, the caller goes on.
  "$@"
  rc=$?
  _stage_row "$STAGE_NAME" "$STAGE_START" "$([ "$rc" -eq 0 ] || echo "   failed (exit $rc)")"
  STAGE_NAME=""
  return "$rc"
}

stage_failed() {
  [ -n "$STAGE_NAME" ] || return 0
  _stage_row "$STAGE_NAME" "$STAGE_START" "   failed"
  STAGE_NAME=""
}

stages_report() {
  [ -s "${KORVALO_STAGES:-}" ] || return 0
  echo "Time by stage:"
  cat "$KORVALO_STAGES"
}
