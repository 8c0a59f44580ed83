#include "engine/app/SharedLibrary.h"

#if SWITCHBACK_LAZY_LIBS
#include <dlfcn.h>
#endif

namespace eng {

SharedLibrary::SharedLibrary(const char* const* sonames) {
    name_ = sonames[0] ? sonames[0] : "";
#if SWITCHBACK_LAZY_LIBS
    for (const char* const* s = sonames; *s && !handle_; ++s) {
        // Local symbols: each library's functions are reached only through what Bind hands out.
        handle_ = dlopen(*s, RTLD_NOW | RTLD_LOCAL);
        if (handle_) name_ = *s;
    }
    if (!handle_) {
        const char* why = dlerror();
        error_ = "cannot load " + name_ + (why ? std::string(": ") + why : std::string());
    }
#else
    handle_ = this;  // linked in: always there
#endif
}

void* SharedLibrary::Symbol(const char* name) {
#if SWITCHBACK_LAZY_LIBS
    if (!handle_) return nullptr;
    void* f = dlsym(handle_, name);
    if (!f) error_ = name_ + " has no function " + name;
    return f;
#else
    (void)name;
    return nullptr;
#endif
}

}  // namespace eng
