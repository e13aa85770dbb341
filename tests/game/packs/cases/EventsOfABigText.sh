# A periodic trigger sends a new analytics event whose name and parameters are 16 MB each: both are
# cut, and the events kept are bounded.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100} --dev"
EXPECT_LINE='LogEvent.*cut'
prepare() {
    every_hundredth_of_a_second 'string.rep("x", 16 * 1024 * 1024)' 'QELM.LogEvent("e" .. n .. big, big)'
}
EXPECT_OUTCOME=played
