/*
 * Turns the validator records into typed objects with consecutive ids, then resolves the names
 * they hold. Load has to be complete before Validate, because a combination may name a validator
 * that sorts after it. The cycle check comes last, since it follows the ids that Validate has
 * filled in.
 */
#include "engine/data/validators/ValidatorData.h"

#include "engine/data/catalog/NameOrder.h"
#include "engine/data/validators/CombineCycleCheck.h"
#include "schema/records/TextNames.h"

namespace QELM::Engine {
namespace {

// Picks the class by the kind set in the record, and gives null for a record it can't turn into a
// validator. The object keeps a reference to the record, so the record has to outlive it.
std::unique_ptr<ValidatorBase> ReadValidator(std::string_view name,
                                             const Proto::Validator& record) {
    using Record = Proto::Validator;
    const auto kind = record.oneof_validator_type_case();
    switch (kind) {
        case Record::kUnitWithinRange: return std::make_unique<ValidatorUnitWithinRange>(record);
        case Record::kNearbyUnitHealth: return std::make_unique<ValidatorNearbyUnitHealth>(record);
        case Record::kHealthValue: return std::make_unique<ValidatorHealthValue>(record);
        case Record::kTroopAmount: return std::make_unique<ValidatorTroopAmount>(record);
        case Record::kExpression: return std::make_unique<ValidatorExpression>(record);
        case Record::kUnitFilter: return std::make_unique<ValidatorUnitFilter>(record);
        case Record::kUnitType: return std::make_unique<ValidatorUnitType>(record);
        case Record::kCombine: return std::make_unique<ValidatorCombine>(record);
        case Record::kUnitEngaged: return std::make_unique<ValidatorUnitEngaged>(record);
        case Record::kLocationIsLane: return std::make_unique<ValidatorLocationIsLane>(record);
        case Record::kUnitAiBehavior: return std::make_unique<ValidatorUnitAiBehavior>(record);
        case Record::kWaveStarted: return std::make_unique<ValidatorWaveStarted>(record);
        case Record::kUnitStats: return std::make_unique<ValidatorUnitStats>(record);
        case Record::ONEOF_VALIDATOR_TYPE_NOT_SET:
            Log::Error(Platform::LogSubject::Defined(name, "Validator.json"),
                       "Validator Load Error: Invalid type <None> of <{}>", name);
            return nullptr;
    }
    // Reached only by a kind that is set but has no case above. A new kind in the schema therefore
    // ends here, and its records are left out, until it gets a class and a case.
    Log::Error("Validator Load Error: Unhandled type <{}> of <{}>", Records::CaseName<Record>(kind),
               name);
    return nullptr;
}

}  // namespace

void ValidatorData::Load(const Proto::DataFile& file) {
    Reset(file.validators().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.validators())) {
        // A skipped record leaves no gap: if the second of three has no kind, the others get ids 1
        // and 2. Validate relies on this when it compares each id with its index.
        if (auto validator = ReadValidator(name, record)) {
            // The id and name are filled in before the move, which leaves this pointer null.
            validator->Id = NextId();
            validator->Name = name;
            AddNamed(name, std::move(validator));
        }
    }
}

bool ValidatorData::Validate(SharedData& sharedData) {
    bool valid = true;
    // Starts at 1 because entry 0 is the built-in ValidatorNone, which comes from no record.
    for (int index = 1; index < NextId(); ++index) {
        ValidatorBase& validator = *At(index);
        if (validator.Id != index) {
            Log::Error(
                "Validator data validation failed. Validator <{}> Id <{}> does not match list "
                "index <{}>.",
                validator.Name, validator.Id, index);
            valid = false;
        }
        // The call stands on the right of &=, so it runs even when valid is already false and the
        // remaining validators still get their references resolved.
        valid &= validator.Validate(sharedData);
    }
    CheckCombineValidatorCircularDependencies();
    return valid;
}

void ValidatorData::CheckCombineValidatorCircularDependencies() const {
    // Shared by all the roots, so that a part found free of cycles under one combination is not
    // walked again under the next.
    CombineCycleCheck cycles(*this);
    for (const auto& validator : Items()) {
        if (validator->Type() == ValidatorType::Combine) {
            const auto& combine = validator->As<ValidatorCombine>();
            combine.ReportIfEmpty();
            cycles.Report(combine);
        }
    }
}

const ValidatorBase* ValidatorData::GetValidator(std::string_view name) const {
    return FindOrReport(name, "Validator", "get validator");
}

// Ids of loaded validators start at 1, so 0 can't be mistaken for one of them.
int ValidatorData::GetValidatorId(std::string_view name) const {
    const ValidatorBase* validator = GetValidator(name);
    return validator != nullptr ? validator->Id : 0;
}

}  // namespace QELM::Engine
