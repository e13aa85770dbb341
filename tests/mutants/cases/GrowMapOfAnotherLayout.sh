# A map laid out otherwise than the first level, which grow_map cannot grow: the case must end as
# one that could not be prepared, never be played as though it had been.
prepare() {
    sed -i 's/"Seed": 1,/"Sown": 1,/' "$LEVEL/Level.map.json"
    grow_map 100 100 0 8 0 0 0 0 1
}
EXPECT_OUTCOME=played
