#pragma once
// FuzzTarget: what every libFuzzer target here does around its loader: quiet logs, a scratch folder of its
// own for loaders that read files, and a loader fault turned into a crash so libFuzzer keeps the input.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Log.h"
#include "tests/support/FuzzLoaders.h"

namespace fuzz_support {

// The loaders log every rejection; millions of lines would only slow the run down.
inline void QuietLogs() { eng::Log::SetEcho(false); }

// On tmpfs when there is one: the file-backed loaders write and sync a file per input. Removed at exit; the
// string is never destroyed, so the exit handler can still read it.
inline const std::string& ScratchFolder() {
    static const std::string* folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path dir = base / ("switchback-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir, ec);
        return new std::string(dir.string());
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*folder, ec);
        });
        return true;
    }();
    (void)cleanup;
    return *folder;
}

inline int Judge(const LoadOutcome& outcome) {
    if (!outcome.fault.empty()) {
        std::fprintf(stderr, "loader fault: %s\n", outcome.fault.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace fuzz_support
