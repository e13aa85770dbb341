# A camera that would look at a place far off any map is refused at its field, as a value that
# its type cannot hold, and the level does not load.
prepare() {
    sed -i 's/"focalPointX": 16/"focalPointX": -1e308/' "$LEVEL/Settings.json"
}
ARGUMENTS="${ARGUMENTS/--frames 600/}"
EXPECT_LINE='Settings\.json of module Campaign/World02/Pack cannot be read: Value out of range: -1e\+308; focalPointX lies from -10000 to 10000 \(at camera_settings\.focal_point_x\)'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
