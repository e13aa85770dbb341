#include "platform/render/Png.h"

#include <png.h>
#include <stb_image_write.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/LibraryHeap.h"

namespace Platform::Png {
namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);

/// What the decoder may hold besides the texels: its own state, two rows, the inflater's window
/// and one chunk. A picture that wants more is no picture that we make.
constexpr size_t DecoderBytes = 4 << 20;
/// The largest chunk that is read whole: a palette is 768 bytes.
constexpr png_alloc_size_t ChunkBytes = 1 << 20;
/// What may be read past the last row: the end of the compressed stream, its checksum and a chunk
/// or two around them. The decoder would inflate whatever follows the rows to see that it is not
/// there, a gigabyte if a few megabytes say so; this bounds that to a few milliseconds.
constexpr size_t BytesPastTheRows = 64 << 10;

/// Chunks that nothing here reads, skipped unread, so that none is inflated or kept: the
/// pixels are taken as they are, with no colour management, as every picture of ours is made.
constexpr std::array<png_byte, 5 * 17> UnusedChunks{
    'b', 'K', 'G', 'D', 0,   'c', 'H', 'R', 'M', 0,   'e', 'X', 'I', 'f', 0,   'g', 'A',
    'M', 'A', 0,   'h', 'I', 'S', 'T', 0,   'i', 'C', 'C', 'P', 0,   'i', 'T', 'X', 't',
    0,   'o', 'F', 'F', 's', 0,   'p', 'C', 'A', 'L', 0,   'p', 'H', 'Y', 's', 0,   's',
    'B', 'I', 'T', 0,   's', 'C', 'A', 'L', 0,   's', 'P', 'L', 'T', 0,   's', 'R', 'G',
    'B', 0,   't', 'E', 'X', 't', 0,   't', 'I', 'M', 'E', 0,   'z', 'T', 'X', 't', 0};

/// One decoding: the bytes that the decoder reads and the first error that it met. Plain data
/// only, as the decoder's errors leave its frames by a long jump that runs no destructor.
struct Decoding {
    std::string_view Bytes;
    size_t Read = 0;
    /// Set once the header is read, while the rows are.
    bool ReadingRows = false;
    png_uint_32 Height = 0;
    size_t ReadPastTheRows = 0;
    /// Whether the error came once every row was made: the stream unpacks to more than them.
    bool FailedPastTheRows = false;
    Memory::LibraryHeap Heap{DecoderBytes};
    std::array<char, 200> Error{};
};

Decoding& DecodingOf(png_structp png) {
    return *static_cast<Decoding*>(png_get_io_ptr(png));
}

/// Whether the decoder has made every row: the last pass of an interlaced picture is 6.
bool PastTheRows(png_structp png, const Decoding& decoding) {
    return png_get_current_pass_number(png) > 6 ||
           (png_get_current_pass_number(png) == 0 &&
            png_get_current_row_number(png) >= decoding.Height);
}

void ReadBytes(png_structp png, png_bytep into, size_t count) {
    Decoding& decoding = DecodingOf(png);
    if (count > decoding.Bytes.size() - decoding.Read) {
        png_error(png, "the file ends before the picture does");
    }
    if (decoding.ReadingRows && PastTheRows(png, decoding) &&
        (decoding.ReadPastTheRows += count) > BytesPastTheRows) {
        png_error(png, "the pixel data goes on past the last row");
    }
    std::memcpy(into, decoding.Bytes.data() + decoding.Read, count);
    decoding.Read += count;
}

void Fail(png_structp png, png_const_charp message) {
    Decoding& decoding = *static_cast<Decoding*>(png_get_error_ptr(png));
    if (decoding.Error[0] == '\0') {
        std::strncpy(decoding.Error.data(), message, decoding.Error.size() - 1);
        decoding.FailedPastTheRows = decoding.ReadingRows && PastTheRows(png, decoding);
    }
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

png_voidp Take(png_structp png, png_alloc_size_t size) {
    return static_cast<Decoding*>(png_get_mem_ptr(png))->Heap.Take(size);
}

void Give(png_structp png, png_voidp block) {
    static_cast<Decoding*>(png_get_mem_ptr(png))->Heap.Give(block);
}

/// Sets the decoder up to read our pictures only. Its settings take memory, and short of it the
/// decoder jumps back here; whether it took them. Nothing here has a destructor.
bool SetUp(png_structp png, Decoding& decoding) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &decoding, ReadBytes);
    png_set_user_limits(png, LargestSide, LargestSide);
    png_set_chunk_malloc_max(png, ChunkBytes);
    png_set_chunk_cache_max(png, 16);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, UnusedChunks.data(),
                                UnusedChunks.size() / 5);
    return true;
}

