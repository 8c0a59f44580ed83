#pragma once
// Compat: the few C++20 library pieces whose spelling differs between the desktop toolchain and the
// browser's (Emscripten's libc++ has coroutines only as <experimental/coroutine> and no std::bit_cast).
// Code that builds on both says eng::coro::…, eng::BitCast and eng::ToChars instead.
#include <charconv>
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif

namespace eng {

// The bits of `from` read as a To (both trivially copyable, of one size).
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// std::to_chars of a double (the shortest text that reads back as the same value, in `format`); that
// libc++ has only the integer forms.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value);

}  // namespace eng
