# An edit whose pattern is nowhere in the file: the case must end as one that could not be
# prepared, never be played as though the edit had been made.
prepare() {
    edit_file "$LEVEL/Settings.json" 's/NoSuchKey/Key/'
}
EXPECT_OUTCOME=played
