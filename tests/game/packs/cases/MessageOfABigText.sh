# Message board pages whose title and content are 16 MB each, from a periodic trigger: both are cut,
# and the pages that wait their turn are bounded.
ARGUMENTS+=" --dev"
EXPECT_LINE='ShowMessage.*cut'
prepare() {
    every_hundredth_of_a_second 'string.rep("x", 16 * 1024 * 1024)' 'QELM.ShowMessage(big, big, "build", "wave")'
}
EXPECT_OUTCOME=played
