# A sub-wave that waits for a name that is no sub-wave of its lane waits for nothing; a run without
# the developer log ends with the slip named, with its file and wave.
prepare() {
    sed -i '0,/"Grunts", "unitType"/s//"Grunts", "yieldGroup": ["Nobody"], "unitType"/' \
        "$LEVEL/SpawnWaves.json"
}
EXPECT_LINE='^  warning: Input file SpawnWaves\.json: the yieldGroup <Nobody> of sub wave <Grunts> \(L01\.G01\) in wave <Wave01> names no sub-wave'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
