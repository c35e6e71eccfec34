#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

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

// Owns the scene roots and runs a frame in the order the game relies on: input, Start and Update,
// timed routines, tweens, skeletons and particles, LateUpdate, end-of-frame routines, deferred
// destroys.
class World {
 public:
  World();
  ~World();
  static World* Current() { return current_; }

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

  static inline World* current_ = nullptr;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<SceneEntry> scenes_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::pair<FramePhase, std::function<void()>>> systems_;
  int activeScene_ = -1;
  int sceneSerial_ = 1;
  mutable size_t lastComponentCount_ = 0;  // roots of the active scene carry this; 0 is kept across loads
};

// Shorthands matching the engine calls the game makes.
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Node* node);

}  // namespace engine
