/*
 * Compares a job's outputs with the list left by the previous bake, deletes those that are no
 * longer made, then writes the new list and a make rule of the inputs.
 */
#include "tools/baker/Receipt.h"

#include "platform/core/Text.h"

namespace Baker {
namespace {

namespace Files = Platform::Files;

void RemoveStaleOutputs(const Job& job, const Path& generatedRoot, const Path& receipt) {
    if (!Files::Exists(receipt)) {
        return;
    }
    for (const std::string& output : Platform::Text::Split(Files::Read(receipt), '\n')) {
        // A line that is no relative path below the root is passed over, so a damaged receipt
        // deletes nothing elsewhere.
        if (Files::IsSafeRelativePath(output) && !job.Outputs().contains(output)) {
            std::filesystem::remove(generatedRoot / output);
        }
    }
}

std::string EscapedForMake(const Path& path) {
    return Platform::Text::Replace(path.string(), " ", "\\ ");
}

}  // namespace

void WriteReceipt(const Job& job, const Path& generatedRoot, const Path& receipt) {
    // Has to run before the receipt is overwritten, which holds the earlier list.
    RemoveStaleOutputs(job, generatedRoot, receipt);

    std::string rule = EscapedForMake(receipt) + ':';
    for (const Path& input : job.Inputs()) {
        rule += ' ' + EscapedForMake(input);
    }
    Files::Write(receipt.string() + ".d", rule + '\n');

    std::string outputs;
    for (const Path& output : job.Outputs()) {
        outputs += output.generic_string() + '\n';
    }
    Files::Write(receipt, outputs);
}

}  // namespace Baker
