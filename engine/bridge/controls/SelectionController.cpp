/*
 * Answers the simulation's cursor requests by handing the platform a picture address and, for two
 * of the looks, an offset. Nothing is remembered here, so the latest call decides the look.
 */
#include "engine/bridge/controls/SelectionController.h"

#include "platform/input/Cursor.h"

namespace QELM::Engine {

using Platform::Cursor;

void SelectionController::Describe(Platform::FieldTable<SelectionController>& table) {
    table.Field("MouseSelectUnit", &SelectionController::MouseSelectUnit)
        .Field("MouseInvalid", &SelectionController::MouseInvalid)
        .Field("MouseSelectLocatin", &SelectionController::MouseSelectLocatin);
}

void SelectionController::ShowDefaultCursor() {
    Cursor::Set({});
}

void SelectionController::ShowSelectUnitCursor() {
    Cursor::Set({MouseSelectUnit});
}

void SelectionController::ShowSelectLocationCursor() {
    // The offset becomes (32, 32), so the picture points with its middle.
    Cursor::Set({MouseSelectLocatin, Vector2(CursorCenterOffset)});
}

void SelectionController::ShowInvalidCursor() {
    Cursor::Set({MouseInvalid, Vector2(CursorCenterOffset)});
}

}  // namespace QELM::Engine
