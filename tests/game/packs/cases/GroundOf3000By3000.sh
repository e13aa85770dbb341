# A ground far wider than a map may be is refused before the baker builds any of it.
prepare() {
    awk 'BEGIN {
        row = sprintf("%3000s", ""); gsub(/ /, ".", row)
        printf "{\"Include\": [\"../Coast.json\"], \"Ground\": ["
        for (i = 0; i < 3000; ++i) printf "%s\"%s\"", (i ? ", " : ""), row
        print "]}"
    }' >"$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: Ground is 3000 points wide and 3000 rows high, but a map is at most 128 points on a side'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
