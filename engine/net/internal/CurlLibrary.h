#pragma once
// CurlLibrary: the libcurl functions a desktop HttpRequest calls, loaded with libcurl (and its TLS, HTTP/2
// and name-service libraries) on the first request; a run that makes none never loads them. Get() returns
// the one table of the process, safe to call from any thread and never destroyed (a cancelled request's
// worker may still be finishing while the process exits); check ok() before calling through it.
#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK  // the type checks are macros named like the functions, which calls through
#endif                          // this table could not pass
#include <curl/curl.h>

#include <string>

namespace eng {

struct CurlLibrary {
    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_perform) curl_easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
    decltype(&::curl_slist_append) curl_slist_append = nullptr;
    decltype(&::curl_slist_free_all) curl_slist_free_all = nullptr;

    std::string error;  // why libcurl is not there; empty when every function is
    bool ok() const { return error.empty(); }

    static const CurlLibrary& Get();
};

}  // namespace eng
