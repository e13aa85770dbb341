# A picture of 1 by 1 pixels in place of the road's texture, whose pixel data of 2 MB inflates to
# 2 GB of zeros: the decoder unpacks little more than the one row that its header gives and refuses
# it, and the level does not load, as for a texture past any other bound.
prepare() {
    mkdir -p pack/Bundles/Terrain/Textures
    python3 - pack/Bundles/Terrain/Textures/road.png <<'PYTHON'
import struct, sys, zlib
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
# A flushed block of a mebibyte of zeros refers to nothing before it, so it can be repeated.
zeros = bytes(1 << 20)
deflater = zlib.compressobj(9)
head = deflater.compress(zeros) + deflater.flush(zlib.Z_FULL_FLUSH)
block = deflater.compress(zeros) + deflater.flush(zlib.Z_FULL_FLUSH)
count = 2048
unpacked = (count + 1) << 20
# An empty last block, then the checksum of that many zeros.
stream = head + block * count + b"\x03\x00" + struct.pack(">I", (unpacked % 65521) << 16 | 1)
with open(sys.argv[1], "wb") as picture:
    picture.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0))
                  + chunk(b"IDAT", stream) + chunk(b"IEND", b""))
PYTHON
}
ARGUMENTS="${ARGUMENTS/--display none/--display offscreen}"
ARGUMENTS="${ARGUMENTS/--frames 600/--frames 100}"
EXPECT_LINE='Textures/road\.png: The PNG picture unpacks to more than its 1 x 1 pixels: the pixel data goes on past the last row'
EXPECT_OUTCOME=load-failed
EXPECT_STATUS=1
