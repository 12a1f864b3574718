#pragma once

#include <curl/curl.h>

namespace Engine::Detail {

// The web library's functions, found when the first request is made instead of linked at start: a game
// that makes no request (as without a portal or a table service) never maps the library, nor the TLS,
// directory and streaming libraries it brings along, some megabytes of resident memory in all.
struct CurlLibrary {
    // The soname of the web library the build's headers describe.
    static constexpr const char* DefaultName = "libcurl.so.4";

    // Loads the default library once per process and keeps it; thread-safe. Throws std::runtime_error
    // naming the library when it cannot be loaded or lacks a function; a later call tries again.
    [[nodiscard]] static const CurlLibrary& Get();
    // Loads `name` and finds every function in it; throws as Get does.
    [[nodiscard]] static CurlLibrary Load(const char* name);
    // Whether the default library is mapped into this process, by anyone.
    [[nodiscard]] static bool IsMapped() noexcept;

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

} // namespace Engine::Detail
