# A picture of 1.3 MB that unpacks to 16384 by 16384 pixels, a gigabyte, in place of the road's
# texture: its header is enough to refuse it, and the level does not load, as for a texture past
# the bound of a file, rather than being played without the ground that was made for it.
prepare() {
    # Every row is the same flushed block of deflated zeros, so the picture is put together from
    # that block rather than compressed here; the checksums are those of the whole.
    local row=7MEBAQAAAIIg/6+uIUABAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAADADQAA//8=
    local folder=pack/Bundles/Terrain/Textures
    mkdir -p "$folder"
    printf '%s' "$row" | base64 -d >rows.bin
    for _ in $(seq 14); do
        cat rows.bin rows.bin >twice.bin && mv twice.bin rows.bin
    done
    {
        printf '\x89PNG\r\n\x1a\n'
        printf '\x00\x00\x00\x0dIHDR\x00\x00\x40\x00\x00\x00\x40\x00\x08\x06\x00\x00\x00'
        printf '\xa9\xc8\x10\x84'
        printf '\x00\x14\xc0\x08IDAT\x78\xda'
        cat rows.bin
        printf '\x03\x00\x00\x3c\x00\x01\x5b\xcc\x50\x9a'
        printf '\x00\x00\x00\x00IEND\xae\x42\x60\x82'
    } >"$folder/road.png"
    rm rows.bin
}
ARGUMENTS="${ARGUMENTS/--display none/--display offscreen}"
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100}"
EXPECT_LINE='Textures/road\.png: The PNG picture is 16384 x 16384; a side may be at most 2048'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
