# A tile set of a million variants is refused before one is carved, both where it is baked itself
# and where the map carves it again.
prepare() {
    echo '{"Steps": [0, 0.5, 1], "Variants": 1000000}' >"$LEVEL/Rock.tileset.json"
    sed -i 's/"Seed": 1,/"Seed": 1, "TileSets": ["Rock"],/' "$LEVEL/Level.map.json"
}
EXPECT_LINE='Rock\.tileset\.json: Variants is 1000000, but a tile set has at most 16'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
