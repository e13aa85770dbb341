# A wave's name written twice is read as written, the last one counting; the closing account of a
# run without the developer log names the file and the key.
prepare() {
    sed -i 's/"Wave02": {/"Wave01": {/' "$LEVEL/SpawnWaves.json"
}
EXPECT_LINE='^  warning: Input file Campaign/World02/Pack/SpawnWaves\.json, line [0-9]+: the key "Wave01" is written twice in spawn_waves; the last one counts'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
