# A periodic trigger hands the drop-down a list that holds one 16 MB text two hundred times: the
# options are read where Lua holds them and cut, not copied whole first.
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100} --dev"
EXPECT_LINE='UpdateDropDownOptions: a text of 16777216 bytes is cut'
prepare() {
    every_hundredth_of_a_second 'string.rep("x", 16 * 1024 * 1024)' 'QELM.UpdateDropDownOptions(many)'
}
EXPECT_OUTCOME=played
