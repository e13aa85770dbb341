# What the generated cases make their packs with; sourced by each. The runner gives them $LEVEL, the
# pack's level folder, and $build, the build folder whose assets the pack replaces.

# Grows the first level's map to WIDTH by HEIGHT points. Its ground keeps its place in the south-west,
# so that its road, lanes and units stand, and its northern row goes on to the new northern edge. The
# new ground in the east is sea, with a ridge of RISE every STRIPES rows (none for 0), PROPS props,
# BODIES more bodies of water and a second road of ROAD points; and the map names TILESETS tile sets
# at their largest, the shipped one first. Places are drawn from SEED.
#   grow_map WIDTH HEIGHT STRIPES RISE PROPS BODIES ROAD TILESETS SEED
grow_map() {
    local map=$LEVEL/Level.map.json
    if [ "$8" -gt 0 ]; then
        echo '{"Steps": [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.85, 0.9, 0.92, 0.94,
               0.96, 0.98, 1], "Variants": 16, "Roughness": 0.1}' >"$LEVEL/Rock.tileset.json"
    fi
    awk -v W="$1" -v H="$2" -v S="$3" -v R="$4" -v P="$5" -v B="$6" -v N="$7" -v T="$8" \
        -v seed="$9" '
        # The first level is 32 points on a side; the east begins a little beyond it.
        function draw(n) { x = (x * 48271) % 2147483647; return x % n }
        function east() { return 34 + draw(W - 36) }
        function grown(line, z,   i) {
            for (i = length(line); i < W; ++i)
                line = line ((S > 0 && z % S == 0 && i >= 34) ? "H" : "~")
            return line
        }
        BEGIN { x = seed % 2147483646 + 1 }
        /^    "Seed": / {
            print
            # The ground of the northern row without its scatters, which would strew the northern
            # rows with more props than a map may hold.
            printf "    \"Legend\": {\"H\": {\"Height\": %d, \"Layers\": [0]}, ", R
            printf "\"K\": {\"Height\": 2, \"Layers\": [0]}, \"G\": {\"Height\": 1, \"Layers\": [0]}, "
            printf "\"k\": {\"Layers\": [0]}, \"c\": {\"Height\": 1, \"TileSet\": 1}, "
            print "\"E\": {\"Height\": 2, \"TileSet\": 1, \"Layers\": [0]}},"
            if (T > 0) {
                printf "    \"TileSets\": [\"../../../../Terrain/TileSets/Crags\""
                for (i = 1; i < T; ++i) printf ", \"Rock\""
                print "],"
            }
            next
        }
        /^    "Ground": \[/ { print; ground = 1; z = 31; next }
        ground && /^        "/ {
            match($0, /"[^"]*"/)
            line = substr($0, RSTART + 1, RLENGTH - 2)
            if (z == 31) {
                bare = line
                gsub(/2/, "K", bare); gsub(/F/, "G", bare); gsub(/;/, "k", bare)
                gsub(/C/, "c", bare); gsub(/D/, "E", bare)
                for (north = H - 1; north > 31; --north)
                    printf "        \"%s\",\n", grown(bare, north)
            }
            printf "        \"%s\"%s\n", grown(line, z), (/,$/ ? "," : "")
            --z
            next
        }
        ground && /^    \]/ { ground = 0 }
        /^    "Water": / && B > 0 {
            sub(/\],$/, "")
            printf "%s", $0
            for (i = 0; i < B; ++i)
                printf ", {\"Level\": %.2f, \"From\": [%d, %d]}", draw(200) / 100 - 0.75, east(), \
                    draw(H)
            print "],"
            next
        }
        /^    "Roads": \[/ && N > 0 {
            print
            printf "        ["
            for (i = 0; i < N; ++i)
                printf "%s[%.2f, %.2f]", (i ? ", " : ""), (i % 2 ? W - 3 : 35), 1 + i * (H - 3) / N
            print "],"
            next
        }
        /^    "Props": \[/ && P > 0 {
            print
            for (i = 0; i < P; ++i)
                printf "        {\"Name\": \"Stones\", \"At\": [%.1f, %.1f]},\n", \
                    east() + draw(10) / 10, draw((H - 1) * 10) / 10
            next
        }
        { print }' "$map" >"$map.new" && mv "$map.new" "$map"
}

# Lays DEPTH files under the map, each including the next (twice over if TWICE is 1).
#   chain_includes DEPTH TWICE
chain_includes() {
    local next
    for i in $(seq "$1"); do
        next="\"Chain$((i + 1)).json\""
        [ "$2" = 1 ] && next="$next, $next"
        if [ "$i" -eq "$1" ]; then
            echo '{}' >"$LEVEL/Chain$i.json"
        else
            echo "{\"Include\": [$next]}" >"$LEVEL/Chain$i.json"
        fi
    done
    next='"Chain1.json"'
    [ "$2" = 1 ] && next="$next, $next"
    sed -i "s|\"Include\": \[\"../Coast.json\"\]|\"Include\": [\"../Coast.json\", $next]|" \
        "$LEVEL/Level.map.json"
}

# A Unit.json of about MEGABYTES MiB of units that say nothing.
#   empty_units MEGABYTES
empty_units() {
    awk -v bytes=$(($1 * 1024 * 1024)) 'BEGIN {
        printf "{\"units\": {"
        for (i = 0; written < bytes - 64; ++i) {
            entry = sprintf("%s\"U%d\": {}", (i ? ", " : ""), i)
            printf "%s", entry
            written += length(entry)
        }
        print "}}"
    }' >"$LEVEL/Unit.json"
}

