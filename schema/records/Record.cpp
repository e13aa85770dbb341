#include "schema/records/Record.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Errors.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/OrderedMaps.h"

namespace QELM::Records {
namespace {

std::unique_ptr<Record> CopyOf(const Record& record) {
    std::unique_ptr<Record> copy(record.New());
    copy->CopyFrom(record);
    return copy;
}

/// The wire form already tells apart all that equality does: presence, the bits of a real number,
/// unknown fields. Only the order of the ordered maps has to be taken out of it.
std::string ComparableForm(const Record& record) {
    if (!OrderedMaps::MayOccurIn(*record.GetDescriptor())) {
        return ToBinary(record);
    }
    const auto sorted = CopyOf(record);
    OrderedMaps::SortByKey(*sorted);
    return ToBinary(*sorted);
}

}  // namespace

void Merge(Record& target, const Record& source) {
    if (target.GetDescriptor() != source.GetDescriptor()) {
        throw Platform::ArgumentError(fmt::format("Cannot merge a {} into a {}.",
                                                  source.GetTypeName(), target.GetTypeName()));
    }
    if (&target == &source) {
        const auto copy = CopyOf(source);
        target.MergeFrom(*copy);
        OrderedMaps::FoldMergedDuplicates(target, *copy);
    } else {
        target.MergeFrom(source);
        OrderedMaps::FoldMergedDuplicates(target, source);
    }
}

bool Equals(const Record& left, const Record& right) {
    return left.GetDescriptor() == right.GetDescriptor() &&
           ComparableForm(left) == ComparableForm(right);
}

std::size_t Hash(const Record& record) {
    return std::hash<std::string>{}(ComparableForm(record));
}

}  // namespace QELM::Records
