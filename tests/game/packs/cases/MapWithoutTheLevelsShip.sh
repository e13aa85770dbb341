# The level's ship placed under another spelling, "ship": the baker refuses the map, naming it and
# the name that it looked for, rather than a battle being fought with nothing to defend.
prepare() {
    sed -i 's/"Name": "Ship"/"Name": "ship"/' "$LEVEL/Level.map.json"
    grep -q '"Name": "ship"' "$LEVEL/Level.map.json"
}
EXPECT_LINE='^tarnwick: baker: Bundles/Levels/Campaign/World02/Pack/Level\.map\.json: Units: there is no "Ship", the level.s ship.*the map places "ship"'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
