# A new creep whose Unit.json does not parse, though its actor does and a wave names it: the line
# about the unit that cannot be found points at the wave, where the name is used.
prepare() {
    echo '{"units": {"Shieldbearer": {"baseUnit": "Grunt",}}}' >"$LEVEL/Unit.json"
    echo '{"actors": {"Shieldbearer": {"parent": "Grunt"}}}' >"$LEVEL/Actor.json"
    sed -i '0,/"unitType": "Grunt"/s//"unitType": "Shieldbearer"/' "$LEVEL/SpawnWaves.json"
}
EXPECT_LINE='Unit name <Shieldbearer>.*\["Shieldbearer" is at Campaign/World02/Pack/SpawnWaves\.json:7\]'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
