#pragma once
// SaveSystem: saves one value to a binary object file and loads it back. Load's result is the caller's.
#include <optional>
#include <string>

#include "engine/app/Log.h"
#include "engine/store/ObjectFile.h"

namespace sb {

class SaveSystem {
public:
    // Creates the file at path (replacing one that exists) holding data. False when it cannot be written
    // (the reason is in the log).
    template <eng::StorableObject T>
    static bool SaveData(const T& data, const std::string& path) {
        return eng::ObjectFile::Save(data, path);
    }

    // The value saved at path, or none: a missing file is logged as "Save file not found in<path>"; a file
    // holding another type or damaged content is reported by ObjectFile.
    template <eng::StorableObject T>
    static std::optional<T> LoadData(const std::string& path) {
        if (!eng::ObjectFile::Exists(path)) {
            eng::Log::Error("Save file not found in" + path);
            return std::nullopt;
        }
        return eng::ObjectFile::Load<T>(path);
    }
};

}  // namespace sb
