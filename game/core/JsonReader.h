#pragma once
// JsonReader: what every loader of the game's JSON files reads them with, so that each problem is told
// the same way: "<file>: <element>: <what is wrong>" (e.g. "Level/Level 3.json: sections[2].length: 0 is
// outside 5..3000"). Either the first problem throws a std::runtime_error with that message, or, given a
// list, problems are noted in reading order: Note lets the reading go on, Fail also stops the element it
// is in by throwing JsonReader::Stop, so that one pass can find every problem of a file.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sb {

class JsonReader {
public:
    using json = nlohmann::json;

    // Thrown by Fail once the problem is noted in the list: the element being read cannot go on.
    struct Stop {};

    explicit JsonReader(std::string source) : source_(std::move(source)) {}
    JsonReader(std::string source, std::vector<std::string>& problems)
        : source_(std::move(source)), problems_(&problems) {}

    const std::string& source() const { return source_; }

    void Note(const std::string& where, const std::string& what) const;
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

    // The document, or Fail with "not valid JSON at line L, column C: <reason>" (or "not valid JSON:
    // <reason>" for a number too large for a double). `comments` lets // and /* */ comments through.
    json Parse(const std::string& text, bool comments = true) const;

    // Names of elements: "a.b", "a[3]", and numbers as a reader writes them (0.5, 3000).
    static std::string Join(const std::string& where, const char* key);
    static std::string At(const std::string& where, size_t i);
    static std::string Num(double v);

    // Notes every key of the object that is not one of `keys`; Fail when it is not an object at all.
    void OnlyKeys(const json& obj, const std::string& where, std::initializer_list<const char*> keys) const;
    const json* Find(const json& obj, const char* key) const;
    const json& Need(const json& obj, const std::string& where, const char* key) const;  // "is missing"

    // A finite number in lo..hi.
    double Number(const json& v, const std::string& where, double lo, double hi) const;
    // The number under `key`, if it is there; finite, any value.
    std::optional<double> MaybeNumber(const json& obj, const std::string& where, const char* key) const;
    // The number under `key` in lo..hi, or `def` when the key is absent.
    double NumberOr(const json& obj, const std::string& where, const char* key, double def, double lo,
                    double hi) const;
    int Integer(const json& v, const std::string& where, int lo, int hi) const;
    // A list of exactly n numbers in lo..hi.
    std::vector<float> Numbers(const json& v, const std::string& where, size_t n, double lo, double hi) const;
    // The non-empty string under `key`, if it is there.
    std::optional<std::string> Text(const json& obj, const std::string& where, const char* key) const;

private:
    std::string source_;
    std::vector<std::string>* problems_ = nullptr;
};

}  // namespace sb
