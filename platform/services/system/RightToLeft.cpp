/*
 * Uses ICU to turn a line from reading order into the order seen from left to right. Arabic
 * letters are shaped first, because their joined forms depend on their neighbours in reading
 * order.
 */
#include "platform/services/system/RightToLeft.h"

#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>

#include "platform/core/Errors.h"

namespace Platform {

std::string FixRightToLeft(const std::string& text) {
    if (text.empty()) {
        return text;
    }
    const auto source = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::u16string shaped(source.length(), u' ');
    // ICU calls do nothing once `status` holds a failure, so the single check after the last of
    // them is enough.
    const int length = u_shapeArabic(source.getBuffer(), source.length(), shaped.data(),
                                     source.length(), U_SHAPE_LETTERS_SHAPE, &status);

    const icu::LocalUBiDiPointer order(ubidi_open());
    // The first strongly directed letter sets the line's direction; without one it runs left to
    // right.
    ubidi_setPara(order.getAlias(), shaped.data(), length, UBIDI_DEFAULT_LTR, nullptr, &status);
    std::u16string seen(shaped.size(), u' ');
    // Mirroring swaps brackets and the like in right-to-left runs, so that they still face their
    // contents.
    const int seenLength =
        ubidi_writeReordered(order.getAlias(), seen.data(), length, UBIDI_DO_MIRRORING, &status);
    if (U_FAILURE(status)) {
        throw FormatError(std::string("Cannot reorder the text: ") + u_errorName(status));
    }
    std::string result;
    return icu::UnicodeString(seen.data(), seenLength).toUTF8String(result);
}

}  // namespace Platform
