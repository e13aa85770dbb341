# A pack of two hundred thousand empty files and a map that takes a while to bake: the time limit
# counts from the program's start, so the listing and the bake count too, and a bake still going
# at the limit is cut short.
ARGUMENTS+=" --time-limit 1"
EXPECT_TIME_LIMIT=1
SECONDS_LIMIT=2
prepare() {
    grow_map 128 128 0 0 0 0 0 0 1 &&
        mkdir pack/Empty &&
        (cd pack/Empty && seq 200000 | xargs touch)
}
