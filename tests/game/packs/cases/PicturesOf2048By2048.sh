# Every picture of the game replaced by one of 2048 by 2048 pixels, the largest side that is
# read: the pictures held are bounded by the bytes they decode to, those past it are treated as
# absent with a line each, and the battle is played.
prepare() {
    python3 - "$build/assets" <<'PYTHON'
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
PYTHON
}
ARGUMENTS="${ARGUMENTS/--display none/--display offscreen}"
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100}"
EXPECT_LINE='Cannot load the sprite .*: A picture of [0-9]+ x [0-9]+ would take the pictures held past 256 MiB'
EXPECT_STATUS=0
