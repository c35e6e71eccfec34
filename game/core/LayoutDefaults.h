#pragma once
#include "engine/core/Math.h"

class AppOpenAdManager;
class DataController;

// What a screen lays itself out by when the scene has no canvas or no ad manager (a test stage, a
// piece built on its own): the values the whole game has, so such a stage looks as the phone does.
struct LayoutDefaults {
  LayoutDefaults() = delete;

  // The canvas scaler's reference size, in canvas units.
  static constexpr engine::Vec2 kCanvasSize{720, 1280};
  // How far the bottom elements rise above the banner; the ad manager's own default.
  static constexpr float kBannerOffset = 100;
  // The home screen lifts nothing when there is no ad manager.
  static constexpr float kHomeBannerOffset = 0;

  // The canvas size the data manager knows, else kCanvasSize.
  static engine::Vec2 CanvasSize(const DataController* data);
  // The ad manager's banner offset, else `fallback`.
  static float BannerOffset(const AppOpenAdManager* ads, float fallback = kBannerOffset);
};
