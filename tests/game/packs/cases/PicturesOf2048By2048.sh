# Every picture of the game replaced by one of 2048 by 2048 pixels, the largest side that is
# read: the pictures held are bounded by the bytes they decode to, those past it are treated as
# absent with a line each, and the battle is played.
prepare() {
    pictures_of_the_largest_side
}
ARGUMENTS="${ARGUMENTS/--display none/--display offscreen}"
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100}"
EXPECT_LINE='Cannot load the sprite .*: A picture of [0-9]+ x [0-9]+ would take the pictures held past 256 MiB'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
