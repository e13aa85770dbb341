# A terrain file made by hand that names a tile set which is no tile set: the level is not played
# on open ground in its place, and the line names the set.
prepare() {
    hand_made_terrain 32 32 0
    echo '{"MeshPatchList": "not a list"}' >"$LEVEL/Broken.asset"
    sed -i 's|^{"TileMapData"|{"TileSetSetting": {"TileSetPaths": ["Assets/Bundles/Levels/Campaign/World02/Pack/Broken.asset"]}, "TileMapData"|' "$LEVEL/Terrain.json"
    grep -q '"TileSetSetting"' "$LEVEL/Terrain.json"
}
EXPECT_LINE='Pack/Broken\.asset: '
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
