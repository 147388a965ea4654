// Emscripten 3.1.6's C++ library predates std::bit_cast; the compiler's own
// builtin stands in for it. Put before every file of the web build.
#pragma once
#ifdef __cplusplus
#include <bit>
#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
#endif
