# The game's three fonts with the units per em of their header set to 16, a hundredth of what their
# outlines are drawn in: each glyph would be drawn over a hundred times too large before its
# distance field is made. Such a font is refused by name, and its text is shown as boxes.
prepare() {
    mkdir -p pack/Fonts
    python3 - "$build/assets/Fonts" pack/Fonts <<'PYTHON'
import pathlib, struct, sys
for path in pathlib.Path(sys.argv[1]).glob("*.ttf"):
    font = bytearray(path.read_bytes())
    tables = struct.unpack(">H", font[4:6])[0]
    for record in range(12, 12 + 16 * tables, 16):
        if font[record:record + 4] == b"head":
            head = struct.unpack(">I", font[record + 8:record + 12])[0]
            font[head + 18:head + 20] = struct.pack(">H", 16)
    (pathlib.Path(sys.argv[2]) / path.name).write_bytes(bytes(font))
PYTHON
    [ "$(ls pack/Fonts | wc -l)" = 3 ]
}
ARGUMENTS="${ARGUMENTS/--display none/--display offscreen}"
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 60}"
EXPECT_LINE='font "Assets/Fonts/Body\.ttf": Its glyphs reach [0-9]+ by [0-9]+ ems'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
