# So many tries a point would never end; the count is refused before any prop is strewn.
prepare() {
    sed -i 's/"Seed": 1,/"Seed": 1, "Scatters": {"Meadow": {"Props": ["Stones"], "Tries": 33554432}},/' \
        "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: Scatters "Meadow" has [0-9.e+]+ Tries, but a point takes at most 16'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
