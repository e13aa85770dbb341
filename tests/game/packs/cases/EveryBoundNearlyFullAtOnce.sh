# Every input just within its own bound at once: sounds that decode to nearly all that the sounds
# held may take, pictures up to the texels held, a Unit.json of nearly a million values, nearly as
# many units alive as may be, and ground whose slopes take most of their mesh points. Together they
# pass the level's memory budget while the records are made into catalogues: the load stops with
# the line that names that work, and the process stays within its memory.
prepare() {
    mkdir -p pack/Sounds
    for sound in "$build"/assets/Sounds/*.wav; do
        local file
        file=pack/Sounds/$(basename "$sound")
        {
            printf 'RIFF\xf8\xff\x8f\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00'
            printf '\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00data\xd4\xff\x8f\x00'
        } >"$file"
        truncate -s 9M "$file"
    done
    python3 - "$build/assets" "$LEVEL" "$EMPTY_UNITS" <<'PYTHON'
import pathlib, struct, sys, zlib
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
side = 2048
rows = (b"\0" + b"\x80" * side * 4) * side
picture = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
root = pathlib.Path(sys.argv[1])
for path in root.rglob("*.png"):
    target = pathlib.Path("pack") / path.relative_to(root)
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(picture)
units = ",".join(f'"Empty{i}":{{}}' for i in range(int(sys.argv[3])))
(pathlib.Path(sys.argv[2]) / "Unit.json").write_text('{"units": {' + units + "}}\n")
PYTHON
    # One row of raised tiles: each sloping tile builds its own patch of mesh points.
    awk -v raised="$RAISED_TILES" 'BEGIN {
        flat = sprintf("%128s", ""); gsub(/ /, ".", flat)
        high = sprintf("%" raised "s", ""); gsub(/ /, "H", high)
        printf "{\"Include\": [\"../Coast.json\"], \"Legend\": {\"H\": {\"Height\": 16}}, \"Ground\": ["
        for (i = 0; i < 128; ++i)
            printf "%s\"%s\"", (i ? ", " : ""), (i == 8 ? high substr(flat, raised + 1) : flat)
        print "]}"
    }' >"$LEVEL/Level.map.json"
    cat >>"$LEVEL/Trigger.lua.txt" <<'LUA'
local made = 0
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    if made < 48000 then
        for i = 1, 12000 do QELM.CreateUnit(-1, -1, "Grunt", 10, 10) end
        made = made + 12000
    end
end, 0.1)
LUA
}
RAISED_TILES=${RAISED_TILES:-100}
EMPTY_UNITS=${EMPTY_UNITS:-990000}
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 300}"
REFUSE_LINE='"outcome": "victory"'
EXPECT_LINE='The level needs more than the 512 MiB of memory that it may hold, while making the catalogues of the records of Campaign/World02/Pack'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
