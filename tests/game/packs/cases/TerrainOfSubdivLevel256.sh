# The first level's own terrain file with its slopes subdivided 256 times a unit: counted over
# every tile, they are refused before the game builds any of them.
prepare() {
    local baked=$build/assets/Bundles/Levels/Campaign/World02/Level01
    rm "$LEVEL/Level.map.json"
    cp "$baked"/{Waypoints.json,GameEntityList.json,Pathfinding.bytes} "$LEVEL/"
    sed 's/"SubdivLevel":[0-9]*/"SubdivLevel":256/' "$baked/Terrain.json" >"$LEVEL/Terrain.json"
    grep -q '"SubdivLevel":256' "$LEVEL/Terrain.json"
}
EXPECT_LINE='Terrain\.json: TileMapData: the slopes of CtrlPtsData take [0-9]+ mesh points, but a map.s slopes take at most 1000000'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
