# A Unit.json of 8 GB that takes no room on the disk is refused by its size before a byte of it is
# read, and the level does not load.
prepare() {
    truncate -s 8G "$LEVEL/Unit.json"
}
EXPECT_LINE='Cannot read .*/Pack/Unit\.json: it is larger than 16 MiB'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
