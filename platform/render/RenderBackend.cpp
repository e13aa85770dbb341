/*
 * Holds the one current back end, which draws nothing until SetCurrent replaces it, and settles
 * which value a draw call uses.
 */
#include "platform/render/RenderBackend.h"

namespace Platform {
namespace {

std::unique_ptr<RenderBackend>& Instance() {
    static std::unique_ptr<RenderBackend> backend = std::make_unique<RenderBackend>();
    return backend;
}

}  // namespace

const PropertyBlock::Value* DrawCall::Find(PropertyName name) const {
    // The order is the precedence. Block may be null; the first source that has the name wins,
    // even with an empty value.
    for (const PropertyBlock* source :
         {Block, static_cast<const PropertyBlock*>(&Look), &Globals}) {
        if (const PropertyBlock::Value* value = source ? source->Find(name) : nullptr) {
            return value;
        }
    }
    return nullptr;
}

int DrawCall::Resolve(const PassSetting& setting) const {
    const PropertyBlock::Value* value = setting.Property ? Find(*setting.Property) : nullptr;
    // A texture or an empty array gives the constant; a fraction is cut, so 2.9 gives 2.
    return value && value->Count() > 0 ? static_cast<int>(value->Numbers[0]) : setting.Constant;
}

RenderBackend& RenderBackend::Current() {
    return *Instance();
}

void RenderBackend::SetCurrent(std::unique_ptr<RenderBackend> backend) {
    // Destroys the previous back end, so references obtained from Current before this are dead.
    Instance() = std::move(backend);
}

}  // namespace Platform
