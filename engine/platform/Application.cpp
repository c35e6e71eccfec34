/*
 * Starts the game on SDL, drives it frame by frame and takes it down again. Init sets up storage,
 * window, renderer, preferences and world, and Run then calls Frame until a quit request or a
 * limit ends the loop. A frame polls events, updates the overlays, steps the world unless
 * something holds it, and draws. Input is shared out on the way in: Pointer and RouteKey decide
 * whether an overlay or the game's Input gets it. Shutdown releases things in the order they
 * depend on each other, and the destructor calls it too, so what a failed Init left behind is
 * released as well.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Signals.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Application::Application() : drawList_(std::make_unique<DrawList>()), presenter_(std::make_unique<FramePresenter>()) {
  current_ = this;
}

Application::~Application() {
  Shutdown();
  if (current_ == this) current_ = nullptr;
}

bool Application::Init(const AppConfig& config) {
  initStart_ = std::chrono::steady_clock::now();
  config_ = config;
  if (config_.headless) {
    // Each step then counts as kFixedStep seconds and Run does no pacing, so a headless run does
    // not depend on the machine's speed.
    config_.fixedStep = true;
    config_.drawEveryFrame = false;
    // Left unset, SDL guesses a driver; a headless run must never open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (config_.dataDir.empty()) config_.dataDir = DataPaths::DefaultFolder();
  if (!DataPaths::EnsureFolder(config_.dataDir)) {
    Log::Error("cannot use the data folder ", config_.dataDir.string());
    return false;
  }
  Log::OpenFile(config_.dataDir / "Logs" / "pomelle.log");
  AtomicFile::RemoveStaleTemps(config_.dataDir);
  Log::Info("data folder: ", config_.dataDir.string());

  if (!config_.assetsDir.empty()) Resources::SetRoot(config_.assetsDir / "Resources");
  Signals::InstallTerminationHandler();
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // the first touch arrives as the mouse: single touch
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error("SDL_Init failed: ", SDL_GetError());
    return false;
  }
  // Tells Shutdown that SDL_Quit is due, whichever later step of Init may fail.
  sdlUp_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.headless) flags |= SDL_WINDOW_HIDDEN;
  if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SdlRenderer::PrepareWindow();
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                             config_.height, flags);
  if (!window_) {
    Log::Error("cannot open a window: ", SDL_GetError());
    return false;
  }
  renderer_ = SdlRenderer::Create(window_, true);
  // No callback is installed yet at this point, so this only records the state; the window flags
  // have already applied it.
  Screen::SetFullScreen(config_.fullscreen);
  Screen::onFullScreenChanged = [window = window_](bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  };
  if (!renderer_) {
    Log::Error("no renderer available");
    return false;
  }
  // Decoded while the first screen is built. Not earlier: a second busy thread while the GL
  // driver loads slowed that load by more than the decoding saved.
  if (config_.drawEveryFrame) {  // headless draws only at the end
    std::vector<std::filesystem::path> first;
    for (const std::string& name : config_.firstPictures)
      if (auto file = Resources::SpriteFile(name); !file.empty()) first.push_back(std::move(file));
    ImagePrefetch::Start(std::move(first));
  }
  UpdateScreenSize();
  Screen::SetDpi(Platform::ScreenDpi());

  // Loaded and installed before onStart, so game code reads stored values from its first line.
  prefs_ = std::make_unique<PreferenceStore>(config_.dataDir / "prefs.json");
  prefs_->Load();
  PlayerPrefs::Use(prefs_.get());

  if (config_.seeded)
    Random::Seed(config_.seed);
  else
    Random::Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  Input::Reset();
  EventSystem::Reset();
  world_ = std::make_unique<World>();
  // Runs inside World::Step ahead of Start and Update, so the frame's components see the results
  // of its input.
  world_->AddSystem(FramePhase::Input, [] { EventSystem::Process(); });
  // Text input opens the input method; it stays off while no field is being edited.
  SDL_StopTextInput();
  Input::onTextInputChanged = [](bool active, Rect rect) {
    if (!active) {
      SDL_StopTextInput();
      return;
    }
    // Flips to SDL's top-left origin: on a screen 800 high, a field at y 100 and 40 high gets its
    // top at 800 - 100 - 40 = 660.
    SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(Screen::height() - rect.y - rect.height),
               static_cast<int>(rect.width), static_cast<int>(rect.height)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
  };
  // Headless runs leave these hooks unset, so the machine's own clipboard is not touched.
  if (!config_.headless) {
    Input::getClipboard = [] {
      char* t = SDL_GetClipboardText();
      std::string s = t ? t : "";
      SDL_free(t);
      return s;
    };
    Input::setClipboard = [](const std::string& s) { SDL_SetClipboardText(s.c_str()); };
  }
  if (onStart) onStart(*this);
  return true;
}

void Application::ResizeWindow(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (window_) SDL_SetWindowSize(window_, width, height);
  config_.width = width;
  config_.height = height;
  UpdateScreenSize();
}

void Application::UpdateScreenSize() {
  Vec2 size =
      renderer_ ? renderer_->OutputSize() : Vec2{static_cast<float>(config_.width), static_cast<float>(config_.height)};
  if (size.x > 0 && size.y > 0) Screen::Set(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Application::SetFocus(bool hasFocus) {
  if (focused_ == hasFocus) return;
  focused_ = hasFocus;
  // Saved on the way out, since a mobile system can end a background app without further notice.
  if (!hasFocus && prefs_) prefs_->Save();
  if (world_) world_->BroadcastFocus(hasFocus);
}

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (paused && prefs_) prefs_->Save();
  if (world_) world_->BroadcastPause(paused);
}

void Application::PollEvents() {
  SDL_Event e;
  int winW = 1, winH = 1;
  if (window_) SDL_GetWindowSize(window_, &winW, &winH);
  // Window coordinates to output pixels, origin bottom left.
  auto toScreen = [&](int x, int y) {
    // On a high-density display a 450 x 800 window may have a 900 x 1600 output: the click (100,
    // 100) scales to 200 across and 200 down, giving (200, 1400) from the bottom left. The max
    // guards against a zero window size.
    float sx = static_cast<float>(Screen::width()) / std::max(1, winW);
    float sy = static_cast<float>(Screen::height()) / std::max(1, winH);
    return Vec2{x * sx, Screen::height() - y * sy};
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(true);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            // The headless window is created hidden, and that must not pause the run.
            if (!config_.headless) SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            presenter_->ForceRedraw();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            presenter_->ForceRedraw();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // The window system lost what was shown: the same frame is drawn again.
            presenter_->ForceRedraw();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
        int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        Pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down
                : e.type == SDL_MOUSEBUTTONUP ? PointerPhase::Up
                                              : PointerPhase::Move,
                toScreen(x, y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        // SDL reports negated amounts for a flipped wheel; this turns them back.
        float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::Scroll({dir * e.wheel.x, dir * e.wheel.y});
        break;
      }
      case SDL_TEXTINPUT:
        Input::Type(e.text.text);
        Input::Compose("");
        break;
      case SDL_TEXTEDITING:
        Input::Compose(e.edit.text);
        break;
      case SDL_KEYDOWN: {
        static const std::pair<SDL_Keycode, Key> kKeys[] = {{SDLK_BACKSPACE, Key::Backspace},
                                                            {SDLK_DELETE, Key::Delete},
                                                            {SDLK_LEFT, Key::Left},
                                                            {SDLK_RIGHT, Key::Right},
                                                            {SDLK_UP, Key::Up},
                                                            {SDLK_DOWN, Key::Down},
                                                            {SDLK_HOME, Key::Home},
                                                            {SDLK_END, Key::End},
                                                            {SDLK_PAGEUP, Key::PageUp},
                                                            {SDLK_PAGEDOWN, Key::PageDown},
                                                            {SDLK_RETURN, Key::Return},
                                                            {SDLK_KP_ENTER, Key::Return},
                                                            {SDLK_ESCAPE, Key::Escape},
                                                            {SDLK_TAB, Key::Tab},
                                                            {SDLK_SPACE, Key::Space},
                                                            {SDLK_a, Key::A},
                                                            {SDLK_c, Key::C},
                                                            {SDLK_v, Key::V},
                                                            {SDLK_x, Key::X},
                                                            {SDLK_d, Key::D},
                                                            {SDLK_m, Key::M},
                                                            {SDLK_y, Key::Y},
                                                            {SDLK_z, Key::Z},
                                                            {SDLK_F11, Key::F11}};
        for (auto [code, key] : kKeys) {
          if (e.key.keysym.sym != code) continue;
          Uint16 mod = e.key.keysym.mod;
          // KMOD_GUI is the Command key on a Mac, so Command+C arrives as Ctrl+C does elsewhere.
          RouteKey({key, (mod & KMOD_SHIFT) != 0, (mod & (KMOD_CTRL | KMOD_GUI)) != 0});
          break;
        }
        break;
      }
      default:
        break;
    }
  }
}

void Application::Pointer(PointerPhase phase, Vec2 p) {
  // Overlays take y from the top, the game from the bottom: p.y 700 on a screen 800 high is 100 to
  // an overlay.
  const Vec2 yDown{p.x, Screen::height() - p.y};
  const bool down = phase == PointerPhase::Down, up = phase == PointerPhase::Up;
  auto toGame = [&] {
    if (down)
      Input::Press(p);
    else if (up)
      Input::Release(p);
    else
      Input::Move(p);
  };
  const auto& overlays = OverlayStack::All();
  if (down) {
    // The game is the default owner; the scan from the topmost overlay down may change that. The
    // owner is kept for the moves and the release that follow.
    press_ = {PressOwner::Game, nullptr};
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
      if (!(*it)->Visible()) continue;
      // Polled events may be older than the frame that first showed the overlay: a press is only
      // the overlay's once it has been on screen for a whole poll.
      auto shown = presented_.find(*it);
      // CountPresentedOverlays runs at the end of a frame. An overlay first shown in frame 5 has
      // count 1 during the poll of frame 6, which may still deliver older presses, and count 2 in
      // frame 7, when it may take them.
      if (shown == presented_.end() || shown->second < 2) {
        if ((*it)->SuspendsGame()) {
          // A new overlay that suspends the game swallows the whole press, so it does not fall
          // through to what it covers.
          press_ = {PressOwner::Nobody, nullptr};
          return;
        }
        continue;
      }
      if ((*it)->OnPointer(true, false, yDown)) {
        press_ = {PressOwner::Overlay, *it};
        return;
      }
    }
    toGame();
    return;
  }
  if (press_.owner != PressOwner::None) {
    // The rest of a press goes where its start went, whatever has opened since.
    const Press owner = press_;
    // Cleared after the copy was taken, because the release itself still has to reach the owner.
    if (up) press_ = {};
    // An overlay may have left the stack since the press, so its pointer is looked up before use;
    // a press owned by Nobody is dropped.
    if (owner.owner == PressOwner::Game)
      toGame();
    else if (owner.owner == PressOwner::Overlay &&
             std::find(overlays.begin(), overlays.end(), owner.overlay) != overlays.end())
      owner.overlay->OnPointer(false, up, yDown);
    return;
  }
  // With no press under way this is hovering: the topmost visible overlay that accepts it stops
  // the search.
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    if ((*it)->Visible() && (*it)->OnPointer(false, up, yDown)) return;
  }
  toGame();
}

void Application::CountPresentedOverlays() {
  const auto& overlays = OverlayStack::All();
  // Hidden or removed overlays lose their count and start again when reopened. Membership is
  // tested first, so the pointer of a removed overlay is not followed.
  for (auto it = presented_.begin(); it != presented_.end();) {
    const bool listed = std::find(overlays.begin(), overlays.end(), it->first) != overlays.end();
    it = listed && it->first->Visible() ? std::next(it) : presented_.erase(it);
  }
  for (Overlay* o : overlays) {
    if (o->Visible()) ++presented_[o];
  }
}

void Application::Frame(double seconds) {
  ++loopSteps_;
  if (onFrame) onFrame(*this, seconds);
  secondsRun_ += seconds;
  PollEvents();
  if (Signals::TerminationRequested()) {
    Log::Info("termination requested; saving and quitting");
    quit_ = true;
  }
  MainThread::Drain();
  // Iterates over a copy because an Update may open or close overlays and change the stack.
  for (Overlay* o : std::vector<Overlay*>(OverlayStack::All())) o->Update(seconds);
  // Checked after the overlays' updates, so one that closes there lets the game step in this same
  // frame. While held, the world clock stands still.
  if (!paused_ && !OverlayStack::GameSuspended()) {
    world_->Step(seconds);
  }
  Input::EndFrame();
  if (config_.drawEveryFrame && !paused_) Draw();
  prefs_->FlushIfDirty();  // after the frame is shown: the first would otherwise wait for a sync
  CountPresentedOverlays();
}

void Application::RouteKey(const KeyPress& key) {
  // Handled ahead of the overlay test, so F11 works with an overlay open; other keys then go no
  // further.
  if (key.key == Key::F11) return Screen::SetFullScreen(!Screen::fullScreen());
  if (OverlayStack::AnyVisible()) return;
  Input::PressKey(key.key, key.shift, key.ctrl);
}

void Application::BuildFrame(DrawList& list, Vec2 screen) {
  list.Clear();
  // An overlay that covers the screen hides the canvases and the overlays below it.
  const std::optional<size_t> cover = OverlayStack::TopCover();
  CanvasRenderer::Build(*world_, *renderer_, list, cover.has_value());
  const auto& overlays = OverlayStack::All();
  // With cover 2, overlays 0 and 1 are left out and drawing starts at 2; without a cover it starts
  // at 0, above the canvases.
  for (size_t i = cover.value_or(0); i < overlays.size(); ++i) {
    if (overlays[i]->Visible()) overlays[i]->Draw(list, *renderer_, screen);
  }
}

void Application::Draw() {
  UpdateScreenSize();
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const bool shown = presenter_->Show(*renderer_, Color{1, 0.973f, 0.941f, 1}, screen,
                                      [&](DrawList& list) { BuildFrame(list, screen); });
  // An unchanged frame may be skipped, in which case the count stays at 1; testing shown too keeps
  // the message to a single line.
  if (shown && presenter_->Presented() == 1) {
    using ms = std::chrono::duration<double, std::milli>;
    Log::Info("first frame shown, ", static_cast<int>(ms(std::chrono::steady_clock::now() - initStart_).count()),
              " ms after start-up began");
  }
}

void Application::ForceRedraw() { presenter_->ForceRedraw(); }

long Application::FramesPresented() const { return presenter_->Presented(); }
long Application::FramesSkipped() const { return presenter_->Skipped(); }

bool Application::RenderCanvases(int width, int height, ImageData& out) {
  out = ImageData();
  if (!renderer_ || width <= 0 || height <= 0) return false;
  auto target = renderer_->CreateTarget(width, height);
  if (!target || !renderer_->SetTarget(target.get())) {
    Log::Error("off-screen render: cannot make a ", width, " x ", height, " target");
    return false;
  }
  const int screenW = Screen::width(), screenH = Screen::height();
  // Screen takes the target's size while the canvases are built, so they are laid out for that
  // size rather than the window's.
  Screen::Set(width, height);
  renderer_->Begin(Color{1, 0.973f, 0.941f, 1});  // opaque: straight alpha darkens a clear target
  drawList_->Clear();
  CanvasRenderer::Build(*world_, *renderer_, *drawList_);
  renderer_->Draw(*drawList_);
  const bool read = renderer_->ReadPixels(out);
  renderer_->SetTarget(nullptr);
  Screen::Set(screenW, screenH);
  // The build above laid the canvases out for the target; they are laid out again for the restored
  // size.
  for (Canvas* canvas : Canvas::All()) canvas->UpdateLayout();
  if (!read) Log::Error("off-screen render: cannot read the target back");
  return read;
}

bool Application::WriteScreenshot(const std::filesystem::path& file) {
  // Draws the whole frame afresh off screen, overlays included, so it works in headless runs that
  // drew nothing before.
  UpdateScreenSize();
  auto target = renderer_->CreateTarget(Screen::width(), Screen::height());
  if (!target || !renderer_->SetTarget(target.get())) {
    Log::Error("screenshot: cannot make an off-screen target");
    return false;
  }
  renderer_->Begin(Color{1, 0.973f, 0.941f, 1});  // opaque: straight alpha darkens a clear target
  BuildFrame(*drawList_, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  renderer_->Draw(*drawList_);
  ImageData pixels;
  bool read = renderer_->ReadPixels(pixels);
  // Comes before the result is checked, so a failed read also leaves the window as the render
  // target.
  renderer_->SetTarget(nullptr);
  if (!read) {
    Log::Error("screenshot: cannot read the frame back");
    return false;
  }
  bool ok = ImageCodec::EncodePng(pixels, file);
  if (ok) Log::Info("screenshot written: ", file.string());
  return ok;
}

int Application::Run() {
  using clock = std::chrono::steady_clock;
  // As if a frame had just ended: the first one is drawn at once, with the usual step, rather
  // than after a wait for a frame that never was.
  auto last = clock::now() - std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFixedStep));
  // One pass of the loop; false once it is time to stop.
  auto step = [this, last]() mutable {
    if (quit_) return false;
    // A negative limit means none. With frames at 3 the passes at counts 0, 1 and 2 run and the
    // next one stops.
    if (config_.frames >= 0 && loopSteps_ >= config_.frames) return false;
    // The tiny margin keeps a sum of fractional steps that lands just under the limit from buying
    // an extra frame.
    if (config_.seconds >= 0 && secondsRun_ + 1e-9 >= config_.seconds) return false;
    double dt = kFixedStep;
    if (!config_.fixedStep) {
      auto now = clock::now();
      if (!Browser::Active()) {
        // Pace to 60 frames a second with vertical sync off (the browser paces its own frames).
        auto target = last + std::chrono::duration<double>(kFixedStep);
        // A frame that took 5 ms sleeps for about 11.7 ms more; a late one does not sleep. The
        // clock is read again so dt is the time that really passed.
        if (now < target) std::this_thread::sleep_until(target);
        now = clock::now();
      }
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    // While paused the loop turns only about 20 times a second, which spares the processor but
    // still polls for the event that ends the pause.
    if (paused_ && !config_.fixedStep && !Browser::Active()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frame(dt);
    Browser::FlushFileSync();
    Browser::RetryAwaitedFiles();
    return true;
  };
  // A requested screenshot that cannot be written turns the exit code into 1.
  auto finish = [this] { return !config_.screenshot.empty() && !WriteScreenshot(config_.screenshot) ? 1 : exitCode_; };
  // When the browser takes the loop, the closing work is left to the callback and Run returns 0;
  // otherwise the while below drives step.
  if (Browser::RunLoop(step, [this, finish] {
        finish();
        Shutdown();
        Browser::FlushFileSync();
      }))
    return 0;
  while (step()) {
  }
  return finish();
}

// Can run twice, as the destructor calls it again: by then the world, the window and the SDL flag
// are reset, and their steps are skipped.
void Application::Shutdown() {
  if (presenter_->Presented() + presenter_->Skipped() > 0)
    Log::Info("frames drawn: ", presenter_->Presented(), ", unchanged and skipped: ", presenter_->Skipped());
  if (world_) {
    world_->BroadcastQuit();
    // Saved after the quit broadcast, so preferences the game sets in OnApplicationQuit are
    // written too.
    if (prefs_) prefs_->Save();
    world_->Clear();
    world_.reset();
  }
  // These hooks call SDL and must not outlive it.
  Input::onTextInputChanged = nullptr;
  Input::getClipboard = nullptr;
  Input::setClipboard = nullptr;
  MainThread::Clear();
  if (PlayerPrefs::Store() == prefs_.get()) PlayerPrefs::Use(nullptr);
  prefs_.reset();
  presenter_ = std::make_unique<FramePresenter>();  // lets go of the textures of the frame shown
  Resources::ClearCache();                          // textures die with the renderer
  Audio::Shutdown();                                // the mixer closes before SDL quits under it
  renderer_.reset();
  // The callback holds the window pointer, which is about to be destroyed.
  Screen::onFullScreenChanged = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  ImagePrefetch::Finish();  // a start that failed early may leave the worker decoding
  if (sdlUp_) SDL_Quit();
  sdlUp_ = false;
}

}  // namespace engine