# Four bytes of a number, lowest first.
little_endian() {
    printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"
    printf "\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"
}

# The first COUNT of the game's sounds, each replaced by MEGABYTES MiB of silent stereo, which takes
# no room on the disk.
#   large_sounds COUNT MEGABYTES
large_sounds() {
    local size=$(($2 * 1024 * 1024)) sound
    mkdir -p pack/Sounds
    for sound in $(find "$build/assets/Sounds" -name '*.wav' | sort | head -n "$1"); do
        local file=pack/Sounds/$(basename "$sound")
        {
            printf 'RIFF'
            little_endian $((size - 8))
            printf 'WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00'
            little_endian 44100
            little_endian 176400
            printf '\x04\x00\x10\x00data'
            little_endian $((size - 44))
        } >"$file"
        truncate -s "$size" "$file"
    done
}

# The first COUNT of the game's pictures, each replaced by one of SIDE by SIDE pixels.
#   large_pictures COUNT SIDE
large_pictures() {
    local picture
    cat >picture.svg <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$2" height="$2" viewBox="0 0 8 8">
<rect width="8" height="8" fill="#3a6"/><circle cx="4" cy="4" r="3" fill="#fa3" opacity="0.7"/>
</svg>
SVG
    for picture in $(cd "$build/assets" && find . -name '*.png' | sort | head -n "$1"); do
        mkdir -p "pack/$(dirname "$picture")"
        rsvg-convert -w "$2" -h "$2" picture.svg >"pack/$picture"
    done
}

# Writes each BYTE at its PLACE in the file, as PLACE:BYTE; a place past the end lengthens it.
#   overwrite_bytes FILE PLACE:BYTE...
overwrite_bytes() {
    local file=$1 spot
    shift
    for spot in "$@"; do
        printf "\\x$(printf %02x "${spot#*:}")" |
            dd of="$file" bs=1 seek="${spot%%:*}" conv=notrunc status=none
    done
}

# DEPTH lists, each the first item of the one before, and none of them closed.
#   nested_lists FILE DEPTH
nested_lists() {
    head -c "$2" /dev/zero | tr '\0' '[' >"$1"
}

# Gives every member that holds a text, a number, true, false or null the VALUE instead.
#   wrong_kinds FILE VALUE
wrong_kinds() {
    local value=${2//\\/\\\\}
    value=${value//&/\\&}
    value=${value//|/\\|}
    sed -i -E "s|(\": *)(\"[^\"]*\"\|-?[0-9][0-9.eE+-]*\|true\|false\|null)|\\1$value|g" "$1"
}
