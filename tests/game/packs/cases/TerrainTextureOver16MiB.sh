# A road texture past the bound of a file is refused by its size before it is read, and the level
# does not load, rather than being played without the ground that was made for it.
prepare() {
    local folder=pack/Bundles/Terrain/Textures
    mkdir -p "$folder"
    printf '\x89PNG' >"$folder/road.png"
    truncate -s 17M "$folder/road.png"
}
EXPECT_LINE='Cannot read .*Textures/road\.png: it is larger than 16 MiB'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
