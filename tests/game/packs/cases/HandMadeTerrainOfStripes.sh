# The terrain file of a map of the largest size whose ground rises 16 units on every fourth row,
# written by hand rather than baked: the game counts the slopes over every tile and refuses it
# before it builds any of them.
prepare() {
    hand_made_terrain 128 128 '(row % 4 == 0 ? 16 : 0)'
}
EXPECT_LINE='Terrain\.json: TileMapData: the slopes of CtrlPtsData take [0-9]+ mesh points, but a map.s slopes take at most 1000000'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
