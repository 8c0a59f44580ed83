#include "engine/net/internal/CurlLibrary.h"

#include <cstdlib>

#include "engine/app/SharedLibrary.h"
#include "engine/net/internal/RequestWorkers.h"

namespace eng {

namespace {
CurlLibrary* Load() {
    static const char* const kNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so", nullptr};
    // Kept for the whole process, never unloaded nor destroyed (see the header).
    auto* lib = new SharedLibrary(kNames);
    auto* api = new CurlLibrary;
    SB_BIND(*lib, *api, curl_global_init);
    SB_BIND(*lib, *api, curl_easy_init);
    SB_BIND(*lib, *api, curl_easy_cleanup);
    SB_BIND(*lib, *api, curl_easy_setopt);
    SB_BIND(*lib, *api, curl_easy_perform);
    SB_BIND(*lib, *api, curl_easy_getinfo);
    SB_BIND(*lib, *api, curl_easy_strerror);
    SB_BIND(*lib, *api, curl_slist_append);
    SB_BIND(*lib, *api, curl_slist_free_all);
    api->error = lib->error();
    // Once per process, before any request, as libcurl asks.
    if (api->ok()) api->curl_global_init(CURL_GLOBAL_DEFAULT);
    // Registered after libcurl's set-up (which registers its TLS library's clean-up), so it runs before it.
    std::atexit([] { RequestWorkers::JoinAll(); });
    return api;
}
}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary* const api = Load();
    return *api;
}

}  // namespace eng
