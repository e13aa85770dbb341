# A tile set at the largest steps and variants that each allows, 17 and 16, named by the level's
# map: together they make more values than the game reads of a file, so the baker refuses the set,
# naming it, rather than making an asset that the game would pass over for open ground.
prepare() {
    echo '{"Steps": [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.85, 0.9, 0.92, 0.94, 0.96,
           0.98, 1], "Roughness": 0.1, "Variants": 16}' >"$LEVEL/Rock.tileset.json"
    sed -i 's/"Seed": 1,/"Seed": 1, "TileSets": ["Rock"],/' "$LEVEL/Level.map.json"
    grep -q '"TileSets": \["Rock"\]' "$LEVEL/Level.map.json"
}
EXPECT_LINE='Rock\.tileset\.json: .*Steps has 17 entries and Variants is 16, which make a tile set of more values than the game reads'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
