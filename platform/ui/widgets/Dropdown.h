#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/text/TextBlock.h"
#include "platform/ui/widgets/Selectable.h"

namespace Platform::Ui {

/// A choice of one from a list, which opens over everything else on a click. It draws the chosen
/// text and an arrow: an Image on the same object makes the box.
class Dropdown : public Selectable, public TextStyle {
public:
    static void Describe(FieldTable<Dropdown>& table);

    Dropdown();

    const std::vector<std::string>& Options() const { return m_options; }

    /// Closes the list. The index is kept if it is still that of an option; nothing is raised.
    void SetOptions(std::vector<std::string> options);

    /// The index of the chosen option; 0 when there are none.
    int Selected() const;

    /// Clamps the index. A change raises OnValueChanged.
    void SetSelected(int index);

    bool IsOpen() const { return static_cast<bool>(m_popup); }
    void Open();
    void Close();

    void Draw(ShapeList& list) override;

    Color TextColor = Color::White;
    Color ListColor = Color::FromBytes(16, 23, 36);
    Color ChosenColor = Color::FromBytes(52, 92, 148);

    /// A longer list scrolls.
    int VisibleOptions = 6;

    Event<int> OnValueChanged;

protected:
    void OnActivated(const Pointer&) override { Open(); }
    void OnDisable() override;

private:
    void AddList(Transform& popup);
    void AddOption(Transform& list, int index, float height);

    std::vector<std::string> m_options;
    /// May lie past the options while a file has given it but not yet them.
    int m_selected = 0;
    TextBlock m_caption;
    Handle<SceneObject> m_popup;
};

}  // namespace Platform::Ui
