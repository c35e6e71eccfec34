/*
 * Picks the live value or the default by a null check alone, so a zero MoveY is returned
 * unchanged.
 */
#include "game/core/LayoutDefaults.h"

#include "game/ads/AppOpenAdManager.h"
#include "game/data/DataController.h"

engine::Vec2 LayoutDefaults::CanvasSize(const DataController* data) {
  return data ? data->GetCanvasSize() : kCanvasSize;
}

float LayoutDefaults::BannerOffset(const AppOpenAdManager* ads, float fallback) { return ads ? ads->MoveY : fallback; }
