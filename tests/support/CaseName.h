#pragma once
// Readable names for parameterised test cases, so a case names its inputs instead of its raw bytes. A case
// struct gets a PrintTo that joins its fields with CaseName; its suite's INSTANTIATE_TEST_SUITE_P takes
// ParamName(), which makes that text a valid test name (letters, digits and '_' only).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace testing_support {

namespace case_name_detail {

inline void Put(std::ostringstream& out, const std::string& s) { out << s; }
inline void Put(std::ostringstream& out, const char* s) { out << s; }
inline void Put(std::ostringstream& out, bool b) { out << (b ? "yes" : "no"); }
template <class T>
auto Put(std::ostringstream& out, const T& v) -> decltype(out << v, void()) {
    out << v;
}
// Containers: their elements joined by 'x' ("none" when empty).
template <class C>
auto Put(std::ostringstream& out, const C& c) -> decltype(c.begin(), c.end(), void()) {
    if (c.begin() == c.end()) out << "none";
    bool first = true;
    for (const auto& e : c) {
        if (!first) out << 'x';
        first = false;
        Put(out, e);
    }
}

inline std::string Clean(const std::string& raw) {
    std::string name;
    for (char ch : raw) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')
            name += ch;
        else if (ch == '-')
            name += "minus";
        else if (ch == '.')
            name += 'p';
        // other characters (spaces, quotes) are dropped
    }
    return name.empty() ? "case" : name;
}

}  // namespace case_name_detail

template <class... Fields>
std::string CaseName(const Fields&... fields) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : "_"), case_name_detail::Put(out, fields), first = false), ...);
    return case_name_detail::Clean(out.str());
}

// The name generator of a suite whose cases have a PrintTo.
struct ParamName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return case_name_detail::Clean(testing::PrintToString(info.param));
    }
};

}  // namespace testing_support
