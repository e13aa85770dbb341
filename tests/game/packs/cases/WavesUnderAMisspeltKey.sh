# The waves are written under a misspelt key, so the level has none and is won at once. Without the
# developer log the closing account must still name the file and the key, and say it was read as
# written.
prepare() {
    sed -i '0,/"spawnWaves"/s//"spawnWave"/' "$LEVEL/SpawnWaves.json"
}
EXPECT_LINE='^  warning: Input file SpawnWaves\.json of level Campaign/World02/Pack holds no waves: its keys "spawnWave" name no "spawnWaves"'
EXPECT_OUTCOME=played
