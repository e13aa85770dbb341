# Every frame runs a long loop, within every budget, so the battle's hour would take a day of wall
# time: the run is given up at its time limit, with the battle as it stood.
prepare() {
    every_hundredth_of_a_second 'nil' 'local s = 0 for i = 1, 2000000 do s = s + i end'
}
ARGUMENTS="--assets pack --level Campaign/World02/Pack --display none --frame-time 0.0166667"
ARGUMENTS+=" --autoplay --time-limit 5"
EXPECT_LINE='The run has taken more than 5 s of wall time, so the battle is given up'
EXPECT_OUTCOME=unfinished
EXPECT_STATUS=1
EXPECT_TIME_LIMIT=1
