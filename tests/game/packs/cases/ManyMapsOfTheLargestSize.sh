# Twelve maps of the largest ground, each of which takes a second or two to bake: together they take
# longer than the bake of a pack may, and the baker is stopped at that time, naming the map that it
# was baking, rather than the start waiting for all of them.
prepare() {
    local row
    row=$(printf '.%.0s' $(seq 1 128))
    awk -v row="$row" '
        /"Ground": \[/ { print; for (i = 0; i < 128; ++i) printf "        \"%s\"%s\n", row, (i < 127 ? "," : ""); skip = 1; next }
        skip && /^    \],/ { skip = 0 }
        !skip { print }' "$LEVEL/Level.map.json" >big.map.json
    local i
    for i in $(seq -w 1 12); do
        mkdir -p "$LEVEL$i"
        cp big.map.json "$LEVEL$i/Level.map.json"
    done
}
EXPECT_LINE='^tarnwick: baker: Bundles/Levels/Campaign/World02/Pack[0-9]+/Level\.map\.json: .*longer than 10 s'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
SECONDS_LIMIT=15
