#pragma once
// JsonKeys: finds keys written twice in one JSON object. The game's reader keeps the last of them without a
// word, so a copied line silently wins over the one the author edited; the lint names each such key.
#include <string>
#include <vector>

namespace sb {

class JsonKeys {
public:
    // One line per duplicated key, "file: path: key \"k\" appears twice" (path as "sections[2]"; "" at the
    // top). Comments are allowed as the game allows them; text that is not JSON gives nothing here (the
    // file's own reader reports it).
    static std::vector<std::string> Duplicates(const std::string& text, const std::string& file);
};

}  // namespace sb
