/*
 * Runs every migration over one data file and sums up what was found. Each record meets its
 * Migrate overload together with a Migration that carries its kind and key. Those report back
 * through ReportUpdate, ReportSilentUpdate and ReportConflict, which set two flags that Normalize
 * turns into its result at the end. Neither flag is ever reset, so an instance serves for one run,
 * which is how the static Normalize uses it.
 */
#include "engine/data/preparation/DataNormalizer.h"

#include "engine/data/preparation/RecordMigrations.h"
#include "engine/data/preparation/SpawnWaveNormalizer.h"
#include "schema/records/Maps.h"

namespace QELM::Engine {
namespace {

// The type of the record picks the Migrate overload. The Migration keeps views of the kind and the
// key, so it lives just for this one call, while the entry stays in place.
template <typename Entry>
void MigrateAll(DataNormalizer& normalizer, std::string_view kind,
                Records::OrderedMap<Entry>& records) {
    for (Entry& entry : records) {
        Migrate(*entry.mutable_value(), Migration(normalizer, kind, entry.key()));
    }
}

}  // namespace

DataNormalizer::NormalizeResult DataNormalizer::Normalize(Proto::DataFile& file,
                                                          NormalizeLevel level, LogLevel updateLog,
                                                          LogLevel conflictLog,
                                                          std::string_view source) {
    return DataNormalizer(file, level, updateLog, conflictLog, source).Normalize();
}

DataNormalizer::NormalizeResult DataNormalizer::Normalize() {
    MigrateAll(*this, "Unit", *m_file.mutable_units());
    MigrateAll(*this, "Weapon", *m_file.mutable_weapons());
    MigrateAll(*this, "Behavior", *m_file.mutable_behaviors());
    MigrateAll(*this, "Effect", *m_file.mutable_effects());
    MigrateAll(*this, "Validator", *m_file.mutable_validators());
    MigrateAll(*this, "Ability", *m_file.mutable_abilities());
    MigrateAll(*this, "Actor", *m_file.mutable_actors());
    // Macros go by "Actor" in the log too, followed by their own key.
    MigrateAll(*this, "Actor", *m_file.mutable_actor_event_macros());
    SpawnWaveNormalizer::Normalize(m_file, *this);

    // Tested first because a serious conflict sets both flags and would otherwise pass for a plain
    // update.
    if (m_conflicted) {
        return NormalizeResult::DeprecatedFieldsConflict;
    }
    return m_updated ? NormalizeResult::DeprecatedFieldsUpdated
                     : NormalizeResult::NoDeprecatedFields;
}

void DataNormalizer::LogMessage(LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::NoLog: break;
        case LogLevel::InfoLog: Log::Info(text); break;
        case LogLevel::WarningLog: Log::Warning(text); break;
        case LogLevel::ErrorLog: Log::Error(text); break;
    }
}

void DataNormalizer::ReportUpdate(std::string_view text) {
    m_updated = true;
    LogMessage(m_updateLog, text);
}

void DataNormalizer::ReportConflict(std::string_view text, bool serious) {
    // A mild conflict therefore still yields DeprecatedFieldsUpdated, even where the level leaves
    // both fields in place.
    m_updated = true;
    // Or-ed in, so that a later mild conflict does not wipe out an earlier serious one.
    m_conflicted |= serious;
    LogMessage(m_conflictLog, text);
}

}  // namespace QELM::Engine
