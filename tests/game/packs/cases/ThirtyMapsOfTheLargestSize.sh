# Thirty levels, each with a map of the largest ground that takes a second or two to bake: a start
# of one of them bakes that level's map alone, so that every level of the pack can start, however
# many others lie beside it.
prepare() {
    levels_of_the_largest_ground 30 || return 1
}
ARGUMENTS="--assets pack --level Campaign/World02/Pack17 --display none --frame-time 0.0166667"
ARGUMENTS+=" --autoplay --frames 600"
EXPECT_OUTCOME=played
EXPECT_STATUS=0
REFUSE_LINE='longer than 10 s'
