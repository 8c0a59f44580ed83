#pragma once
// FuzzRecord: a small stored type with every kind of field the binary object files hold (numbers, a bool,
// strings, vectors, nested records and a value its Read must reject), so the object file loader can be fed
// arbitrary bytes through the same Load the game's save files use.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/BinaryReader.h"
#include "engine/store/BinaryWriter.h"

namespace fuzz_support {

struct FuzzRecord {
    static constexpr const char* kTypeTag = "fuzz.Record";
    static constexpr uint32_t kMaxName = 64;
    static constexpr uint8_t kKinds = 4;

    struct Part {
        std::string label;
        uint8_t kind = 0;  // 0..kKinds-1; anything else is a damaged record
        float weight = 0;
    };

    int32_t level = 0;
    float best = 0;
    bool sound = false;
    std::string name;  // at most kMaxName bytes
    std::vector<int32_t> upgrades;
    std::vector<float> times;
    std::vector<std::string> tags;
    std::vector<Part> parts;

    void Write(eng::BinaryWriter& w) const {
        w.WriteI32(level);
        w.WriteF32(best);
        w.WriteBool(sound);
        w.WriteString(name);
        w.WriteI32Vector(upgrades);
        w.WriteF32Vector(times);
        w.WriteStringVector(tags);
        w.WriteVector(parts, [](eng::BinaryWriter& out, const Part& p) {
            out.WriteString(p.label);
            out.WriteU8(p.kind);
            out.WriteF32(p.weight);
        });
    }

    static std::optional<FuzzRecord> Read(eng::BinaryReader& r) {
        FuzzRecord rec;
        rec.level = r.ReadI32();
        rec.best = r.ReadF32();
        rec.sound = r.ReadBool();
        rec.name = r.ReadString(kMaxName);
        rec.upgrades = r.ReadI32Vector();
        rec.times = r.ReadF32Vector();
        rec.tags = r.ReadStringVector();
        rec.parts = r.ReadVector<Part>([](eng::BinaryReader& in) {
            Part p;
            p.label = in.ReadString();
            p.kind = in.ReadU8();
            p.weight = in.ReadF32();
            if (p.kind >= kKinds) in.Fail();
            return p;
        });
        if (r.Failed()) return std::nullopt;
        return rec;
    }
};

}  // namespace fuzz_support
