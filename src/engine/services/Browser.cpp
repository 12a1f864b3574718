/*
 * Opens http and https addresses through a replaceable opener or, when none is set, through SDL.
 * OpenURL checks the address before it chooses, so a replaced opener sees only web addresses too.
 * The opener lives in one slot guarded by a mutex, which OpenURL and SetOpener share.
 */
#include "engine/services/Browser.h"

#include "engine/core/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Engine {

namespace {

struct OpenerSlot {
    std::mutex mutex;
    Browser::Opener opener;
};

OpenerSlot& Slot()
{
    static OpenerSlot slot;
    return slot;
}

bool OpenWithSystem(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning(std::string("Cannot open the browser: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool IsWebAddress(const std::string& url)
{
    std::string start = url.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return std::tolower(c); });
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

} // namespace

bool Browser::OpenURL(const std::string& url)
{
    if (!IsWebAddress(url)) {
        Debug::LogWarning("Not opening an address that is not http or https");
        return false;
    }
    Opener opener;
    {
        OpenerSlot& slot = Slot();
        std::lock_guard lock(slot.mutex);
        // Copied so that the call below runs without the lock; an opener that calls SetOpener
        // would otherwise deadlock.
        opener = slot.opener;
    }
    return opener ? opener(url) : OpenWithSystem(url);
}

Browser::Opener Browser::SetOpener(Opener opener)
{
    OpenerSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    std::swap(slot.opener, opener);
    return opener;
}

} // namespace Engine
