# A height so great that the samples of its cliff would overflow a count is refused before the
# ground is shaped.
prepare() {
    sed -i 's/"Seed": 1,/"Seed": 1, "Legend": {"2": {"Height": 1e9}},/' "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: Legend "2" has the Height 1000000000, but ground lies between -16 and 16'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
