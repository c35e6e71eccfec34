#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

class World;
class Renderer;
class PreferenceStore;
class DrawList;
class Overlay;
class FramePresenter;
struct ImageData;

struct AppConfig {
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  int width = 450, height = 800;
  bool fullscreen = false;
  bool headless = false;   // offscreen video, no audio device, fixed step as fast as possible
  bool fixedStep = false;  // fixed 1/60 s steps (headless and tests)
  bool drawEveryFrame = true;
  double seconds = -1;
  long frames = -1;
  std::filesystem::path screenshot;
  bool seeded = false;
  uint64_t seed = 0;
  std::filesystem::path servicesFile;
  std::string title = "Pomelle";  // the window's title
  bool driven = false;            // a driver plays the game: nothing may act for want of a player
  // Pictures (resource names) of the first screen, decoded on a worker while the window opens.
  std::vector<std::string> firstPictures;
};

// The loop: SDL window and renderer, the data folder and preference store, the world, and one
// frame at a time of events, game frames, overlays and drawing.
class Application {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;

  Application();
  ~Application();
  static Application* Current() { return current_; }
  // Where a key press from the device goes: F11 switches full screen here; under a visible
  // overlay (an ad, a consent form) nothing reaches the game; else the game's input has it.
  static void RouteKey(const KeyPress& key);

  // False (with a logged reason) when the window, renderer or data folder cannot be set up.
  bool Init(const AppConfig& config);
  // Runs until quit, the frame or second budget, or termination. Returns the exit code.
  int Run();
  // One loop step of `seconds` (a fixed step in tests).
  void Frame(double seconds);
  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }
  void Shutdown();

  // Window events as the game sees them (also for tests).
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  bool Focused() const { return focused_; }

  // Gives the window a new size, as a window manager or a phone's split screen does; the screen
  // size follows at once.
  void ResizeWindow(int width, int height);

  // Draws the canvases alone (no overlays) into an off-screen target of width x height pixels, as
  // if the screen had that size, and reads it back; the layout of the real screen is restored.
  bool RenderCanvases(int width, int height, ImageData& out);
  // Draws the current frame into an off-screen target and writes it as PNG.
  bool WriteScreenshot(const std::filesystem::path& file);
  // Draws the current frame to the window, unless it is the frame already there: then nothing
  // is drawn, presented or waited for. A window exposed or resized is drawn again.
  void Draw();
  // The next Draw presents whatever the frame holds (what measuring a drawn frame needs).
  void ForceRedraw();
  // Frames Draw presented and skipped as unchanged.
  long FramesPresented() const;
  long FramesSkipped() const;

  // A pointer event in screen pixels, origin bottom left, as the window delivers it: the overlays
  // on top first, the game otherwise. A press belongs wholly to whoever got its start, and one
  // that started before an overlay was on screen is never that overlay's.
  enum class PointerPhase { Down, Move, Up };
  void Pointer(PointerPhase phase, Vec2 screen);

  World& world() { return *world_; }
  Renderer& renderer() { return *renderer_; }
  PreferenceStore& prefs() { return *prefs_; }
  const AppConfig& config() const { return config_; }
  const std::filesystem::path& DataFolder() const { return config_.dataDir; }
  long FramesRun() const { return loopSteps_; }

  // Game code that must run once the world exists (scene registration, the first scene).
  std::function<void(Application&)> onStart;
  // Runs at the start of every loop step, game frame or not (a driver that plays the game).
  std::function<void(Application&, double seconds)> onFrame;
  // Quits after this step; Run then returns `code`.
  void Quit(int code) {
    exitCode_ = code;
    quit_ = true;
  }

 private:
  void PollEvents();
  void BuildFrame(DrawList& list, Vec2 screen);
  void UpdateScreenSize();
  void CountPresentedOverlays();

  enum class PressOwner { None, Game, Overlay, Nobody };
  struct Press {
    PressOwner owner = PressOwner::None;
    Overlay* overlay = nullptr;
  };
  Press press_;
  std::map<Overlay*, int> presented_;  // visible overlays: frame ends they have been shown at
  int exitCode_ = 0;

  static inline Application* current_ = nullptr;
  AppConfig config_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<DrawList> drawList_;  // screenshots and off-screen renders
  std::unique_ptr<FramePresenter> presenter_;
  std::chrono::steady_clock::time_point initStart_;  // for the log line of the first frame shown
  bool sdlUp_ = false;
  bool quit_ = false, paused_ = false, focused_ = true;
  long loopSteps_ = 0;
  double secondsRun_ = 0;
};

}  // namespace engine
