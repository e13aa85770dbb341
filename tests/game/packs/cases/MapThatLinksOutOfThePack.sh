# A second map of the level that is a link to a map outside the pack is not used, and its line
# says so, as for any other file; the level's own map is baked and the level plays.
prepare() {
    cp "$LEVEL/Level.map.json" outside.map.json
    ln -s "$PWD/outside.map.json" "$LEVEL/Extra.map.json"
}
ARGUMENTS+=" --dev"
EXPECT_LINE='Pack/Extra\.map\.json is not used: it leads out of pack'
REFUSE_LINE='leads out of pack through a link'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
