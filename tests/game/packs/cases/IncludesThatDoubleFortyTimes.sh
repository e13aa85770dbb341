# A map whose includes each name the next file twice, forty deep, would have the baker read the last
# one 2^40 times. The reads of a map and all it includes are counted, and the map is refused where
# they pass the bound, well before the time that a bake may take.
prepare() {
    mkdir -p "$LEVEL/Deep"
    sed -i 's|"Include": \["../Coast.json"\]|"Include": ["../Coast.json", "Deep/01.json"]|' \
        "$LEVEL/Level.map.json"
    local i
    for i in $(seq 1 39); do
        printf '{"Include": ["%02d.json", "%02d.json"], "Seed": 1}\n' $((i + 1)) $((i + 1)) \
            >"$LEVEL/Deep/$(printf %02d "$i").json"
    done
    echo '{"Seed": 1}' >"$LEVEL/Deep/40.json"
    grep -q Deep/01.json "$LEVEL/Level.map.json"
}
EXPECT_LINE='^tarnwick: baker: Bundles/Levels/Campaign/World02/Pack/Level\.map\.json: .*Deep/[0-9]{2}\.json'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
SECONDS_LIMIT=10
