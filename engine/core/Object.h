#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Slot index plus generation: a destroyed object's id never matches a later object in its slot.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object;

// Every node and component is listed here while it lives; weak handles check their id against it.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static bool Alive(ObjectId id);
  static Object* Get(ObjectId id);
  static size_t LiveCount();
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
