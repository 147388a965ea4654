// TdoRef: one hold on a world object. The list, a bee's followTDO,
// currentFlower and playerCloud each hold the objects they name, and an
// object goes away with its last hold. The count of holds lives in the
// object itself and is a plain integer: the world runs on one thread, and a
// big meadow is walked every frame, so neither a separate count block nor
// atomic steps are worth their cost. Copying a hold counts one more; moving
// one hands it over without touching the object.
#pragma once
#include <cstddef>
#include <utility>

struct TDO;

class TdoRef {
 public:
  TdoRef() = default;
  TdoRef(std::nullptr_t) {}  // NOLINT: none converts, as for any shared reference
  // A new hold on `object` (which is then held by this and whatever held it before).
  explicit TdoRef(TDO* object) : object_(object) { hold(); }
  TdoRef(const TdoRef& other) : object_(other.object_) { hold(); }
  TdoRef(TdoRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~TdoRef() { release(); }

  // The new object is held before the old one is let go, so that letting go
  // (which may end the old object, and its own holds) never ends the new one.
  TdoRef& operator=(const TdoRef& other) {
    TdoRef(other).swap(*this);
    return *this;
  }
  TdoRef& operator=(TdoRef&& other) noexcept {
    TdoRef(std::move(other)).swap(*this);
    return *this;
  }
  void reset() { TdoRef().swap(*this); }
  void swap(TdoRef& other) noexcept { std::swap(object_, other.object_); }

  TDO* get() const { return object_; }
  TDO& operator*() const { return *object_; }
  TDO* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Holds on the object, this one included; 0 for none.
  long use_count() const;

  friend bool operator==(const TdoRef& a, const TdoRef& b) { return a.object_ == b.object_; }
  friend bool operator==(const TdoRef& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  inline void hold() const;
  inline void release();

  TDO* object_ = nullptr;
};
