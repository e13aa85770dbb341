# Each of the game's sounds replaced by a WAV of silence of 64 MiB, within the bound of a sound
# file, that takes no room on the disk: the sum of the decoded sounds that are held is bounded,
# and the level does not load past it.
prepare() {
    silent_sounds 64
}
EXPECT_LINE='Sounds/[A-Za-z]+\.wav: with the sounds decoded before it, the sounds held would take more than 128 MiB'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
