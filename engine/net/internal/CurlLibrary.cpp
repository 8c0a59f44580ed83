#include "engine/net/internal/CurlLibrary.h"

#include "engine/app/SharedLibrary.h"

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
    return api;
}
}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary* const api = Load();
    return *api;
}

}  // namespace eng
