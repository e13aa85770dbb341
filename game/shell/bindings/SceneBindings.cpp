/*
 * Lets scripts create, search and destroy scene objects, load scenes, and work with text assets,
 * sprites and materials. Component classes are given by name: ComponentClass turns the name into a
 * type, and ObjectOf turns the object or component a call was made on into a scene object. Both
 * raise a script error when they cannot. The searches then share two filters, IsA for the first
 * match and Gather for all matches.
 */
#include "game/shell/bindings/HostTable.h"
#include "platform/assets/Assets.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "platform/ui/Sprite.h"

namespace QELM::TarnWick {
namespace {

using Lua::Bind;
using Platform::Inactive;
using Platform::Material;
using Platform::Object;
using Platform::TextAsset;
using Platform::TypeInfo;

// Lua's names for two namespaces.
struct Scenes {};
struct FrameLoop {};

using Components = std::vector<Component*>;
using Flag = std::optional<bool>;
using Name = const std::string&;

const TypeInfo& ComponentClass(Name name) {
    const TypeInfo* found = Platform::Types::Find(name);
    // Climbs from the named class through its bases until it meets Component, then returns the
    // named class, not the base. An unknown name starts the loop at null and ends in the same
    // error as a class that is no component.
    for (const TypeInfo* type = found; type; type = type->Base) {
        if (type == &Platform::TypeOf<Component>()) {
            return *found;
        }
    }
    throw Lua::ScriptError(fmt::format("there is no component class \"{}\"", name));
}

/// The object itself, or a component's owner.
SceneObject& ObjectOf(Object* self) {
    // dynamic_cast of a null pointer gives null, so a missing object falls through both casts and
    // ends in the script error below, without being dereferenced.
    if (auto* component = dynamic_cast<Component*>(self)) {
        return component->Owner();
    }
    auto* object = dynamic_cast<SceneObject*>(self);
    if (!object) {
        throw Lua::ScriptError("the object has been destroyed, or was not given");
    }
    return *object;
}

// Inactive objects are left out unless the script passes true.
Inactive Including(Flag inactive) {
    return inactive.value_or(false) ? Inactive::Include : Inactive::Skip;
}

// Answers true on a match, which makes the search end there and return that component. The filter
// refers to the type without copying it.
SceneObject::Filter IsA(const TypeInfo& type) {
    return [&type](Component& component) { return type.InstanceOf(&component) != nullptr; };
}

// Collects matches as a side effect and answers false even for them, so that the search goes on to
// the end. The filter holds references to both parameters and must not outlive the caller's
// vector.
SceneObject::Filter Gather(const TypeInfo& type, Components& found) {
    return [&](Component& component) {
        if (type.InstanceOf(&component)) {
            found.push_back(&component);
        }
        return false;
    };
}

Components GetComponents(Object* self, Name name) {
    Components found;
    const auto gather = Gather(ComponentClass(name), found);
    for (const auto& component : ObjectOf(self).Components()) {
        // Calls the filter by hand on the object's own components, without going down to its
        // children; its answer has no use here.
        gather(*component);
    }
    return found;
}

Components GetComponentsInChildren(Object* self, Name name, Flag inactive) {
    Components found;
    ObjectOf(self).Search(Gather(ComponentClass(name), found), Including(inactive));
    return found;
}

Components FindComponents(Name name, Flag inactive) {
    Components found;
    SceneObject::SearchScene(Gather(ComponentClass(name), found), Including(inactive));
    return found;
}

Component* GetComponentInParent(Object* self, Name name) {
    const TypeInfo& type = ComponentClass(name);
    // Starts at the object itself, so a component of its own wins over one further up. The climb
    // ends with null when there is no parent left.
    for (Transform* at = &ObjectOf(self).GetTransform(); at; at = at->Parent()) {
        if (Component* found = at->Owner().GetComponent(type)) {
            return found;
        }
    }
    return nullptr;
}

/// Of a template by its address, of an object, or of a component's object.
Object* Instantiate(const Value& original, Transform* parent, Flag keepWorldPlacement) {
    // Text has to be tested first, because the two cases below treat the original as an object.
    if (original.Is(Value::Kind::Text)) {
        return &Platform::InstantiateAsset(original.AsText(), parent);
    }
    // Given a component, the whole owner is instantiated. This case and the one above do not use
    // keepWorldPlacement; it counts for a scene object alone.
    if (const auto* component = dynamic_cast<Component*>(original.AsObject())) {
        return &Platform::InstantiateOwner(*component, parent);
    }
    return &Platform::Instantiate(ObjectOf(original.AsObject()), parent,
                                  keepWorldPlacement.value_or(false));
}

/// Objects and their components answer these alike.
void AddSearches(Lua::ClassBinding& binding) {
    // Each function takes a plain Object pointer and leaves it to ObjectOf to find the scene
    // object, which is why one set fits both classes. IsAlive skips ObjectOf on purpose: it has to
    // answer false for a null pointer, where the others raise an error.
    binding
        .Method("AddComponent", Bind(+[](Object* self, Name name) {
                    return &ObjectOf(self).AddComponent(ComponentClass(name));
                }))
        .Method("GetComponent", Bind(+[](Object* self, Name name) {
                    return ObjectOf(self).GetComponent(ComponentClass(name));
                }))
        .Method("GetComponentInChildren", Bind(+[](Object* self, Name name, Flag inactive) {
                    return ObjectOf(self).Search(IsA(ComponentClass(name)), Including(inactive));
                }))
        .Method("GetComponentInParent", Bind(GetComponentInParent))
        .Method("GetComponents", Bind(GetComponents))
        .Method("GetComponentsInChildren", Bind(GetComponentsInChildren))
        .Property("IsAlive", Bind(+[](Object* self) { return self != nullptr; }));
}

void BindObjects(HostTable& host) {
    // Goes to the state directly, so this call gives components their methods without listing the
    // class in `Host`, as the next line does for SceneObject.
    AddSearches(host.State().Class<Component>());
    Lua::ClassBinding& objects = host.Class<SceneObject>("SceneObject");
    AddSearches(objects);
    objects.StaticMethod("Instantiate", Bind(Instantiate))
        .StaticMethod("Destroy", Bind(+[](Object* target, std::optional<double> delay) {
                          Platform::Destroy(target, delay.value_or(0));
                      }))
        .StaticMethod("FindComponent", Bind(+[](Name name, Flag inactive) {
                          return SceneObject::SearchScene(IsA(ComponentClass(name)),
                                                          Including(inactive));
                      }))
        .StaticMethod("FindComponents", Bind(FindComponents));
}

void BindScenes(HostTable& host) {
    using Platform::SceneLoadMode;
    host.Enum<SceneLoadMode>("SceneLoadMode");
    host.Class<Scenes>("Scenes")
        .StaticProperty("ActiveName", Bind(Platform::Scenes::ActiveName))
        .StaticMethod("Load", Bind(+[](Name name, std::optional<SceneLoadMode> mode) {
                          // The mode falls back to Single, and the result of Load is boxed so that
                          // the script can keep hold of it.
                          return Value::Boxed(
                              Platform::Scenes::Load(name, mode.value_or(SceneLoadMode::Single)));
                      }));

    host.Class<FrameLoop>("FrameLoop")
        .StaticProperty("HasWorld", Bind(Platform::FrameLoop::HasWorld))
        .StaticMethod("SetWorld", Bind(Platform::FrameLoop::SetWorld));
}

// Adds a getter and setter pair whose names are built from the kind: "Float" gives GetFloat and
// SetFloat. Stored is a separate parameter because the setter may take its value in another form
// than the getter returns it, such as by reference, and a single T could not be deduced from both.
template <typename T, typename Stored>
void AddMaterialValue(Lua::ClassBinding& binding, Name kind,
                      T (Platform::PropertyBlock::*get)(Platform::PropertyName) const,
                      void (Platform::PropertyBlock::*set)(Platform::PropertyName, Stored)) {
    binding
        .Method("Get" + kind,
                [get](const Lua::Arguments& given) {
                    // The temporary string lives until the end of the full expression, so the
                    // pointer from c_str() stays valid during the call. Keeping that pointer in a
                    // variable first would leave it dangling.
                    return Platform::ToValue(
                        (Self<Material>(given).*get)(given.As<std::string>(1).c_str()));
                })
        .Method("Set" + kind, [set](const Lua::Arguments& given) {
            (Self<Material>(given).*set)(given.As<std::string>(1).c_str(), given.As<T>(2));
            return Value();
        });
}

void BindAssets(HostTable& host) {
    host.Class<TextAsset>("TextAsset")
        .Constructor(Bind(+[](Name text, std::optional<std::string> name) {
            // The asset is shared, so the script's value and any C++ holder can keep it alive
            // independently. Without a name it is called "chunk".
            return std::make_shared<TextAsset>(TextAsset{name.value_or("chunk"), text});
        }))
        .Property("Name", [](const Lua::Arguments& given) { return Self<TextAsset>(given).Name; })
        .Property("Bytes", [](const Lua::Arguments& given) { return Self<TextAsset>(given).Bytes; })
        .Property("Text", [](const Lua::Arguments& given) {
            // Makes a string of its own from the asset's text, so the result does not depend on
            // the asset's lifetime.
            return std::string(Self<TextAsset>(given).Text());
        });

    // So that a page can fall back on a picture of its own before the sprite's load logs an error.
    host.Class<Ui::Sprite>("Sprite").StaticMethod(
        "Exists", Bind(+[](Name reference) { return Ui::Sprite::Exists(reference); }));

    Lua::ClassBinding& material = host.Class<Material>("Material");
    // The getters and setters are passed as members of PropertyBlock, the base through which
    // Material has them.
    AddMaterialValue(material, "Float", &Material::GetFloat, &Material::SetFloat);
    AddMaterialValue(material, "Color", &Material::GetColor, &Material::SetColor);
    AddMaterialValue(material, "Vector", &Material::GetVector, &Material::SetVector);
    AddMaterialValue(material, "Texture", &Material::GetTexture, &Material::SetTexture);
}

}  // namespace

void BindScene(HostTable& host) {
    BindObjects(host);
    BindScenes(host);
    BindAssets(host);
}

}  // namespace QELM::TarnWick
