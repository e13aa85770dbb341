#pragma once

#include "game/shell/Names.h"

namespace QELM::TarnWick {

/// Takes a progress from 0 to 1.
using ProgressCallback = std::function<void(float)>;

/// A service of the shell, or the kernel that owns them.
class BaseMonoSingleton : public Component {
public:
    static void Describe(FieldTable<BaseMonoSingleton>& table) {
        table.Method("Initialize", &BaseMonoSingleton::Initialize)
            .Property("LoadingWeight", &BaseMonoSingleton::LoadingWeight);
    }

    /// Runs once. It may report its progress any number of times.
    virtual Task Initialize(ProgressCallback progressCallback) = 0;

    /// Its share of the loading bar, against the other services'.
    virtual float LoadingWeight() const { return 1; }
};

/// Gives the class T one registered instance.
template <typename T>
class MonoSingleton : public BaseMonoSingleton {
public:
    /// Null before `Create`, and once that instance is destroyed.
    static T* Instance() { return s_instance; }

    /// The instance, for those who cannot do without: throws when there is none.
    static T& Required() {
        if (!s_instance) {
            throw Platform::NullReferenceError(TypeName() + " has not been created");
        }
        return *s_instance;
    }

    /// Makes the instance on an object of its own. If there is one already, registered or only in
    /// the scene, that is logged as an error and it stays the instance.
    static T& Create(SceneObject* parent = nullptr) {
        if (!s_instance) {
            s_instance = SceneObject::FindComponent<T>();
        }
        if (s_instance) {
            Log::Error("{} has already existed!", TypeName());
            return *s_instance;
        }
        s_instance = SceneObject::Create(TypeName()).template AddComponent<T>();
        if (parent) {
            s_instance->GetTransform().SetParent(&parent->GetTransform());
        }
        return *s_instance;
    }

protected:
    /// The start of T's own table.
    static FieldTable<T>& DescribeSingleton(FieldTable<T>& table) {
        return table.template Base<BaseMonoSingleton>()
            .StaticProperty("Instance", &Instance)
            .StaticMethod("Create", &Create);
    }

private:
    static const std::string& TypeName() { return Platform::TypeOf<T>().Name; }

    static inline Handle<T> s_instance;
};

}  // namespace QELM::TarnWick
