# A periodic trigger records statistics of units named by a list that holds one 16 MB text two
# hundred times: each name is read where Lua holds it and cut, not copied whole first.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100} --dev"
EXPECT_LINE='LogEndGameUnitHps: a text of 16777216 bytes is cut'
prepare() {
    every_hundredth_of_a_second 'string.rep("x", 16 * 1024 * 1024)' 'QELM.LogEndGameUnitHps("k" .. n, many)
    QELM.LogEndGameUnitsTotalHp("t" .. n, many)'
}
EXPECT_OUTCOME=played
