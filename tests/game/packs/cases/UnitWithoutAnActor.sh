# A new creep with no actor of its name: the closing account names the unit, and the file and line
# of its record, rather than the wave that sends it.
prepare() {
    printf '{"units": {\n  "Grunt Two": {"baseUnit": "Grunt"}}}\n' >"$LEVEL/Unit.json"
    sed -i '0,/"unitType": "Grunt"/s//"unitType": "Grunt Two"/' "$LEVEL/SpawnWaves.json"
}
EXPECT_LINE='^  error: Unit <Grunt Two> has no actor: .* \["Grunt Two" is at Campaign/World02/Pack/Unit\.json:2\]$'
EXPECT_OUTCOME=played
