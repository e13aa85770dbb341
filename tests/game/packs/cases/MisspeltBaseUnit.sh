# A unit whose baseUnit names no unit is read with no parent, as though none were named; a run
# without the developer log ends with the slip named, with its file and line and the unit that was
# most likely meant.
prepare() {
    cat >"$LEVEL/Unit.json" <<'JSON'
{"units": {
  "Grunt Two": {"baseUnit": "Gruntt"}}}
JSON
}
EXPECT_LINE='^  warning: Input file Campaign/World02/Pack/Unit\.json, line 2: the unit <Grunt Two> names the baseUnit <Gruntt>, which is no unit of the level.s modules, so it has no parent \(did you mean <Grunt>\?\)\.'
EXPECT_STATUS=0
EXPECT_OUTCOME=played
