#include "tools/lint/JsonKeys.h"

#include <nlohmann/json.hpp>
#include <set>

namespace sb {

namespace {

using nlohmann::json;

// Walks the document with the parser's events, keeping per open object the keys seen and per open array
// the index reached, so that each duplicate is named by its place.
class DuplicateFinder : public nlohmann::json_sax<json> {
public:
    explicit DuplicateFinder(std::string file) : file_(std::move(file)) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        Open();
        frames_.push_back({true, {}, "", -1});
        return true;
    }
    bool key(string_t& k) override {
        Frame& f = frames_.back();
        if (!f.keys.insert(k).second)
            lines_.push_back(file_ + ": " + (Path().empty() ? "" : Path() + ": ") + "key \"" + k +
                             "\" appears twice (the reader keeps the last)");
        f.key = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        Open();
        frames_.push_back({false, {}, "", -1});
        return true;
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        lines_.clear();  // not JSON: the file's reader says so
        return false;
    }

    std::vector<std::string> lines_;

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;  // object: the member being read
        int index;        // array: the element being read
    };
    // A value (or a nested container) starts: an array moves on to its next element.
    void Open() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    bool Value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }
    // Where the next key or element lives: the chain of members and indices of the open containers.
    std::string Path() const {
        std::string p;
        for (size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.object) {
                p += (p.empty() ? "" : ".") + f.key;
            } else {
                p += "[" + std::to_string(f.index) + "]";
            }
        }
        return p;
    }

    std::string file_;
    std::vector<Frame> frames_;
};

}  // namespace

std::vector<std::string> JsonKeys::Duplicates(const std::string& text, const std::string& file) {
    DuplicateFinder finder(file);
    json::sax_parse(text, &finder, json::input_format_t::json, true, /*ignore_comments=*/true);
    return finder.lines_;
}

}  // namespace sb
