# Each tile set that a map names is carved anew, some megabytes when it is fine; thousands are
# refused before the first.
prepare() {
    echo '{"Steps": [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.85, 0.9, 0.92, 0.94, 0.96,
           0.98, 1], "Variants": 16}' >"$LEVEL/Rock.tileset.json"
    local sets
    sets=$(awk 'BEGIN { for (i = 0; i < 3000; ++i) printf "%s\"Rock\"", (i ? "," : "") }')
    sed -i "s/\"Seed\": 1,/\"Seed\": 1, \"TileSets\": [$sets],/" "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: TileSets has 3000 entries, but a map has at most 8'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
