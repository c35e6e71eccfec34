#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// What LoadSceneAsync hands back. The scene is loaded one frame later and reports done; while
// activation is held it waits, and allowing activation swaps the scenes at once.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  bool allowSceneActivation() const { return allow_; }
  void setAllowSceneActivation(bool allow);
  bool Activated() const { return activated_; }

 private:
  friend class World;
  int sceneIndex_ = 0;
  long frameStarted_ = 0;
  bool done_ = false, allow_ = true, activated_ = false;
  float progress_ = 0;
  class World* world_ = nullptr;
};

// Frame phases where engine modules hook their per-frame work.
enum class FramePhase { Input, Tweens, Animation, Late, BeforeDraw };

// An engine module that keeps per-world state (the tweens, for one). The world makes it on first
// use, tells it of every node and component it destroys, and destroys it after its nodes.
class WorldModule {
 public:
  virtual ~WorldModule() = default;
  // `object` is going: its OnDestroy has run, its destructors have not, Refs to it read as none.
  virtual void OnDestroyed(const Object& object) = 0;
};

// Owns the scene roots and runs a frame in the order the game relies on: input, Start and Update,
// timed routines, tweens, skeletons and particles, LateUpdate, end-of-frame routines, deferred
// destroys.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // The world last made or stepped: where new roots go and what Time reads.
  static World* Current() { return current_; }

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }

  // This world's module of type T (constructed from the world on first use).
  template <typename T>
  T& Module();
  // The module if it was made, or null.
  template <typename T>
  T* FindModule() const;

  // Scenes are built by code registered under a build index.
  void RegisterScene(int index, std::string name, std::function<void()> build);
  // Builds a scene at once, replacing every root not kept across loads.
  void LoadScene(int index);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
  int ActiveScene() const { return activeScene_; }
  const std::string& ActiveSceneName() const;
  void DontDestroyOnLoad(Node* node);

  // One frame of `seconds` of unscaled time.
  void Step(double seconds);
  void AddSystem(FramePhase phase, std::function<void()> step);
  void RunPhase(FramePhase phase);

  // Destruction: at the end of this frame, after `delay` seconds of game time, or at once.
  void Destroy(Object* object, float delay = 0);
  void DestroyImmediate(Object* object);

  void BroadcastFocus(bool hasFocus);
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  // Destroys every root, running OnDisable and OnDestroy.
  void Clear();

  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  Node* FindNode(std::string_view path) const;  // "Root/Child/Grandchild"

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_) {
      if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& root : roots_) {
      auto part = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

 private:
  friend class Node;
  friend class AsyncOperation;
  struct PendingDestroy {
    ObjectId id;
    Object* object;
    double at;
  };
  struct SceneEntry {
    int index;
    std::string name;
    std::function<void()> build;
  };
  void AddRoot(std::unique_ptr<Node> node);
  std::unique_ptr<Node> TakeRoot(Node* node);
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* component);
  void ActivateScene(AsyncOperation& op);
  void StepAsyncLoads();
  void RunDestroys();
  std::vector<Ref<Component>> CollectComponents() const;
  // Node and component destruction report here before any destructor runs.
  void NotifyDestroyed(const Object& object);
  template <typename T>
  static size_t ModuleKey() {
    static const size_t key = nextModuleKey_++;
    return key;
  }

  static inline World* current_ = nullptr;
  static inline size_t nextModuleKey_ = 0;
  Clock clock_;
  RoutineScheduler routines_{clock_};
  std::vector<std::unique_ptr<WorldModule>> modules_;  // in the order they were made
  std::vector<WorldModule*> modulesByKey_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<SceneEntry> scenes_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::pair<FramePhase, std::function<void()>>> systems_;
  int activeScene_ = -1;
  int sceneSerial_ = 1;
  mutable size_t lastComponentCount_ = 0;  // roots of the active scene carry this; 0 is kept across loads
};

template <typename T>
T& World::Module() {
  static_assert(std::is_base_of_v<WorldModule, T>);
  if (T* found = FindModule<T>()) return *found;
  size_t key = ModuleKey<T>();
  auto made = std::make_unique<T>(*this);
  T* raw = made.get();
  modules_.push_back(std::move(made));
  if (modulesByKey_.size() <= key) modulesByKey_.resize(key + 1, nullptr);
  modulesByKey_[key] = raw;
  return *raw;
}

template <typename T>
T* World::FindModule() const {
  size_t key = ModuleKey<T>();
  return key < modulesByKey_.size() ? static_cast<T*>(modulesByKey_[key]) : nullptr;
}

// Shorthands matching the engine calls the game makes.
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Node* node);

}  // namespace engine
