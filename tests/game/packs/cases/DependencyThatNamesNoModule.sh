# A misspelt dependency: there is no module GameDate, so the level has no towers, creeps or ship.
# The load ends, naming the file that lists it and the name.
prepare() {
    sed -i 's/"GameData"/"GameDate"/' "$LEVEL/Settings.json"
}
EXPECT_LINE='^tarnwick: .*Settings\.json of module Campaign/World02/Pack depends on "GameDate", which is no module'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
