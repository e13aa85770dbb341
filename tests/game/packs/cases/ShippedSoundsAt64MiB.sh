# Each of the game's sounds replaced by a WAV of silence of 64 MiB, within the bound of a sound
# file, that takes no room on the disk: the sum of the decoded sounds that are held is bounded,
# and the level does not load past it.
prepare() {
    mkdir -p pack/Sounds
    for sound in "$build"/assets/Sounds/*.wav; do
        local file
        file=pack/Sounds/$(basename "$sound")
        {
            printf 'RIFF\xf8\xff\xff\x03WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00'
            printf '\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00data\xd4\xff\xff\x03'
        } >"$file"
        truncate -s 64M "$file"
    done
}
EXPECT_LINE='Sounds/[A-Za-z]+\.wav: with the sounds decoded before it, the sounds held would take more than 128 MiB'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
