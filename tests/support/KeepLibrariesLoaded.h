#pragma once
// Keeps every shared library loaded so far in memory until the process exits. Call it once a GL context is
// up: the GL driver is unloaded when the context goes, and the leak checker run at exit would then see the
// blocks only the driver's own globals still point to as leaks, with stacks it can no longer name (so no
// suppression could match them). Kept loaded, the driver's blocks stay reachable, and what the driver
// really leaks is named and matched by the suppressions file scripts/test hands to the leak checker.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace testing_support {

inline void KeepLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // Each is loaded already, so this only marks it; the extra reference is never dropped.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace testing_support
