#pragma once
// The coroutine names the engine uses, from <coroutine> where the standard library has it. The
// web toolchain's library only has the pre-standard header; its types are the same shape, so
// they are brought under the standard names and no other file has to know.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
