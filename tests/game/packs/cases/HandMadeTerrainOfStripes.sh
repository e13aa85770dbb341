# The terrain file of a map of the largest size whose ground rises 16 units on every fourth row,
# written by hand rather than baked: the game counts the slopes over every tile and refuses it
# before it builds any of them.
prepare() {
    local baked=$build/assets/Bundles/Levels/Campaign/World02/Level01
    rm "$LEVEL/Level.map.json"
    cp "$baked"/{Waypoints.json,GameEntityList.json,Pathfinding.bytes} "$LEVEL/"
    local splines
    splines=$(grep -o '"SpListData":\[.*\],"MapWidth"' "$baked/Terrain.json")
    awk -v splines="${splines%,\"MapWidth\"}" 'BEGIN {
        printf "{\"TileMapData\": {%s, \"MapWidth\": 128, \"MapHeight\": 128, \"TileSize\": 1,", splines
        printf " \"MapYScale\": 1, \"SubdivLevel\": 4, \"CtrlPtsData\": ["
        for (col = 0; col < 128; ++col)
            for (row = 0; row < 128; ++row)
                printf "%s{\"Position\":{\"X\":%d,\"Y\":%d,\"Z\":%d},\"TextureValue\":[1,0,0,0],\"TextureVariation\":[0,0,0,0]}",
                    (col || row ? "," : ""), col, (row % 4 == 0 ? 16 : 0), row
        print "]}, \"PropsData\": {\"PrefabsPath\": [], \"PrefabIds\": [], \"MatrixData\": []},"
        print " \"MatSetting\": {\"LayerTexturePaths\": []}}"
    }' >"$LEVEL/Terrain.json"
}
EXPECT_LINE='Terrain\.json: TileMapData: the slopes of CtrlPtsData take [0-9]+ mesh points, but a map.s slopes take at most 1000000'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
