#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace singleton_detail {

// The lookup shared by the game's and the SDK layer's singleton bases. `Layer` only keeps the two
// families apart as types; the statics are per T.
//
// Once any T is destroyed the type stays quit for the rest of the run, so a late callback during
// shutdown gets none instead of a fresh object. The flag is set in OnDestroy and again in the
// destructor: a derived OnDestroy that does not call this one, or a component that never woke,
// still quits the type.
template <typename T, typename Layer>
class SingletonBase : public engine::Component {
 public:
  static T* Instance() {
    RegisterReset();
    if (_isQuit) return nullptr;
    if (instance) return instance.Get();
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    instance = world->FindObjectOfType<T>();
    if (!instance) {
      engine::Node* node = engine::Node::Create(engine::TypeNameOf<T>());
      instance = node->template AddComponent<T>();
    }
    return instance.Get();
  }

  static bool Exists() { return static_cast<bool>(instance); }

  // The next Instance() searches the scene again.
  static void Reset() { instance.Reset(); }

  void OnDestroy() override { _isQuit = true; }

 protected:
  SingletonBase() { RegisterReset(); }
  ~SingletonBase() override { _isQuit = true; }

 private:
  // An in-process harness restarts the game; the type must be found again, not stay quit.
  static void RegisterReset() {
    static const bool registered = [] {
      engine::StaticState::OnReset([] {
        instance.Reset();
        _isQuit = false;
      });
      return true;
    }();
    (void)registered;
  }

  static inline engine::Ref<T> instance;
  static inline bool _isQuit = false;
};

}  // namespace singleton_detail
