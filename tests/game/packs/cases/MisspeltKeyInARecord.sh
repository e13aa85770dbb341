# A key of a record that names no field of it is skipped; a run without the developer log ends with
# the key named, with its file, line and record and the field that was most likely meant.
prepare() {
    cat >"$LEVEL/Unit.json" <<'JSON'
{"units": {
  "Grunt Two": {"baseUnit": "Grunt",
    "components": {"health": {"maxHealht": 5}}}}}
JSON
}
EXPECT_LINE='^  warning: Input file Campaign/World02/Pack/Unit\.json, line 3: the key "maxHealht" names no field of HealthComponent \(in units\["Grunt Two"\]\.components\.health\), so it is skipped \(did you mean "maxHealth"\?\)'
EXPECT_STATUS=0
EXPECT_OUTCOME=played
