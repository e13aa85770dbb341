# Each body floods and meshes the whole grid; ten thousand are refused before the first.
prepare() {
    awk '/^    "Water": / {
        printf "    \"Water\": ["
        for (i = 0; i < 10000; ++i) printf "%s{\"Level\": -0.25, \"From\": [28, 16]}", (i ? ", " : "")
        print "],"
        next
    } { print }' "$LEVEL/Level.map.json" >map.json && mv map.json "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: Water has 10000 bodies, but a map has at most 16'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
