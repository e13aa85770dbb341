# A million empty files: the listing reads no more than its bound of entries and says so, and a
# run in real time still ends soon after its time limit, which the listing counts against.
prepare() {
    mkdir -p pack/Many
    (cd pack/Many && seq -w 1 1000000 | xargs touch)
}
ARGUMENTS="--assets pack --level Campaign/World02/Pack --display none --time-limit 1 --dev"
EXPECT_LINE='pack holds more than 100000 files and folders, more than a listing reads'
FAILURE_LINE='more than 1 s of wall time'
EXPECT_TIME_LIMIT=1
SECONDS_LIMIT=5
EXPECT_TIME_LIMIT=1
