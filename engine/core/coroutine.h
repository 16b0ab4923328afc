#pragma once
// C++20 coroutines' library part. The browser build's standard library (emscripten's libc++)
// still has it only as <experimental/coroutine>; its compiler takes either, so the names the
// engine uses are brought into std there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
