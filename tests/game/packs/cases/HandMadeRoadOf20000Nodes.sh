# A terrain file written by hand whose road has 20,000 nodes and 45,000 edges, within the bound of
# the file's size: its road is refused by its counts before a mesh of it is made, and the level is
# not played.
prepare() {
    local baked=$build/assets/Bundles/Levels/Campaign/World02/Level01
    rm "$LEVEL/Level.map.json"
    cp "$baked"/{Waypoints.json,GameEntityList.json,Pathfinding.bytes} "$LEVEL/"
    awk 'BEGIN {
        nodes = 20000
        printf "\"RoadData\":{\"NodesData\":["
        for (i = 0; i < nodes; ++i)
            printf "%s{\"Radius\":0.8,\"ArcRadius\":0.5,\"EIndexList\":[%d]}", (i ? "," : ""), i
        printf "],\"EdgesData\":["
        for (i = 0; i < 45000; ++i) {
            a = i % (nodes - 1)
            printf "%s{\"StartNodeIndex\":%d,\"EndNodeIndex\":%d,\"NextEdgeIndex\":%d,\"TwinEdgeIndex\":%d}",
                (i ? "," : ""), a, a + 1, (i + 1) % 45000, i
        }
        printf "],\"PtList\":["
        for (i = 0; i < nodes; ++i)
            printf "%s{\"X\":%g,\"Y\":0,\"Z\":%g}", (i ? "," : ""), 2 + (i % 280) / 10, 2 + int(i / 280) / 3
        printf "]"
    }' >road.txt
    awk 'NR == FNR { road = $0; next } {
        start = index($0, "\"RoadData\":{")
        end = index($0, ",\"BorderOuter\"")
        print substr($0, 1, start - 1) road substr($0, end)
    }' road.txt "$baked/Terrain.json" >"$LEVEL/Terrain.json"
    rm road.txt
}
EXPECT_LINE='Terrain\.json: RoadData\.NodesData has 20000 entries, but a map may have at most 1024'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
