#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/effects/Effects.h"

namespace QELM::Engine {

/// The effects, linked to each other. Entry 0 is an EffectNone. A record without a kind that the
/// simulation runs is logged and takes no id.
class EffectData final : public Catalog<EffectBase> {
public:
    EffectData() : Catalog(std::make_unique<EffectNone>()) {}

    void Load(const Proto::DataFile& file) override;

    /// Fails on an unknown unit, behaviour or lane, and on a switch case with an unknown name.
    bool Validate(SharedData& sharedData) override;

    const EffectBase& GetEffect(int effectId) const { return *At(effectId); }

    /// These log an unknown name, and give null or 0.
    const EffectBase* GetEffect(std::string_view effectName) const;
    int GetEffectId(std::string_view name) const;

    /// As above; an effect of another class than T throws an InvalidCastError.
    template <typename T>
    const T& GetEffect(int effectId) const {
        return GetEffect(effectId).template As<T>();
    }

    template <typename T>
    const T* GetEffect(std::string_view effectName) const {
        const EffectBase* effect = GetEffect(effectName);
        return effect != nullptr ? &effect->As<T>() : nullptr;
    }

    std::vector<std::string> GetAllEffectNames() const { return Names(); }

private:
    void Link(EffectBase& effect) const;

    /// The effect `name`, as named in the effect `context`.
    const EffectBase* FindEffect(std::string_view name, std::string_view context,
                                 bool logError) const;
};

}  // namespace QELM::Engine
