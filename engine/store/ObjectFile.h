#pragma once
// ObjectFile: saves one typed value to a binary file and loads it back; Load's result is the caller's.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/BinaryReader.h"
#include "engine/store/BinaryWriter.h"

namespace eng {

// A type opts in with a tag naming it in files, a Write of its fields and a Read that rebuilds it.
template <class T>
concept StorableObject = requires(const T& value, BinaryWriter& w, BinaryReader& r) {
    { T::kTypeTag } -> std::convertible_to<const char*>;
    value.Write(w);
    { T::Read(r) } -> std::same_as<std::optional<T>>;
};

// File layout: magic "EOBJ", u32 format version, the type tag (string), u32 payload size, u32 CRC-32 of
// the payload, then the payload written by T::Write. Save replaces the file atomically (temporary file,
// flushed to disk, then renamed over the old one). Load returns nullopt for a missing file without a word
// (the caller reports it as it likes) and, with a warning naming the file, for a truncated or damaged
// file, another type's file, or a payload T::Read does not consume exactly.
class ObjectFile {
public:
    static constexpr uint32_t kFormatVersion = 1;

    template <StorableObject T>
    static bool Save(const T& value, const std::string& path) {
        BinaryWriter w;
        value.Write(w);
        return SaveBytes(T::kTypeTag, w.Bytes(), path);
    }

    template <StorableObject T>
    static std::optional<T> Load(const std::string& path) {
        std::vector<uint8_t> payload;
        if (!LoadPayload(T::kTypeTag, path, &payload)) return std::nullopt;
        BinaryReader r(payload);
        std::optional<T> value = T::Read(r);
        if (!value || r.Failed() || !r.AtEnd()) {
            ReportBadPayload(T::kTypeTag, path, r);
            return std::nullopt;
        }
        return value;
    }

    // True when a regular file exists at path (whatever it holds).
    static bool Exists(const std::string& path);

private:
    static bool SaveBytes(const std::string& tag, const std::vector<uint8_t>& payload,
                          const std::string& path);
    static bool LoadPayload(const std::string& tag, const std::string& path, std::vector<uint8_t>* payload);
    static void ReportBadPayload(const std::string& tag, const std::string& path, const BinaryReader& r);
};

}  // namespace eng
