# Showing and hiding the hint's hand starts and kills its tweens: a hundred thousand times in the
# script's main chunk, and again in every run of a periodic trigger. Each tween is charged to the
# script, so each run stops at its budget within a fraction of a second, and the time limit ends
# what would otherwise be hours of such frames.
prepare() {
    every_hundredth_of_a_second 'nil' '
    for i = 1, 100000 do
        QELM.ShowPositionHelper(15, 15)
        QELM.HidePositionHelper()
    end'
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
for i = 1, 100000 do
    QELM.ShowPositionHelper(15, 15)
    QELM.HidePositionHelper()
end
LUA
}
ARGUMENTS+=" --time-limit 10"
EXPECT_LINE='Trigger.txt:[0-9]+: the script ran for more than 100000000 instructions without returning'
EXPECT_OUTCOME=unfinished
EXPECT_STATUS=1
EXPECT_TIME_LIMIT=1
