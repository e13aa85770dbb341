# Each point of a road is sought among those before it, so a road of many points takes time that
# grows with their square; the count is refused before the first is laid.
prepare() {
    awk '/^    "Roads": \[/ {
        printf "    \"Roads\": [["
        for (i = 0; i < 200000; ++i) printf "%s[%g, %g]", (i ? "," : ""), (i % 3000) / 100, int(i / 3000) / 100 + 1
        print "]],"
        skip = 1
        next
    }
    skip && /^    \],/ { skip = 0; next }
    !skip { print }' "$LEVEL/Level.map.json" >map.json && mv map.json "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: Roads have 200000 points together, but a map.s have at most 1024'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
