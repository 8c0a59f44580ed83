/*
 * Turns JSON text into checked values. A failed check ends in Note, which either throws the
 * message at once or appends it to the caller's list; Fail then throws Stop, so the code after a
 * failed check does not run in either mode. The readers of keyed values go through Find, and Join
 * and At extend the `where` path that names the element in the message.
 */
#include "game/core/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sb {

namespace {

std::string ParseErrorText(const nlohmann::json::parse_error& e, const std::string& text) {
    // Line and column from the byte offset; the reason without the library's prefix.
    size_t byte = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string what = e.what();
    size_t at = what.find("column");
    size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos) {
        what = what.substr(colon + 2);
    } else if (size_t q = what.find("] "); q != std::string::npos) {
        what = what.substr(q + 2);
    }
    return "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           what;
}

}  // namespace

void JsonReader::Note(const std::string& where, const std::string& what) const {
    std::string message = source_ + ": " + (where.empty() ? "" : where + ": ") + what;
    // Without a list the first problem leaves here as a runtime_error, so the Stop in Fail is
    // reached only when problems are collected.
    if (!problems_) throw std::runtime_error(message);
    problems_->push_back(std::move(message));
}

void JsonReader::Fail(const std::string& where, const std::string& what) const {
    Note(where, what);
    throw Stop{};
}

JsonReader::json JsonReader::Parse(const std::string& text, bool comments) const {
    try {
        // The `true` makes the parser throw on bad input, which the handlers below rely on;
        // parse_error comes first because it derives from json::exception.
        return json::parse(text, nullptr, true, comments);
    } catch (const json::parse_error& e) {
        Fail("", ParseErrorText(e, text));
    } catch (const json::exception& e) {
        // A number too large for a double; the library's message without its "[json.exception...] " tag.
        std::string what = e.what();
        if (size_t q = what.find("] "); q != std::string::npos) what = what.substr(q + 2);
        Fail("", "not valid JSON: " + what);
    }
}

std::string JsonReader::Join(const std::string& where, const char* key) {
    return where.empty() ? key : where + "." + key;
}

std::string JsonReader::At(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

std::string JsonReader::Num(double v) {
    std::ostringstream s;
    // Default stream formatting keeps six significant digits and no trailing zeros, where
    // std::to_string would turn 0.5 into 0.500000.
    s << v;
    return s.str();
}

void JsonReader::OnlyKeys(const json& obj, const std::string& where,
                          std::initializer_list<const char*> keys) const {
    if (!obj.is_object()) Fail(where, "must be an object, not " + obj.dump());
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
        // Note instead of Fail, so with a list one pass reports each unknown key and the object
        // can still be read.
        if (!known) Note(where, "unknown key \"" + it.key() + "\"");
    }
}

const JsonReader::json* JsonReader::Find(const json& obj, const char* key) const {
    // On a value that is not an object, find gives end, so the key counts as absent. The returned
    // pointer refers into obj and is valid only while obj is unchanged.
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const JsonReader::json& JsonReader::Need(const json& obj, const std::string& where, const char* key) const {
    const json* v = Find(obj, key);
    if (!v) Fail(Join(where, key), "is missing");
    return *v;
}

double JsonReader::Number(const json& v, const std::string& where, double lo, double hi) const {
    if (!v.is_number()) Fail(where, "must be a number, not " + v.dump());
    double d = v.get<double>();
    // The range test alone would not do: NaN compares false with both bounds, and infinity lies
    // within the bounds MaybeNumber passes.
    if (!std::isfinite(d)) Fail(where, "must be a finite number");
    if (d < lo || d > hi) Fail(where, Num(d) + " is outside " + Num(lo) + ".." + Num(hi));
    return d;
}

std::optional<double> JsonReader::MaybeNumber(const json& obj, const std::string& where,
                                              const char* key) const {
    const json* v = Find(obj, key);
    if (!v) return std::nullopt;
    return Number(*v, Join(where, key), -HUGE_VAL, HUGE_VAL);
}

double JsonReader::NumberOr(const json& obj, const std::string& where, const char* key, double def, double lo,
                            double hi) const {
    const json* v = Find(obj, key);
    // Only an absent key gives `def`, which is not range-checked; a key present with null goes to
    // Number and fails.
    return v ? Number(*v, Join(where, key), lo, hi) : def;
}

int JsonReader::Integer(const json& v, const std::string& where, int lo, int hi) const {
    // The stored type counts, not the value: 3.0 is held as a float and refused.
    if (!v.is_number_integer()) Fail(where, "must be a whole number, not " + v.dump());
    long long i = v.get<long long>();
    if (i < lo || i > hi)
        Fail(where, std::to_string(i) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(i);
}

std::vector<float> JsonReader::Numbers(const json& v, const std::string& where, size_t n, double lo,
                                       double hi) const {
    if (!v.is_array() || v.size() != n)
        Fail(where, "must be a list of " + std::to_string(n) + " numbers, not " + v.dump());
    std::vector<float> out;
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<float>(Number(v[i], At(where, i), lo, hi)));
    return out;
}

std::optional<std::string> JsonReader::Text(const json& obj, const std::string& where,
                                            const char* key) const {
    const json* v = Find(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) Fail(Join(where, key), "must be a string, not " + v->dump());
    auto s = v->get<std::string>();
    if (s.empty()) Fail(Join(where, key), "must not be empty");
    return s;
}

}  // namespace sb
