# A map of the largest size whose ground rises 16 units on every fourth row. Each sloping tile
# builds a patch of its own, so the slopes are counted over every tile, and the baker refuses the
# map before it shapes any of it.
prepare() {
    awk 'BEGIN {
        flat = sprintf("%128s", ""); gsub(/ /, ".", flat)
        high = flat; gsub(/\./, "H", high)
        printf "{\"Include\": [\"../Coast.json\"], \"Legend\": {\"H\": {\"Height\": 16}}, \"Ground\": ["
        for (i = 0; i < 128; ++i) printf "%s\"%s\"", (i ? ", " : ""), (i % 4 == 0 ? high : flat)
        print "]}"
    }' >"$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: Ground and Legend: the slopes take [0-9]+ mesh points, but a map.s slopes take at most 1000000'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
