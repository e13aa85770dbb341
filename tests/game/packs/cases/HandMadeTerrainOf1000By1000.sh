# A consistent terrain file of a million points, written by hand rather than baked: the game's
# loader refuses it by its size, before it is read.
prepare() {
    local baked=$build/assets/Bundles/Levels/Campaign/World02/Level01
    rm "$LEVEL/Level.map.json"
    cp "$baked"/{Waypoints.json,GameEntityList.json,Pathfinding.bytes} "$LEVEL/"
    local splines
    splines=$(grep -o '"SpListData":\[.*\],"MapWidth"' "$baked/Terrain.json")
    awk -v splines="${splines%,\"MapWidth\"}" 'BEGIN {
        printf "{\"TileMapData\": {%s, \"MapWidth\": 1000, \"MapHeight\": 1000, \"TileSize\": 1,", splines
        printf " \"MapYScale\": 1, \"SubdivLevel\": 4, \"CtrlPtsData\": ["
        for (col = 0; col < 1000; ++col)
            for (row = 0; row < 1000; ++row)
                printf "%s{\"Position\":{\"X\":%d,\"Y\":0,\"Z\":%d},\"TextureValue\":[1,0,0,0],\"TextureVariation\":[0,0,0,0]}",
                    (col || row ? "," : ""), col, row
        print "]}, \"PropsData\": {\"PrefabsPath\": [], \"PrefabIds\": [], \"MatrixData\": []},"
        print " \"MatSetting\": {\"LayerTexturePaths\": []}}"
    }' >"$LEVEL/Terrain.json"
}
EXPECT_LINE='Terrain\.json: it is larger than 16 MiB'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
