# A consistent terrain file of a million points, written by hand rather than baked: the game's
# loader refuses it by its size, before it is read.
prepare() {
    hand_made_terrain 1000 1000 0
}
EXPECT_LINE='Terrain\.json: it is larger than 16 MiB'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
