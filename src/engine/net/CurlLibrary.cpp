#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Engine::Detail {

namespace {

std::string LastLoadError()
{
    const char* error = dlerror();
    return error != nullptr ? error : "no reason given";
}

template <typename Function>
void Find(void* library, const char* libraryName, const char* name, Function& into)
{
    dlerror();
    void* found = dlsym(library, name);
    if (found == nullptr) {
        throw std::runtime_error(std::string("The web library ") + libraryName + " has no " + name + " ("
            + LastLoadError() + "); install the libcurl the game was built with");
    }
    // POSIX guarantees that a symbol's address converts to a function pointer.
    into = reinterpret_cast<Function>(found);
}

} // namespace

CurlLibrary CurlLibrary::Load(const char* name)
{
    // Kept for the rest of the process: transfers and the library's own threads may use it to the end.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw std::runtime_error(std::string("The web library ") + name + " cannot be loaded (" + LastLoadError()
            + "); install it to reach the network");
    }
    CurlLibrary found;
    try {
        Find(library, name, "curl_global_init", found.global_init);
        Find(library, name, "curl_easy_init", found.easy_init);
        Find(library, name, "curl_easy_setopt", found.easy_setopt);
        Find(library, name, "curl_easy_getinfo", found.easy_getinfo);
        Find(library, name, "curl_easy_perform", found.easy_perform);
        Find(library, name, "curl_easy_strerror", found.easy_strerror);
        Find(library, name, "curl_easy_cleanup", found.easy_cleanup);
        Find(library, name, "curl_slist_append", found.slist_append);
        Find(library, name, "curl_slist_free_all", found.slist_free_all);
        Find(library, name, "curl_url", found.url);
        Find(library, name, "curl_url_set", found.url_set);
        Find(library, name, "curl_url_get", found.url_get);
        Find(library, name, "curl_url_cleanup", found.url_cleanup);
        Find(library, name, "curl_free", found.free);
        Find(library, name, "curl_multi_init", found.multi_init);
        Find(library, name, "curl_multi_add_handle", found.multi_add_handle);
        Find(library, name, "curl_multi_remove_handle", found.multi_remove_handle);
        Find(library, name, "curl_multi_perform", found.multi_perform);
        Find(library, name, "curl_multi_info_read", found.multi_info_read);
        Find(library, name, "curl_multi_poll", found.multi_poll);
        Find(library, name, "curl_multi_wakeup", found.multi_wakeup);
        Find(library, name, "curl_multi_cleanup", found.multi_cleanup);
    } catch (...) {
        dlclose(library);
        throw;
    }
    return found;
}

const CurlLibrary& CurlLibrary::Get()
{
    // Asked for at every call into the library: once it is there, the answer takes no lock.
    static std::atomic<const CurlLibrary*> ready{nullptr};
    if (const CurlLibrary* library = ready.load(std::memory_order_acquire)) {
        return *library;
    }
    static std::mutex guard;
    static std::unique_ptr<const CurlLibrary> loaded;
    const std::lock_guard lock(guard);
    if (!loaded) {
        auto library = std::make_unique<const CurlLibrary>(Load(DefaultName));
        // Once per process, before any handle is made, as the library asks.
        if (library->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error(std::string("The web library ") + DefaultName + " cannot be set up");
        }
        loaded = std::move(library);
        ready.store(loaded.get(), std::memory_order_release);
    }
    return *loaded;
}

bool CurlLibrary::IsMapped() noexcept
{
    void* library = dlopen(DefaultName, RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    dlclose(library);
    return true;
}

} // namespace Engine::Detail
