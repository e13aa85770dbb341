# A pack of two hundred thousand empty files and a map that takes a while to bake: the time limit
# counts from the program's start, so the listing and the bake count too, and a bake still going
# at the limit is cut short.
ARGUMENTS+=" --time-limit 1"
EXPECT_TIME_LIMIT=1
# A limit that comes while the level's assets load is heard only once they have all loaded, up to
# some two seconds later, so the run is given 5 s.
SECONDS_LIMIT=5
prepare() {
    grow_map 128 128 0 0 0 0 0 0 1 &&
        mkdir pack/Empty &&
        (cd pack/Empty && seq 200000 | xargs touch)
}
