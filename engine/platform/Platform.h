#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Questions and requests the game puts to the device. Main thread only.
class Platform {
 public:
  using LinkHandler = std::function<bool(const std::string& url)>;

  // Space the user may still fill in `folder`'s file system; 0 with a warning when unknown.
  static std::uint64_t FreeSpaceMB(const std::filesystem::path& folder);
  // Tests stand in a nearly full disk here; empty restores the real query.
  using FreeSpaceQuery = std::function<std::uint64_t(const std::filesystem::path& folder)>;
  static void SetFreeSpaceQuery(FreeSpaceQuery query);

  // Dots per inch of display 0, or 96 when the video subsystem is not up or cannot tell.
  static float ScreenDpi();

  // A random 128-bit id as 32 lowercase hex digits, made once per data folder and kept in
  // "<dataFolder>/installation_id". A damaged file is moved aside and replaced (by its .prev when
  // that holds an id). Read it once at start and keep it: if the file cannot be written, every call
  // makes a new id.
  static std::string InstallationId(const std::filesystem::path& dataFolder);

  // Opens a web or store link in the system's handler (never through a shell). Returns false when
  // the url is malformed or nothing could open it.
  static bool OpenLink(const std::string& url);
  // Headless runs and tests route links here instead of starting a browser; empty restores SDL.
  static void SetLinkHandler(LinkHandler handler);
  // A handler for desktops, which have no store app: a store link ("market:") is only logged, where
  // SDL would hand the unknown scheme to the browser; other links open as usual.
  static bool DesktopLinkHandler(const std::string& url);

  // A short rumble on the first haptic device; without one, only a debug line.
  static void Vibrate(int milliseconds);
};

}  // namespace engine
