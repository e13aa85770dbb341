# Two data files of 8 MiB, each within the bounds of a file and of its values, of empty records
# that take many times their size once read: the memory account stops the load as the records
# grow, naming the file or the merge.
prepare() {
    awk 'BEGIN {
        printf "{\"units\": {"
        for (i = 0; i < 850000; ++i) printf "%s\"%x\":{}", (i ? "," : ""), i
        print "}}"
    }' >"$LEVEL/Unit.json"
    sed 's/"units"/"actors"/' "$LEVEL/Unit.json" >"$LEVEL/Actor.json"
}
EXPECT_LINE='needs more than the 512 MiB of memory that it may hold, while (reading .*Pack/(Unit|Actor)\.json|merging the records of Campaign/World02/Pack)'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
