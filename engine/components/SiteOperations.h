#pragma once

#include "engine/components/SiteOperation.h"

namespace QELM::Engine {

/// A slot of an actor's one buffer, in which all its operation lists are linked. The links come
/// before the operation, so that a walk of a list reads the head of each slot only, and an
/// operation that offsets or changes nothing is in the same cache line.
struct SiteOperationBufferElement {
    /// The slot is in use.
    Bool HasValue;
    /// Begins a new chain, which starts again from the host's site.
    Bool Reset;
    /// How much the chain that ends here counts in the blend.
    FP Weight;
    BlittableNullable<int> PreviousElement;
    BlittableNullable<int> NextElement;
    Engine::SiteOperation SiteOperation;
};

using SiteOperationBuffer = Buffer<SiteOperationBufferElement>;

struct SiteOperationList {
    BlittableNullable<int> FirstElement;
    BlittableNullable<int> LastElement;

    bool IsEmpty() const { return !FirstElement.HasValue(); }

    /// Stores the element in the lowest free slot, and returns that.
    static int Allocate(SiteOperationBuffer& buffer, SiteOperationBufferElement element);
    static void Deallocate(SiteOperationBuffer& buffer, int index);

    void AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element);

    /// The list must not be empty.
    void RemoveFirst(SiteOperationBuffer& buffer);
};

/// Chains of operations on one host site. The position slides from the older chains' result to
/// the newest's, and chains that no longer count are dropped.
struct SiteOperations {
    /// The host is read once, at the first update.
    Bool DetachedFromHost;
    int UpdateCount = 0;
    FVector LastHostPosition;
    FQuaternion LastHostRotation;
    Engine::SiteOperationList SiteOperationList;
    /// Weight that the newest chain gains a second; 0 means all at once.
    FP WeightSpeed;

    void Update(SiteOperationState state, FP deltaTime, SiteOperationBuffer& buffer,
                FVector& position, FQuaternion& rotation);

    /// Logs the list.
    void DumpSiteOperationList(const SiteOperationBuffer& buffer) const;

private:
    void ShiftWeightToLast(FP deltaTime, SiteOperationBuffer& buffer) const;
};

}  // namespace QELM::Engine
