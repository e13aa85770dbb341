# An Ogg Vorbis stream of 17 MB at a sound's name whose eight codebooks have 2^24 - 1 entries
# each, their lengths given in a few bytes and one bit a value: the decoder would set aside
# hundreds of megabytes a codebook for its tables. It decodes within a buffer of a fixed size,
# which the memory account holds, and the stream that needs more is refused by name.
prepare() {
    mkdir -p pack/Sounds
    python3 - pack/Sounds/Boom.wav <<'PYTHON'
import struct, sys, zlib

class Bits:
    """Values from their lowest bit up, as a Vorbis header packs them."""
    def __init__(self):
        self.bytes, self.used = bytearray(), 0
    def put(self, value, count):
        for bit in range(count):
            if self.used % 8 == 0:
                self.bytes.append(0)
            self.bytes[-1] |= (value >> bit & 1) << self.used % 8
            self.used += 1
        return self
    def zeros(self, count):
        self.used += count
        self.bytes.extend(bytes((self.used + 7) // 8 - len(self.bytes)))
        return self
    def text(self, text):
        for c in text.encode():
            self.put(c, 8)
        return self

# Ogg's checksum is the usual CRC-32 with its bits read the other way, and no inversions.
flip = bytes(int(f"{i:08b}"[::-1], 2) for i in range(256))
def ogg_crc(data):
    crc = zlib.crc32(data.translate(flip), 0xffffffff) ^ 0xffffffff
    return int(f"{crc:032b}"[::-1], 2)

def pages(packets):
    out, sequence = bytearray(), 0
    for number, packet in enumerate(packets):
        laces = [255] * (len(packet) // 255) + [len(packet) % 255]
        for first in range(0, len(laces), 255):
            part = laces[first:first + 255]
            begin = first * 255
            body = packet[begin:begin + sum(part)]
            kind = (2 if number == 0 and first == 0 else 0) | (1 if first else 0)
            head = (b"OggS" + bytes([0, kind]) + struct.pack("<qII", 0, 1, sequence)
                    + b"\0\0\0\0" + bytes([len(part)]) + bytes(part))
            page = bytearray(head + body)
            page[22:26] = struct.pack("<I", ogg_crc(bytes(page)))
            out += page
            sequence += 1
    return bytes(out)

identity = Bits().put(1, 8).text("vorbis").put(0, 32).put(2, 8).put(44100, 32)
identity.put(0, 96).put(0xb8, 8).put(1, 8)
comments = Bits().put(3, 8).text("vorbis").put(0, 32).put(0, 32).put(1, 8)
setup = Bits().put(5, 8).text("vorbis").put(7, 8)
entries = (1 << 24) - 1
for _ in range(8):
    # All entries of length 24, in one run; then a value of one bit for each.
    setup.put(0x564342, 24).put(1, 16).put(entries, 24).put(1, 1).put(23, 5).put(entries, 24)
    setup.put(2, 4).put(0, 32).put(0x3f800000, 32).put(0, 4).put(0, 1).zeros(entries)
with open(sys.argv[1], "wb") as sound:
    sound.write(pages([bytes(identity.bytes), bytes(comments.bytes), bytes(setup.bytes)]))
PYTHON
}
EXPECT_LINE='Sounds/Boom\.wav: The Ogg Vorbis file needs more than 4 MiB to decode'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
