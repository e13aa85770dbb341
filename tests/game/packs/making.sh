# What the generated cases make their packs with; sourced by each. The runner gives them $LEVEL, the
# pack's level folder, and $build, the build folder whose assets the pack replaces.

# Grows the first level's map to WIDTH by HEIGHT points. Its ground keeps its place in the south-west,
# so that its road, lanes and units stand, and its northern row goes on to the new northern edge. The
# new ground in the east is sea, with a ridge of RISE every STRIPES rows (none for 0), PROPS props
# and a second road of ROAD points that winds up the coast, at most 1.7 units a stretch so that the
# roads stay within their length; the new ground in the north-west holds BODIES ponds, each a body of
# water of its own; and the map names TILESETS tile sets of the most steps, the shipped one first.
# Places are drawn from SEED.
#   grow_map WIDTH HEIGHT STRIPES RISE PROPS BODIES ROAD TILESETS SEED
grow_map() {
    local map=$LEVEL/Level.map.json
    if [ "$8" -gt 0 ]; then
        # Carved into the most variants whose patches the game still reads.
        echo '{"Steps": [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.85, 0.9, 0.92, 0.94,
               0.96, 0.98, 1], "Variants": 8, "Roughness": 0.1}' >"$LEVEL/Rock.tileset.json"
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
        # Ponds of two by two points, four abreast, on the high ground of the north-west, which the
        # northern row gives up to its 15th point.
        function pond_col(i) { return 1 + (i % 4) * 3 }
        function pond_row(i) { return 35 + int(i / 4) * 4 }
        function ponds(line, z,   i, c) {
            for (i = 0; i < B; ++i)
                if (z == pond_row(i) || z == pond_row(i) + 1)
                    for (c = pond_col(i); c <= pond_col(i) + 1; ++c)
                        line = substr(line, 1, c) "~" substr(line, c + 2)
            return line
        }
        BEGIN { x = seed % 2147483646 + 1 }
        /^    "Seed": / {
            print
            ++seen["Seed"]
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
                    printf "        \"%s\",\n", grown(ponds(bare, north), north)
            }
            printf "        \"%s\"%s\n", grown(line, z), (/,$/ ? "," : "")
            --z
            next
        }
        ground && /^    \]/ { ground = 0; seen["Ground"] = z == -1 }
        /^    "Water": / && B > 0 {
            sub(/\],$/, "")
            printf "%s", $0
            # Below the land round it, so that each pond stays one.
            for (i = 0; i < B; ++i)
                printf ", {\"Level\": %.2f, \"From\": [%d, %d]}", -0.75 + draw(50) / 100, \
                    pond_col(i), pond_row(i)
            print "],"
            ++seen["Water"]
            next
        }
        /^    "Roads": \[/ && N > 0 {
            print
            ++seen["Roads"]
            printf "        ["
            rise = (H - 3) / N
            across = sqrt(1.7 * 1.7 - rise * rise)
            for (i = 0; i < N; ++i)
                printf "%s[%.2f, %.2f]", (i ? ", " : ""), 35 + (i % 2) * across, 1 + i * rise
            print "],"
            next
        }
        /^    "Props": \[/ && P > 0 {
            print
            ++seen["Props"]
            for (i = 0; i < P; ++i)
                printf "        {\"Name\": \"Stones\", \"At\": [%.1f, %.1f]},\n", \
                    east() + draw(10) / 10, draw((H - 1) * 10) / 10
            next
        }
        { print }
        # A map laid out otherwise than the first level would be grown into something else.
        END {
            wanted["Seed"] = wanted["Ground"] = 1
            wanted["Water"] = B > 0; wanted["Roads"] = N > 0; wanted["Props"] = P > 0
            for (part in wanted)
                if (wanted[part] && seen[part] != 1) {
                    printf "grow_map: %s is not where the first level has it\n", part > "/dev/stderr"
                    exit 1
                }
        }' "$map" >"$map.new" && mv "$map.new" "$map"
}

# Edits FILE with the sed SCRIPT, of extended expressions, and fails if that changes nothing.
#   edit_file FILE SCRIPT
edit_file() {
    local before
    before=$(cksum <"$1")
    sed -i -E "$2" "$1"
    [ "$(cksum <"$1")" != "$before" ] || { echo "edit_file: $2 changes nothing in $1" >&2; return 1; }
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
    edit_file "$LEVEL/Level.map.json" \
        "s|\"Include\": \[\"\.\./Coast\.json\"\]|\"Include\": [\"../Coast.json\", $next]|"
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

# Changes each byte at its PLACE in the file by MASK, as PLACE:MASK, a number from 1 to 255 that
# the byte is XORed with, so that it can never stay as it was.
#   flip_bytes FILE PLACE:MASK...
flip_bytes() {
    local file=$1 spot place byte
    shift
    for spot in "$@"; do
        place=${spot%%:*}
        byte=$(od -An -tu1 -j "$place" -N 1 "$file")
        [ -n "$byte" ] || { echo "flip_bytes: $file has no byte $place" >&2; return 1; }
        overwrite_bytes "$file" "$place:$((byte ^ ${spot#*:}))"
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
    edit_file "$1" "s|(\": *)(\"[^\"]*\"\|-?[0-9][0-9.eE+-]*\|true\|false\|null)|\\1$value|g"
}

# `largest_ground_map FILE` writes to FILE the first level's map with ground of 128 by 128 points,
# the most that a map may have, which takes a second or two to bake; fails when the map is not laid
# out as the first level's is.
largest_ground_map() {
    local row
    row=$(printf '.%.0s' $(seq 1 128))
    awk -v row="$row" '
        /"Ground": \[/ { print; for (i = 0; i < 128; ++i) printf "        \"%s\"%s\n", row, (i < 127 ? "," : ""); skip = 1; next }
        skip && /^    \],/ { skip = 0 }
        !skip { print }' "$LEVEL/Level.map.json" >"$1"
    grep -q "$row" "$1"
}

# `levels_of_the_largest_ground COUNT` makes the pack's level and COUNT - 1 copies of it beside it,
# numbered from 01, each with a map of the largest ground.
levels_of_the_largest_ground() {
    largest_ground_map big.map.json || return 1
    local i
    for i in $(seq -w 1 $(($1 - 1))); do
        mkdir -p "$LEVEL$i"
        cp "$LEVEL"/* "$LEVEL$i/"
        cp big.map.json "$LEVEL$i/Level.map.json"
    done
    cp big.map.json "$LEVEL/Level.map.json"
}

# `many_largest_maps_started_at_the_menus` gives the pack's level, the campaign's one card,
# twenty-three more maps of the largest ground beside its own, whose bake together takes well over
# what a level's may however fast the machine (each takes about a second), and writes input.json:
# the launch's tap, then the card's button, at the menus' 240 frames a second, so that the bake
# begins some 2 s in.
many_largest_maps_started_at_the_menus() {
    largest_ground_map big.map.json || return 1
    local i
    for i in $(seq -w 1 23); do
        cp big.map.json "$LEVEL/Extra$i.map.json"
    done
    cp big.map.json "$LEVEL/Level.map.json"
    mkdir -p pack/Bundles/Data
    echo '{"worlds": [{"path": "Campaign/World02", "levels": [{"path": "Pack", "displayName": "Big"}]}]}' \
        >pack/Bundles/Data/Campaign.json
    echo '[{"frame": 300, "click": [640, 360]}, {"frame": 540, "click": [357, 123]}]' >input.json
}
