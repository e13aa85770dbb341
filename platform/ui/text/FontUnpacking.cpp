#include "platform/ui/text/FontUnpacking.h"

#include <brotli/decode.h>

namespace Platform::Ui {
namespace {

thread_local FontUnpacking* Innermost = nullptr;

void* Take(void* heap, size_t size) {
    return static_cast<Memory::LibraryHeap*>(heap)->Take(size);
}

void Give(void* heap, void* block) {
    static_cast<Memory::LibraryHeap*>(heap)->Give(block);
}

}  // namespace

FontUnpacking::FontUnpacking() noexcept : m_outer(Innermost) {
    Innermost = this;
}

FontUnpacking::~FontUnpacking() {
    Innermost = m_outer;
}

Memory::LibraryHeap* FontUnpacking::Current() noexcept {
    return Innermost ? &Innermost->m_heap : nullptr;
}

}  // namespace Platform::Ui

// FreeType unpacks a WOFF2 font with this one call, which the program defines in place of the
// library's own, so that it is the one that FreeType calls: the library's streaming decoder, given
// the allocator that the one-shot call lacks, to the same effect. Outside a font's opening it takes
// a heap of its own, within the same bound.
extern "C" BrotliDecoderResult BrotliDecoderDecompress(size_t encodedSize, const uint8_t* encoded,
                                                       size_t* decodedSize, uint8_t* decoded) {
    using Platform::Ui::FontUnpacking;
    Platform::Memory::LibraryHeap spare(FontUnpacking::LargestBytes);
    Platform::Memory::LibraryHeap* heap = FontUnpacking::Current();
    BrotliDecoderState* state =
        BrotliDecoderCreateInstance(Platform::Ui::Take, Platform::Ui::Give, heap ? heap : &spare);
    if (!state) {
        return BROTLI_DECODER_RESULT_ERROR;
    }
    size_t inputLeft = encodedSize;
    size_t outputLeft = *decodedSize;
    const uint8_t* input = encoded;
    uint8_t* output = decoded;
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(state, &inputLeft, &input, &outputLeft, &output, nullptr);
    BrotliDecoderDestroyInstance(state);
    if (result != BROTLI_DECODER_RESULT_SUCCESS) {
        return BROTLI_DECODER_RESULT_ERROR;
    }
    *decodedSize -= outputLeft;
    return BROTLI_DECODER_RESULT_SUCCESS;
}
