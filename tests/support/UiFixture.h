#pragma once
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

// A 720 x 1280 screen and a canvas at scale 1: canvas point (x, y) is screen pixel
// (360 + x, 640 + y) with y up.
class UiFixture : public EngineFixture {
 public:
  static engine::Vec2 ScreenAt(engine::Vec2 canvasPoint) { return {360 + canvasPoint.x, 640 + canvasPoint.y}; }

 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::Set(720, 1280);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
    canvas->AddComponent<engine::Canvas>()->Layout();
  }
  void TearDown() override {
    engine::Screen::Set(450, 800);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    EngineFixture::TearDown();
  }
  engine::Node* Box(const char* name, engine::Vec2 pos, engine::Vec2 size, engine::Node* parent = nullptr) {
    auto* n = engine::Node::Create(name, parent ? parent : canvas);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(pos);
    n->AddComponent<engine::Image>();
    return n;
  }
  // One input phase: the press, moves or release queued on Input reach the handlers.
  void Pump() {
    engine::EventSystem::Process();
    engine::Input::EndFrame();
  }
  void Press(engine::Vec2 p) { engine::Input::Press(ScreenAt(p)), Pump(); }
  void MoveTo(engine::Vec2 p) { engine::Input::Move(ScreenAt(p)), Pump(); }
  void Release(engine::Vec2 p) { engine::Input::Release(ScreenAt(p)), Pump(); }
  engine::Node* canvas = nullptr;
};
