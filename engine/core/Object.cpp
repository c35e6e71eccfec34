/*
 * Gives each live object an id, a slot index with a generation, and tells later whether that id
 * still names it. Object registers itself in its constructor and unregisters in its destructor.
 * Freed slots are reused, and the generation is what tells a slot's tenants apart.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

// Never destroyed: services kept in statics may outlive it at exit and still check their handles.
Registry& Reg() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
  auto& r = Reg();
  uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  r.slots[index].object = object;
  ++r.live;
  return {index, r.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& r = Reg();
  // A second call for the same id does nothing.
  if (!Alive(id)) return;
  auto& slot = r.slots[id.index];
  slot.object = nullptr;
  // Outdates ids already handed out: after {3, 1} is unregistered, the next object in slot 3 gets
  // {3, 2}.
  ++slot.generation;
  r.freeList.push_back(id.index);
  --r.live;
}

bool ObjectRegistry::Alive(ObjectId id) {
  auto& r = Reg();
  return id.index < r.slots.size() && r.slots[id.index].generation == id.generation &&
         r.slots[id.index].object != nullptr;
}

Object* ObjectRegistry::Get(ObjectId id) { return Alive(id) ? Reg().slots[id.index].object : nullptr; }

size_t ObjectRegistry::LiveCount() { return Reg().live; }

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

}  // namespace engine
