# A water body that floods from a point outside the grid would find no ground and be left out; the
# map is refused with the body and the grid's extent.
prepare() {
    sed -i 's/"From": \[28, 16\]/"From": [65536, 16]/' "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json: Water\[0\] starts from \(65536, 16\) outside the map'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