/// The decoder's state, freed with it.
class Decoder {
public:
    explicit Decoder(Decoding& decoding)
        : m_png(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &decoding, Fail, Ignore, &decoding,
                                         Take, Give)) {
        if (m_png) {
            m_info = png_create_info_struct(m_png);
        }
        // No destructor runs for a decoder that is not made, so what it has made is freed here.
        if (!m_png || !m_info || !SetUp(m_png, decoding)) {
            png_destroy_read_struct(&m_png, &m_info, nullptr);
            throw Error("The PNG picture could not be decoded: no memory for its decoder.");
        }
    }
    ~Decoder() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info = nullptr;
};

// Like SetUp, the two steps below are where the decoder may jump back; nothing in them has a
// destructor.

/// Reads the header and asks for 8-bit red, green, blue and alpha whatever the file holds, as a
/// shader samples it: a grey becomes equal channels, a palette or a transparent colour an alpha,
/// and 16 bits their high 8. Returns the size of a row as decoded, or 0 after an error.
size_t ReadHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return 0;
    }
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info);
}

/// A stream that unpacks to more than the header says is no picture of that size, and is
/// refused; what follows the pixel data is not read.
bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_benign_errors(png, 0);
    png_read_image(png, rows);
    return true;
}

[[noreturn]] void ThrowBroken(const Decoding& decoding, int width, int height) {
    if (decoding.FailedPastTheRows) {
        throw UnpacksTooLargeError(
            fmt::format("The PNG picture unpacks to more than its {} x {} pixels: {}.", width,
                        height, decoding.Error.data()));
    }
    if (decoding.Heap.Refused()) {
        throw UnpacksTooLargeError(
            fmt::format("The PNG picture needs more than {} MiB to decode.", DecoderBytes >> 20));
    }
    throw FormatError(fmt::format("The PNG picture is broken: {}.", decoding.Error.data()));
}

}  // namespace

Vector2Int Measure(std::string_view bytes) {
    // The decoders of other formats would take these; we vouch for one.
    if (!bytes.starts_with(Signature) || bytes.size() > std::numeric_limits<int>::max()) {
        throw FormatError("This is not a PNG picture.");
    }
    // A picture of a megabyte can say that it is a gigabyte of pixels: its header is heeded
    // first. One that cannot be read is left for the decoder to describe.
    constexpr size_t HeaderEnd = 24;
    if (bytes.size() < HeaderEnd || bytes.substr(12, 4) != "IHDR") {
        return Vector2Int(0);
    }
    const auto side = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    const uint32_t width = side(16);
    const uint32_t height = side(20);
    if (std::max(width, height) > uint32_t{LargestSide}) {
        throw UnpacksTooLargeError(fmt::format(
            "The PNG picture is {} x {}; a side may be at most {}.", width, height, LargestSide));
    }
    return Vector2Int(static_cast<int>(width), static_cast<int>(height));
}

std::shared_ptr<Texture> Read(std::string_view bytes) {
    Measure(bytes);
    Decoding decoding{.Bytes = bytes};
    const Decoder decoder(decoding);
    const size_t rowBytes = ReadHeader(decoder.Png(), decoder.Info());
    const auto width = static_cast<int>(png_get_image_width(decoder.Png(), decoder.Info()));
    const auto height = static_cast<int>(png_get_image_height(decoder.Png(), decoder.Info()));
    if (rowBytes == 0 || width <= 0 || height <= 0 || rowBytes != size_t(width) * 4) {
        ThrowBroken(decoding, width, height);
    }
    // The texels are the picture's size and no more, however much the stream would unpack to;
    // the first row of a texture is the bottom one.
    std::vector<uint8_t> texels(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (int row = 0; row < height; ++row) {
        rows[row] = texels.data() + rowBytes * (height - 1 - row);
    }
    decoding.Height = static_cast<png_uint_32>(height);
    decoding.ReadingRows = true;
    if (!ReadRows(decoder.Png(), rows.data())) {
        ThrowBroken(decoding, width, height);
    }
    return std::make_shared<Texture>(width, height, TextureFormat::Rgba8, std::span(texels));
}

std::string Write(const Texture& texture) {
    if (texture.Texels().empty() || texture.Format() == TextureFormat::RgbaHalf) {
        throw ArgumentError("Only a texture with 8-bit texels can be written as a PNG picture.");
    }
    const auto append = [](void* bytes, void* chunk, int size) {
        static_cast<std::string*>(bytes)->append(static_cast<const char*>(chunk), size);
    };
    std::string bytes;
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png_to_func(append, &bytes, texture.Width(), texture.Height(),
                                BytesPerTexel(texture.Format()), texture.Texels().data(), 0)) {
        throw Error("The PNG picture could not be encoded.");
    }
    return bytes;
}

}  // namespace Platform::Png
