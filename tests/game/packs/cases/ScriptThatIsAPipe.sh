# The level's script is a pipe that nobody writes to: the game neither waits for it nor takes it
# for a missing file, but says what it is and plays on without it.
prepare() {
    rm "$LEVEL/Trigger.lua.txt"
    mkfifo "$LEVEL/Trigger.lua.txt"
}
EXPECT_LINE='Pack/Trigger\.lua\.txt is not used: it is not a regular file'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
