# A file that a map includes writes a key twice; the map is baked as written, the last one counting,
# and a run without the developer log ends with the file and the key named.
prepare() {
    echo '{"Seed": 1, "Seed": 1}' >"$LEVEL/Extra.json"
    sed -i 's|"Include": \["../Coast.json"\]|"Include": ["../Coast.json", "Extra.json"]|' \
        "$LEVEL/Level.map.json"
    grep -q Extra.json "$LEVEL/Level.map.json"
}
EXPECT_LINE='^  warning: Bundles/Levels/Campaign/World02/Pack/Extra\.json: the key "Seed" is written twice in one object; the last one counts'
EXPECT_STATUS=0
EXPECT_OUTCOME=played
