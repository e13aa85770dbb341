#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform {

/// Builds an object tree from its description (see docs/scenes.md). All objects and components are
/// made before any field is set, so a reference may point forwards.
class TreeReader {
public:
    /// The tree is dormant. A fault throws a FormatError that names the object and the field, and
    /// leaves nothing behind. `name` is for a root that gives none.
    static SceneObject& Read(const Value& description, std::string_view name);

private:
    struct PendingFields {
        Component* Target;
        const Value* Fields;
    };

    static SceneObject& Create(const Value& description, std::string_view name);
    void Apply(SceneObject& object, const Value& description);
    void AddComponents(SceneObject& object, const Value& components);
    void AddChildren(SceneObject& object, const Value& children);
    void ApplyOverrides(SceneObject& object, const Value& overrides);
    void SetFields() const;

    std::vector<PendingFields> m_pending;
};

}  // namespace Platform
