#pragma once
// A fresh data folder with Pref opened on it for one test; closes Pref and removes the folder after.
#include <filesystem>
#include <string>

#include "game/core/Pref.h"
#include "game/services/AnalyticsEvents.h"
#include "support/TestEngine.h"

struct PrefSandbox {
    PrefSandbox() : dataDir(testing_support::FreshTempDir("pref")) { sb::Pref::Open(dataDir); }
    ~PrefSandbox() {
        sb::Pref::Close();
        sb::AnalyticsEvents::SetSink({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    PrefSandbox(const PrefSandbox&) = delete;
    PrefSandbox& operator=(const PrefSandbox&) = delete;

    std::string dataDir;
};
