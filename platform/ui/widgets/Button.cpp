/*
 * Adds the click event to the fields that Selectable describes.
 */
#include "platform/ui/widgets/Button.h"

namespace Platform::Ui {

void Button::Describe(FieldTable<Button>& table) {
    table.Base<Selectable>().Field("OnClick", &Button::OnClick);
}

}  // namespace Platform::Ui
