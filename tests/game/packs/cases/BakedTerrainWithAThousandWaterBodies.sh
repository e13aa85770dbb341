# A terrain file baked elsewhere and edited to hold a thousand water bodies: the game's loader
# refuses it before it floods any, and the level is not played.
prepare() {
    local baked=$build/assets/Bundles/Levels/Campaign/World02/Level01
    rm "$LEVEL/Level.map.json"
    cp "$baked"/{Waypoints.json,GameEntityList.json,Pathfinding.bytes} "$LEVEL/"
    local levels locations
    levels=$(awk 'BEGIN { for (i = 0; i < 1000; ++i) printf "%s-0.25", (i ? "," : "") }')
    locations=$(awk 'BEGIN { for (i = 0; i < 1000; ++i) printf "%s{\"X\":28.0,\"Y\":16.0}", (i ? "," : "") }')
    sed "s/\"WaterData\":{[^}]*}[^]]*]}/\"WaterData\":{\"WaterLevels\":[$levels],\"PickLocation\":[$locations]}/" \
        "$baked/Terrain.json" >"$LEVEL/Terrain.json"
    grep -q '"WaterLevels":\[-0.25,-0.25,-0.25' "$LEVEL/Terrain.json"
}
EXPECT_LINE='Terrain\.json: WaterData\.WaterLevels has 1000 entries, but a map may have at most 16'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
