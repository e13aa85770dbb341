#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/validators/Validators.h"

namespace QELM::Engine {

/// The validators. Entry 0 is a ValidatorNone. A record without a kind is logged and takes no id.
class ValidatorData final : public Catalog<ValidatorBase> {
public:
    ValidatorData() : Catalog(std::make_unique<ValidatorNone>()) {}

    void Load(const Proto::DataFile& file) override;

    /// Logs unknown names, empty combinations and cycles, but does not fail on them.
    bool Validate(SharedData& sharedData) override;

    const ValidatorBase& GetValidator(int id) const { return *At(id); }

    /// These log an unknown name, and give null or 0.
    const ValidatorBase* GetValidator(std::string_view name) const;
    int GetValidatorId(std::string_view name) const;

    /// As above; a validator of another class than T throws an InvalidCastError.
    template <typename T>
    const T& GetValidator(int id) const {
        return GetValidator(id).template As<T>();
    }

    template <typename T>
    const T* GetValidator(std::string_view name) const {
        const ValidatorBase* validator = GetValidator(name);
        return validator != nullptr ? &validator->As<T>() : nullptr;
    }

private:
    void CheckCombineValidatorCircularDependencies() const;
};

}  // namespace QELM::Engine
