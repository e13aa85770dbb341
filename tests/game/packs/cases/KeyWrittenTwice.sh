# A wave's name written twice is read as written, the last one counting; the closing account of a
# run without the developer log names the file and the key.
prepare() {
    sed -i 's/"Wave02": {/"Wave01": {/' "$LEVEL/SpawnWaves.json"
}
EXPECT_LINE='^  warning: Input file SpawnWaves\.json: the key "Wave01" is written twice in spawn_waves; the last one counts'
EXPECT_STATUS=0
