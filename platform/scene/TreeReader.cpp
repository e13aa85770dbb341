/*
 * Turns a description into a dormant object tree. Read makes the root through Create, and Apply
 * then walks the record: plain properties are set at once, children and overrides go back through
 * Apply, and component fields are only queued in m_pending. SetFields works off that queue at the
 * end, when all that a reference may name exists. The queue points into the description, which
 * therefore has to stay unchanged until Read returns.
 */
#include "platform/scene/TreeReader.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/scene/PathResolver.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Template.h"
#include "platform/scene/TreeCopier.h"

namespace Platform {
namespace {

/// Runs `work`, and says in its error on which object and member it failed.
template <typename Work>
decltype(auto) At(const SceneObject& object, std::string_view member, Work work) {
    // Only an Error gets the object and member added; other exceptions pass through as they are.
    try {
        return work();
    } catch (const Error&) {
        Detail::RethrowAt(fmt::format("\"{}\": {}", object.Path(), member));
    }
}

int ReadLayer(const Value& value) {
    if (!value.Is(Value::Kind::Text)) {
        return FromValue<int>(value);
    }
    // A negative result means that no layer has this name. A layer that is not given as text is
    // read as its number.
    const int layer = Layers::FromName(value.AsText());
    if (layer < 0) {
        throw KeyNotFoundError(fmt::format("there is no layer \"{}\"", value.AsText()));
    }
    return layer;
}

void SetProperty(SceneObject& object, std::string_view key, const Value& value) {
    if (key == "Name") {
        object.SetName(value.AsText());
    } else if (key == "Tag") {
        object.SetTag(value.AsText());
    } else if (key == "Layer") {
        object.SetLayer(ReadLayer(value));
    } else if (key == "Active") {
        object.SetActive(value.AsBool());
    } else if (key == "Position") {
        object.GetTransform().SetLocalPosition(ParseVector3(value));
    } else if (key == "Rotation") {
        object.GetTransform().SetLocalRotation(ParseQuaternion(value));
    } else if (key == "Scale") {
        object.GetTransform().SetLocalScale(ParseVector3(value));
    } else {
        throw KeyNotFoundError("an object has no such member");
    }
}

}  // namespace

SceneObject& TreeReader::Read(const Value& description, std::string_view name) {
    // This stands outside the try block because a failing Create leaves no root to destroy;
    // TreeCopier::Copy clears away its own partial copy.
    SceneObject& root = Create(description, name);
    try {
        TreeReader reader;
        reader.Apply(root, description);
        reader.SetFields();
    } catch (...) {
        DestroyNow(root);
        throw;
    }
    return root;
}

SceneObject& TreeReader::Create(const Value& description, std::string_view name) {
    SceneGraph& graph = SceneGraph::Get();
    if (!description.Is(Value::Kind::Record)) {
        description.Reject("the record of an object");
    }
    const Value* address = description.Find("Template");
    if (!address) {
        // The given name is used only here. A copied template keeps the name of its own root until
        // the description's "Name" replaces it.
        return graph.CreateDormant(std::string(name));
    }
    try {
        return TreeCopier().Copy(Assets::Load<Template>(address->AsText())->Root());
    } catch (const Error&) {
        Detail::RethrowAt("Template");
    }
}

void TreeReader::Apply(SceneObject& object, const Value& description) {
    // The name first, since errors in the other members go by it.
    if (const Value* name = description.Find("Name")) {
        At(object, "Name", [&] { SetProperty(object, "Name", *name); });
    }
    // Here "Name" is merely set again to the same value, and "Template" is passed over because
    // Create has dealt with it.
    for (const auto& [key, value] : description.AsRecord()) {
        if (key == "Components") {
            AddComponents(object, value);
        } else if (key == "Children") {
            AddChildren(object, value);
        } else if (key == "Overrides") {
            ApplyOverrides(object, value);
        } else if (key != "Template") {
            At(object, key, [&] { SetProperty(object, key, value); });
        }
    }
}

void TreeReader::AddComponents(SceneObject& object, const Value& components) {
    At(object, "Components", [&] {
        for (const auto& [key, fields] : components.AsRecord()) {
            const ComponentName name(key);
            // A component that is already there, such as one from the template, takes the new
            // fields instead of being added twice.
            Component* existing = name.FindOn(object, true);
            m_pending.push_back({existing ? existing : &object.AddComponent(*name.Type), &fields});
        }
    });
}

void TreeReader::AddChildren(SceneObject& object, const Value& children) {
    // The address is returned because a lambda with a deduced return type would otherwise copy the
    // whole list.
    for (const Value& description : *At(object, "Children", [&] { return &children.AsList(); })) {
        SceneObject* child = At(object, "Children", [&] { return &Create(description, "Object"); });
        // The child enters before its members are applied, so that it is already part of the
        // root's tree, which Read destroys if Apply throws.
        SceneGraph::Get().Enter({&child, 1}, &object.GetTransform());
        // This is called outside At, so an error deep in the tree names the object where it arose
        // and not each of its ancestors as well.
        Apply(*child, description);
    }
}

void TreeReader::ApplyOverrides(SceneObject& object, const Value& overrides) {
    for (const auto& [path, description] :
         *At(object, "Overrides", [&] { return &overrides.AsRecord(); })) {
        SceneObject* target = At(object, "Overrides", [&] {
            SceneObject& found = PathResolver(object).Follow(path);
            // A path may lead out of the tree, which an override must not change. A template is
            // refused because the target exists already and Apply would silently skip the key.
            if (!found.GetTransform().IsChildOf(object.GetTransform()) ||
                !description.Is(Value::Kind::Record) || description.Find("Template")) {
                throw FormatError(fmt::format(
                    "\"{}\" must lie below the object, and be a record without a template", path));
            }
            return &found;
        });
        Apply(*target, description);
    }
}

void TreeReader::SetFields() const {
    // The order of the queue matters: if a component was queued twice, say by its own record and
    // then by an override, a field given in both ends up with the later value.
    for (const auto& [component, fields] : m_pending) {
        const TypeInfo& type = component->GetType();
        At(component->Owner(), type.Name, [&] {
            // Paths in the fields are followed from the object that owns the component, not from
            // the root.
            type.Read(*fields, type.InstanceOf(component), PathResolver(component->Owner()));
        });
    }
}

}  // namespace Platform
