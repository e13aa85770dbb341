# A hand-made terrain file writes a key twice in one object; it is read as written, and a run
# without the developer log ends with the file and the key named.
prepare() {
    hand_made_terrain 32 32 0
    sed -i 's/"MapYScale": 1,/"MapYScale": 1, "MapYScale": 1,/' "$LEVEL/Terrain.json"
}
EXPECT_LINE='^  warning: Terrain\.json: the key "MapYScale" is written twice'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
