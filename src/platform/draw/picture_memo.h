// What a drawing back end works out once for each picture, kept by image id,
// with the last few pictures' answers at hand without a hash lookup: a frame
// draws the same dozen pictures thousands of times.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/image.h"

namespace platform {

template <class Facts>
class PictureMemo {
 public:
  // The facts of `image`: make(image) on first sight, kept from then on.
  template <class Make>
  const Facts& get(const Image& image, Make make) {
    const Recent& recent = recent_[image.id() % kRecent];
    if (recent.id == image.id()) return *recent.facts;
    return remember(image, make);
  }
  // Forgets every picture's facts.
  void clear() {
    byId_.clear();
    recent_ = {};
  }

 private:
  struct Recent {
    uint64_t id = ~uint64_t{0};
    const Facts* facts = nullptr;
  };
  static constexpr std::size_t kRecent = 16;

  // Kept out of get(), so that the hit, nearly every draw, stays small.
  template <class Make>
  [[gnu::noinline]] const Facts& remember(const Image& image, Make make) {
    auto found = byId_.find(image.id());
    if (found == byId_.end()) found = byId_.emplace(image.id(), make(image)).first;
    recent_[image.id() % kRecent] = {image.id(), &found->second};  // a map's entries stay put
    return found->second;
  }

  std::unordered_map<uint64_t, Facts> byId_;
  std::array<Recent, kRecent> recent_{};
};

}  // namespace platform
