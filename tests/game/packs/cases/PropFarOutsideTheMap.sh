# A prop set down far off the grid would stretch the walkable ground round it past what the baker
# can hold; it is refused with its place.
prepare() {
    sed -i 's/{"Name": "Lighthouse", "At": \[22.1, 20.7\]/{"Name": "Lighthouse", "At": [1e12, -1e12]/' \
        "$LEVEL/Level.map.json"
    grep -q 1e12 "$LEVEL/Level.map.json"
}
EXPECT_LINE='Props: "Lighthouse" stands at \(1000000000000, -1000000000000\) outside the map \(x 0 to 31, z 0 to 31\)'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
