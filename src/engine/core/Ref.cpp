#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>

namespace Engine {

namespace {

thread_local CloneContext* currentCloneContext = nullptr;

// The lists of the last copy made on this thread, lent to the next; a copy made while another is
// under way (a nested one) brings its own.
struct KeptLists {
    std::vector<std::pair<const Object*, Object*>> copies;
    std::vector<RefBase*> refs;
};
thread_local KeptLists keptLists;

bool ByOriginal(const std::pair<const Object*, Object*>& a, const std::pair<const Object*, Object*>& b) noexcept
{
    return std::less<>{}(a.first, b.first);
}

} // namespace

CloneContext::CloneContext()
    : _previous(currentCloneContext), _copies(std::move(keptLists.copies)), _refs(std::move(keptLists.refs))
{
    _copies.clear();
    _refs.clear();
    currentCloneContext = this;
}

CloneContext::~CloneContext()
{
    currentCloneContext = _previous;
    if (_copies.capacity() > keptLists.copies.capacity()) {
        _copies.clear();
        keptLists.copies = std::move(_copies);
    }
    if (_refs.capacity() > keptLists.refs.capacity()) {
        _refs.clear();
        keptLists.refs = std::move(_refs);
    }
}

CloneContext* CloneContext::Current() noexcept { return currentCloneContext; }

void CloneContext::Track(RefBase* ref)
{
    // A handle is often tracked again straight away (made, then assigned); once is enough.
    if (_refs.empty() || _refs.back() != ref) {
        _refs.push_back(ref);
    }
}

void CloneContext::Untrack(RefBase* ref) noexcept
{
    // The handle going is most often the one tracked last.
    std::erase(_refs, ref);
}

Object* CloneContext::CopyOf(const Object* original) const
{
    if (_sorted) {
        const auto found = std::lower_bound(_copies.begin(), _copies.end(),
            std::pair<const Object*, Object*>{original, nullptr}, ByOriginal);
        return found != _copies.end() && found->first == original ? found->second : nullptr;
    }
    const auto found = std::find_if(_copies.begin(), _copies.end(),
        [original](const auto& entry) { return entry.first == original; });
    return found == _copies.end() ? nullptr : found->second;
}

void CloneContext::Remap()
{
    std::sort(_copies.begin(), _copies.end(), ByOriginal);
    _sorted = true;
    for (RefBase* ref : _refs) {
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
