# A start of one level bakes only that level's map, and the map makes the pack's tile sets that it
# names, here one beside the world's levels: the level plays on its own slopes, and nothing is
# missing.
prepare() {
    echo '{"Steps": [0, 0.3, 0.7, 1], "Roughness": 0.1, "Variants": 2}' >"$LEVEL/../Rock.tileset.json"
    sed -i 's/"Seed": 1,/"Seed": 1, "TileSets": ["..\/Rock"],/' "$LEVEL/Level.map.json"
    grep -q '"TileSets": \["../Rock"\]' "$LEVEL/Level.map.json"
}
ARGUMENTS+=" --dev"
EXPECT_OUTCOME=played
EXPECT_STATUS=0
REFUSE_LINE='Rock|^error'
