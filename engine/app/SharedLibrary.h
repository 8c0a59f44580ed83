#pragma once
// SharedLibrary: a shared object opened at run time on first need, so that a run which never opens a window,
// plays a sound, draws text or makes a request never loads those libraries (nor the dozens they pull in).
// The library stays loaded until the process ends; the functions taken from it stay valid that long.
//
// With SWITCHBACK_LAZY_LIBS off (platforms without dlopen, such as the browser) the program links the
// libraries as usual and SB_BIND takes each function's own address instead.
#include <string>

namespace eng {

class SharedLibrary {
public:
    // Opens the first of `sonames` (a null-terminated list, most specific first) that loads.
    explicit SharedLibrary(const char* const* sonames);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why the library or the last missing function could not be had, naming it.
    const std::string& error() const { return error_; }

    // The function `name`, or null (and error() says which) when it is missing.
    template <typename Fn>
    Fn Bind(const char* name) {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

}  // namespace eng

#if SWITCHBACK_LAZY_LIBS
#define SB_BIND(library, api, function) ((api).function = (library).Bind<decltype(&::function)>(#function))
#else
#define SB_BIND(library, api, function) ((api).function = &::function)
#endif
