/*
 * Keeps chained operations in a doubly linked list laid over a slot buffer and turns them into an
 * actor's position and rotation. `Update` shifts weight to the last element, walks the chain from
 * the host's last position while blending positions by weight, then drops leading elements that no
 * longer count. Links are slot indices, so they survive growth of the buffer but mean nothing in
 * another one.
 */
#include "engine/components/SiteOperations.h"

#include <algorithm>

namespace QELM::Engine {

namespace {

// The next link is read after the visit, so a visitor must not free the element it is given;
// `Update` counts what to drop and removes it afterwards.
template <typename Slots, typename Visitor>
void Walk(const SiteOperationList& list, Slots& buffer, Visitor visit) {
    for (auto at = list.FirstElement; at.HasValue(); at = buffer[at.Value].NextElement) {
        visit(buffer[at.Value]);
    }
}

}  // namespace

int SiteOperationList::Allocate(SiteOperationBuffer& buffer, SiteOperationBufferElement element) {
    element.HasValue = true;
    const auto free = std::ranges::find_if(buffer, [](const auto& slot) { return !slot.HasValue; });
    // Computed before `push_back`, which can invalidate `free`. With three slots all taken it is
    // 3, the index that the appended element gets.
    const auto index = static_cast<int>(free - buffer.begin());
    if (free == buffer.end()) {
        buffer.push_back(element);
    } else {
        *free = element;
    }
    return index;
}

void SiteOperationList::Deallocate(SiteOperationBuffer& buffer, int index) {
    buffer.at(index) = {};
}

void SiteOperationList::AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element) {
    if (IsEmpty()) {
        FirstElement = LastElement = Allocate(buffer, element);
        return;
    }
    element.PreviousElement = LastElement;
    const int index = Allocate(buffer, element);
    buffer[LastElement.Value].NextElement = index;
    LastElement = index;
}

// The list must hold an element. The link to the second is read before the slot is cleared, or the
// rest of the chain would be lost.
void SiteOperationList::RemoveFirst(SiteOperationBuffer& buffer) {
    const int first = FirstElement.Value;
    if (first == LastElement.Value) {
        *this = {};
    } else {
        FirstElement = buffer[first].NextElement;
        buffer[FirstElement.Value].PreviousElement.Reset();
    }
    Deallocate(buffer, first);
}

void SiteOperations::Update(SiteOperationState state, FP deltaTime, SiteOperationBuffer& buffer,
                            FVector& position, FQuaternion& rotation) {
    const bool isFirstUpdate = UpdateCount++ == 0;
    if (SiteOperationList.IsEmpty()) {
        position = LastHostPosition;
        rotation = LastHostRotation;
        return;
    }
    // The first update gives the fade no time, yet a lone element still reaches full weight,
    // because missing weight goes to the last element.
    ShiftWeightToLast(isFirstUpdate ? FP::Zero : deltaTime, buffer);

    FVector blended;
    FP blendedWeight;
    FVector chainPosition = LastHostPosition;
    FQuaternion chainRotation = LastHostRotation;
    int walked = 0;
    int spent = 0;
    Walk(SiteOperationList, buffer, [&](const SiteOperationBufferElement& element) {
        if (element.Reset) {
            // A reset restarts the chain at the host, so elements before it without weight no
            // longer affect the result. Weights 0, 0, 1 with a reset on the third give 2 to drop.
            // The resetting element itself stays, so the list is not emptied here.
            if (blendedWeight == 0 && element.PreviousElement.HasValue()) {
                spent = walked;
            }
            chainPosition = LastHostPosition;
            chainRotation = LastHostRotation;
        }
        element.SiteOperation.CalculatePosition(LastHostPosition, LastHostRotation, chainPosition,
                                                chainRotation, state, chainPosition, chainRotation);
        if (element.Weight > 0) {
            blendedWeight += element.Weight;
            blended = blended + element.Weight * chainPosition;
        }
        ++walked;
    });
    // An interrupted fade leaves more than a whole of weight, which would scale the position.
    position = blendedWeight > 1 ? blended / blendedWeight : blended;
    // Rotation is not blended: it switches to that of the last element at once, while the position
    // may still be fading.
    rotation = chainRotation;

    for (; spent > 0; --spent) {
        SiteOperationList.RemoveFirst(buffer);
    }
}

void SiteOperations::ShiftWeightToLast(FP deltaTime, SiteOperationBuffer& buffer) const {
    FP total;
    Walk(SiteOperationList, buffer, [&](const auto& element) { total += element.Weight; });

    // Whatever the list lacks of a whole goes to the last element.
    FP& lastWeight = buffer[SiteOperationList.LastElement.Value].Weight;
    const FP lacking = FMath::Max(FP::One - total, FP::Zero);
    const FP others = total + lacking - lastWeight;
    lastWeight = WeightSpeed == 0
                     ? FP::One
                     : FMath::Min(FP::One, lastWeight + lacking + deltaTime * WeightSpeed);

    // With weights 1 and 0, `WeightSpeed` 2 and a step of 0.1, the last rises to 0.2 and the
    // excess is 1 - 0.8 = 0.2, leaving the first 0.8. If `others` is 0 the excess cannot be
    // positive, so the division below is not reached.
    FP excess = others - (FP::One - lastWeight);
    Walk(SiteOperationList, buffer, [&](SiteOperationBufferElement& element) {
        if (element.NextElement.HasValue() && excess > 0 && element.Weight > 0) {
            const FP taken = excess / others * element.Weight;
            element.Weight -= taken;
            excess -= taken;
        }
    });
}

void SiteOperations::DumpSiteOperationList(const SiteOperationBuffer& buffer) const {
    if (SiteOperationList.IsEmpty()) {
        Log::Info("Empty list.");
        return;
    }
    Log::Info("BEGIN LIST: (buffer.Length = {})", buffer.size());
    Walk(SiteOperationList, buffer, [&](const SiteOperationBufferElement& element) {
        // Prints the slot index, which need not ascend along the list because freed slots are
        // reused.
        Log::Info("  {}, {}", &element - buffer.data(), element.SiteOperation.ToString());
    });
    Log::Info("END LIST.");
}

}  // namespace QELM::Engine
