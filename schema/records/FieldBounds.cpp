#include "schema/records/FieldBounds.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

#include <string_view>
#include <unordered_map>

#include "platform/core/Errors.h"

namespace QELM::Records {
namespace {

/// Ten minutes: a level of ours waits at most 14 s for a countdown and 10 s for a sub-wave.
constexpr FieldBound Seconds{0, 600};
/// Groups of one sub-wave; ours send at most 20, and the crowd benchmarks 17 a lane.
constexpr FieldBound Groups{0, 10'000};
/// A place on the map, as far out as a script may name one: beyond the largest map (128 by 128),
/// and near enough for the camera's sums to stay exact.
constexpr FieldBound Place{-10'000, 10'000};

constexpr struct {
    std::string_view Name;
    FieldBound Bound;
} Bounds[] = {
    {"qelm.engine.proto.SpawnWave.start_delay", Seconds},
    {"qelm.engine.proto.SpawnWave.call_wave_countdown", Seconds},
    {"qelm.engine.proto.SubWave.count", Groups},
    {"qelm.engine.proto.SubWave.initial_delay", Seconds},
    {"qelm.engine.proto.SpawnPatternInterval.min", Seconds},
    {"qelm.engine.proto.SpawnPatternInterval.max", Seconds},
    {"qelm.engine.proto.SpawnGroupPatternUnit.delay", Seconds},
    {"qelm.engine.proto.CameraSettings.focal_point_x", Place},
    {"qelm.engine.proto.CameraSettings.focal_point_y", Place},
    {"qelm.engine.proto.CameraSettings.pan_area_center_x", Place},
    {"qelm.engine.proto.CameraSettings.pan_area_center_y", Place},
    {"qelm.engine.proto.CameraSettings.pan_area_length_x", {0, 10'000}},
};

double ValueOf(const Record& record, const Field& field) {
    const auto& reflection = *record.GetReflection();
    const int last = field.is_repeated() ? reflection.FieldSize(record, &field) - 1 : -1;
    switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32:
            return last < 0 ? reflection.GetInt32(record, &field)
                            : reflection.GetRepeatedInt32(record, &field, last);
        case Field::CPPTYPE_INT64:
            return static_cast<double>(last < 0
                                           ? reflection.GetInt64(record, &field)
                                           : reflection.GetRepeatedInt64(record, &field, last));
        case Field::CPPTYPE_FLOAT:
            return last < 0 ? reflection.GetFloat(record, &field)
                            : reflection.GetRepeatedFloat(record, &field, last);
        case Field::CPPTYPE_DOUBLE:
            return last < 0 ? reflection.GetDouble(record, &field)
                            : reflection.GetRepeatedDouble(record, &field, last);
        default: return 0;
    }
}

}  // namespace

const FieldBound* BoundOf(const Field& field) {
    // Every number that a file holds is looked up, so each field's name is compared only once.
    thread_local std::unordered_map<const Field*, const FieldBound*> known;
    const auto [entry, isNew] = known.try_emplace(&field, nullptr);
    for (size_t i = 0; isNew && i < std::size(Bounds); ++i) {
        if (Bounds[i].Name == field.full_name()) {
            entry->second = &Bounds[i].Bound;
        }
    }
    return entry->second;
}

void CheckBound(const Record& record, const Field& field) {
    const FieldBound* bound = BoundOf(field);
    if (bound == nullptr) {
        return;
    }
    const double value = ValueOf(record, field);
    if (!(value >= bound->Least && value <= bound->Most)) {
        throw Platform::FormatError(fmt::format("Value out of range: {}; {} lies from {} to {}",
                                                value, field.json_name(), bound->Least,
                                                bound->Most));
    }
}

}  // namespace QELM::Records
