# A map description padded out to 2 GB, sparse on the disk, is refused by its size before the baker
# reads it.
prepare() {
    truncate -s 2G "$LEVEL/Level.map.json"
}
EXPECT_LINE='Pack/Level\.map\.json is 2147483648 bytes, but a file that the baker reads is at most 16 MiB'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
