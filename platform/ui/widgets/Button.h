/*
 * Turns an activation of the Selectable into the OnClick event, without passing on the pointer.
 */
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/widgets/Selectable.h"

namespace Platform::Ui {

class Button : public Selectable {
public:
    static void Describe(FieldTable<Button>& table);

    Event<> OnClick;

protected:
    void OnActivated(const Pointer&) override { OnClick(); }
};

}  // namespace Platform::Ui
