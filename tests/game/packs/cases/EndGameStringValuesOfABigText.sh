# A periodic trigger records a new end-game value of 16 MB each time: each is cut, and the battle
# keeps a bounded number of them, in bounded bytes.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 300} --dev"
EXPECT_LINE='LogEndGameStringValue.*cut'
prepare() {
    every_hundredth_of_a_second 'string.rep("x", 16 * 1024 * 1024)' 'QELM.LogEndGameStringValue("k" .. n, big)'
}
EXPECT_OUTCOME=played
