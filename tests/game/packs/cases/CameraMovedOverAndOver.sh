# Moving and zooming the camera in a loop, in every run of a periodic trigger: each smooth move
# takes over from the last instead of running beside it for its whole duration, so the moves do
# not heap up (they took gigabytes and seconds a frame), and the time limit ends the slow frames.
prepare() {
    every_hundredth_of_a_second 'nil' '
    for i = 1, 10000000 do
        QELM.SetCameraFocusSmooth(10 + i % 5, 15)
        QELM.SetCameraDistanceSmoothOvertime(20 + i % 5, 1e30)
    end'
}
ARGUMENTS+=" --time-limit 10"
EXPECT_LINE='Trigger.txt:[0-9]+: the script ran for more than 100000000 instructions without returning'
EXPECT_OUTCOME=unfinished
EXPECT_STATUS=1
EXPECT_TIME_LIMIT=1
