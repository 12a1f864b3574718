/*
 * Keeps a per-thread stack of clone contexts, linked through _previous, and enrols handles in the
 * innermost one so that Remap can redirect them.
 */
#include "engine/core/Ref.h"

namespace Engine {

namespace {
thread_local CloneContext* currentCloneContext = nullptr;
}

CloneContext::CloneContext() : _previous(currentCloneContext) { currentCloneContext = this; }

CloneContext::~CloneContext() { currentCloneContext = _previous; }

CloneContext* CloneContext::Current() noexcept { return currentCloneContext; }

Object* CloneContext::CopyOf(const Object* original) const
{
    const auto found = _copies.find(original);
    return found == _copies.end() ? nullptr : found->second;
}

void CloneContext::Remap()
{
    for (RefBase* ref : _refs) {
        // A target with no entry in _copies was not cloned, so its handle stays on the original.
        if (Object* copy = CopyOf(ref->Target())) {
            ref->RemapTo(copy);
        }
    }
    _refs.clear();
}

RefBase::~RefBase()
{
    // A handle destroyed during the clone must leave the set, or Remap would call through a
    // dangling pointer.
    if (CloneContext* context = CloneContext::Current()) {
        context->Untrack(this);
    }
}

void RefBase::TrackForClone()
{
    if (CloneContext* context = CloneContext::Current()) {
        context->Track(this);
    }
}

} // namespace Engine
