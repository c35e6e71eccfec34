/*
 * Pairs a raw pointer with its object's id and asks ObjectRegistry about that id on each access,
 * so the check itself never reads the object's memory.
 */
#pragma once
#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"

namespace engine {

// A weak, generation-checked handle: reads as none once its object is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) id_ = static_cast<const Object*>(object)->Id();
  }
  // Goes through Get(), so converting a handle to a destroyed object gives an empty one.
  template <typename U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return ptr_ && ObjectRegistry::Alive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }
  ObjectId Id() const { return id_; }

  // Compares what is alive now: two handles to different destroyed objects are equal.
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
