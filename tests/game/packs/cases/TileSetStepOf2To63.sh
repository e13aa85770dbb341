# A tile set step far above the slope would raise a wall of rock; it is refused with the file, the
# entry and its value.
prepare() {
    echo '{"Steps": [0, 9223372036854775808, 1]}' >"$LEVEL/Rock.tileset.json"
    sed -i 's/"Seed": 1,/"Seed": 1, "TileSets": ["Rock"],/' "$LEVEL/Level.map.json"
}
EXPECT_LINE='Rock\.tileset\.json: Steps\[1\] is 9\.223372e\+18, but each step lies from 0 to 1'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
