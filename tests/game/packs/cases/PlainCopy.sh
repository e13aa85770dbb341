# The copy as it stands bakes its map and plays to victory within the limits: the yardstick for
# every other case.
ARGUMENTS="${ARGUMENTS/--frames 600/}"
EXPECT_OUTCOME=victory
EXPECT_STATUS=0
# A shipped level holds no slip, so its run ends with no account of any.
REFUSE_LINE='warned of'
