# A prop that blocks, scaled past any map, would stretch the walkable ground round it without
# bound; the scale is refused before anything is built.
prepare() {
    sed -i 's/{"Name": "Lighthouse", "At": \[22.1, 20.7\]/{"Name": "Lighthouse", "At": [22.1, 20.7], "Scale": 1e9/' \
        "$LEVEL/Level.map.json"
    grep -q 1e9 "$LEVEL/Level.map.json"
}
EXPECT_LINE='Props: "Lighthouse" has the Scale 1000000000, but a prop.s lies between -8 and 8'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
