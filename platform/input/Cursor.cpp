/*
 * Keeps the wanted cursor in one process-wide value, which `Set` replaces as a whole.
 */
#include "platform/input/Cursor.h"

namespace Platform {

namespace {

Cursor current;

}  // namespace

const Cursor& Cursor::Current() {
    return current;
}

void Cursor::Set(Cursor cursor) {
    current = std::move(cursor);
}

}  // namespace Platform
