#pragma once

/// Widgets on a canvas over the scene; docs/ui.md shows how to lay them out.
namespace Platform::Ui {

/// Makes the widgets and sprites known to files and scripts, and joins the frame loop.
void RegisterUiTypes();

}  // namespace Platform::Ui
