# The copy as it stands bakes its map and plays to victory within the limits: the yardstick for
# every other case.
ARGUMENTS="${ARGUMENTS/--frames 600/}"
EXPECT_OUTCOME=victory
EXPECT_STATUS=0
