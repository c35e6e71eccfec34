/*
 * Builds one canvas of live widgets, tweens and particle effects and registers it as scene 0.
 * MakeShape draws and caches the sprites, Place sets a node's geometry, and Panel, Label and
 * MakeButton are built on these two. BuildGallery then lays the page out from top to bottom at
 * fixed canvas coordinates, taking only the drop-down and the number field from templates. Widgets
 * report to one another through handlers that capture raw pointers to objects under the same
 * canvas, so such objects must not be destroyed singly. What can disappear earlier, a toast, is
 * held by a Ref instead.
 */
#include "apps/pomelle/Demo.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace pomelle_app {
namespace {

using namespace engine;

// Runs during static initialisation for the palette below, so it may not rely on any global
// defined later in this file.
Color Hex(const char* hex) {
  Color c;
  Color::Parse(hex, c);
  return c;
}

const Color kRose = Hex("#FF8FB1"), kBlush = Hex("#FFD1DC"), kButter = Hex("#FFE79A"), kMint = Hex("#A8E6CF"),
            kSky = Hex("#9AD0F5"), kLavender = Hex("#C3B1E1"), kPlum = Hex("#4A3B52"), kCream = Hex("#FFF8F0"),
            kPeach = Hex("#FFC9A9");

// White shapes drawn in code (tinted by each image's colour), so the gallery needs no art files.
enum class Shape { RoundRect, Circle, Heart, Sparkle, Gradient };

// Each combination of shape, size and radius is drawn once and then shared for the life of the
// process, so changing a returned sprite changes it for every user. The key holds only the whole
// part of the radius: 9.2 and 9.7 would get the same picture, so pass whole radii.
std::shared_ptr<Sprite> MakeShape(Shape shape, int w, int h, float radius = 0) {
  static std::map<std::tuple<int, int, int, int>, std::shared_ptr<Sprite>> cache;
  auto key = std::make_tuple(static_cast<int>(shape), w, h, static_cast<int>(radius));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  ImageData img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Coverage is measured from pixel centres, hence the half; a is the opacity from 0 to 1 that
      // each shape works out.
      float px = x + 0.5f, py = y + 0.5f, a = 0;
      switch (shape) {
        case Shape::RoundRect: {
          // dx and dy are the distances past the inner rectangle that remains when the radius is
          // taken off each side, and zero inside it. In a 64 x 64 picture of radius 28, the corner
          // pixel has dx = dy = 27.5, a distance of about 38.9, so it is clear; a pixel halfway
          // along an edge has 27.5 and 0, which gives 28 - 27.5 + 0.5 = 1, fully opaque.
          float dx = std::max(std::fabs(px - w / 2.0f) - (w / 2.0f - radius), 0.0f);
          float dy = std::max(std::fabs(py - h / 2.0f) - (h / 2.0f - radius), 0.0f);
          a = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
          break;
        }
        case Shape::Circle: {
          float d = std::hypot(px - w / 2.0f, py - h / 2.0f);
          // The half makes the edge fade over one pixel, with opacity 0.5 exactly on the circle.
          // The radius comes from the width alone, so the picture should be square.
          a = std::clamp(w / 2.0f - d + 0.5f, 0.0f, 1.0f);
          break;
        }
        case Shape::Heart: {
          // The classic implicit heart, sampled 4 x 4 for soft edges.
          int inside = 0;
          // s % 4 and s / 4 pick the column and row of the sub-sample within the pixel. The factor
          // 2.6 spreads the picture over about -1.3 to 1.3, and v is turned over because row 0 is
          // the top of the picture.
          for (int s = 0; s < 16; ++s) {
            float u = ((x + (s % 4 + 0.5f) / 4) / w - 0.5f) * 2.6f;
            float v = (0.5f - (y + (s / 4 + 0.5f) / 4) / h) * 2.6f + 0.15f;
            float q = u * u + v * v - 1;
            // The comparison adds 1 for a sample inside the curve, so 8 of 16 samples give an
            // opacity of 0.5.
            inside += q * q * q - u * u * v * v * v <= 0;
          }
          a = inside / 16.0f;
          break;
        }
        case Shape::Sparkle: {
          float u = std::fabs(px / w - 0.5f) * 2, v = std::fabs(py / h - 0.5f) * 2;
          // The curve where the two roots add up to 1 is a four-pointed star with hollow sides.
          // The factor 6 keeps it opaque up to f = 5/6 and then fades it out: f = 0.9 gives 0.6,
          // and a tip, at f = 1, gives 0.
          float f = std::sqrt(u) + std::sqrt(v);
          a = std::clamp((1 - f) * 6, 0.0f, 1.0f);
          break;
        }
        case Shape::Gradient:
          a = 1;
          break;
      }
      uint8_t* p = img.PixelAt(x, y);
      // Only the gradient carries colours of its own, so its image should stay untinted. With 256
      // rows, t runs from 0 in row 0 to 1 in row 255; the lower bound of 1 avoids a division by
      // zero for a picture one row high.
      if (shape == Shape::Gradient) {
        // Light lavender at the top into cream.
        float t = static_cast<float>(y) / std::max(1, h - 1);
        Color c = Color::Lerp(Hex("#EFE4FA"), kCream, t);
        p[0] = static_cast<uint8_t>(c.r * 255), p[1] = static_cast<uint8_t>(c.g * 255),
        p[2] = static_cast<uint8_t>(c.b * 255);
      } else {
        p[0] = p[1] = p[2] = 255;
      }
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  std::shared_ptr<Sprite> sprite = Sprite::FromImage(std::move(img));
  cache[key] = sprite;
  return sprite;
}

// Leaves anchors and pivot as they are, so the position counts from whatever anchor the node
// already has. Returns the node so that the call can wrap Node::Create.
Node* Place(Node* n, Vec2 pos, Vec2 size) {
  n->SetSizeDelta(size);
  n->SetAnchoredPosition(pos);
  return n;
}

Image* Panel(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, float radius = 28) {
  Node* n = Place(Node::Create(name, parent), pos, size);
  auto* img = n->AddComponent<Image>();
  // A picture of twice the corner radius and a little more: the slice keeps the corners round.
  int side = static_cast<int>(2 * radius) + 8;
  img->sprite = MakeShape(Shape::RoundRect, side, side, radius);
  img->type = Image::Type::Sliced;
  // Radius 28 gives a 64-pixel picture and a border of 30, leaving 4 pixels in the middle to
  // stretch. The picture depends on the radius alone, so panels of many sizes share one sprite.
  img->sliceBorder = radius + 2;
  img->color = color;
  return img;
}

// A soft shadow under a panel: the same shape, offset down, in translucent plum.
void Shadow(Node* parent, Vec2 pos, Vec2 size, float radius = 28) {
  // The shadow reaches 8 units below its panel and must not catch presses there. Callers create it
  // before the panel so that it comes earlier among the siblings and lies underneath.
  Panel(parent, "Shadow", {pos.x, pos.y - 8}, size, Color{kPlum.r, kPlum.g, kPlum.b, 0.14f}, radius)->raycastTarget =
      false;
}

Text* Label(Node* parent, const std::string& s, float size, Color color, Vec2 pos, Vec2 box,
            TextAnchor align = TextAnchor::MiddleCenter) {
  Node* n = Place(Node::Create("Label", parent), pos, box);
  auto* t = n->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  return t;
}

// The label is also the name of the button's node. Radius 44 makes an 88-high button a full pill
// and leaves a 96-high one 8 units of straight side. The caller adds its handler to the returned
// button.
Button* MakeButton(Node* parent, const std::string& label, Vec2 pos, Vec2 size, Color color, Color textColor) {
  Shadow(parent, pos, size, 44);
  Image* bg = Panel(parent, label.c_str(), pos, size, color, 44);
  Label(bg->GetNode(), label, 34, textColor, {0, 2}, size);
  return bg->GetNode()->AddComponent<Button>();
}

// A toast lives for two seconds of real time: it swells and settles back, starts to fade after one
// second, is invisible after one and a half, and is destroyed when its upward move completes.
void ShowToast(Node* canvas, const std::string& message) {
  Image* bg = Panel(canvas, "ToastMessage", {0, -360}, {200, 80}, Color{kPlum.r, kPlum.g, kPlum.b, 0.92f}, 36);
  Node* toast = bg->GetNode();
  bg->raycastTarget = false;
  auto* row = toast->AddComponent<HorizontalLayoutGroup>();
  row->padding = {40, 40, 20, 20};
  // The row passes on the text's preferred size plus the padding, and the fitter below applies it
  // to the panel; the 200 x 80 given above is only a starting size.
  row->controlChildSize = true;
  row->childAlignment = TextAnchor::MiddleCenter;
  auto* fit = toast->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* group = toast->AddComponent<CanvasGroup>();
  Label(toast, message, 32, kCream, {}, {10, 10})->wrap = false;
  // Sizes the panel to its message at once, so the first frame does not show the starting size.
  LayoutRebuilder::ForceRebuildLayoutImmediate(toast);
  // The callbacks run later, when the toast may already have gone with its canvas, so they test
  // this reference first.
  Ref<Node> ref(toast);
  Tween::Scale(toast, 1.3f, 0.25f).SetEase(Ease::OutSine).SetRealtime().OnComplete([ref] {
    if (ref) Tween::Scale(ref.Get(), 1, 1).SetEase(Ease::InOutSine).SetRealtime();
  });
  Tween::Fade(group, 0, 0.5f).SetDelay(1).SetRealtime();
  // Being relative, 300 is a distance and not a target: the toast travels from -360 to -60. This
  // is the longest of the tweens, which is why the cleanup hangs on it.
  Tween::LocalMoveY(toast, 300, 2).SetRelative().SetEase(Ease::OutSine).SetRealtime().OnComplete([ref] {
    if (ref) Destroy(ref.Get());
  });
}

// Emits nothing until Play is called, then 16 hearts at once at time 0, as the steady rate is
// zero. Gravity bends them back: one leaving straight up at 320 stops rising after one second.
ParticleSystem* Hearts(Node* parent, Vec2 pos) {
  Node* n = Place(Node::Create("Hearts", parent), pos, {10, 10});
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->sprite = MakeShape(Shape::Heart, 64, 64);
  ps->playOnAwake = false;
  ps->loop = false;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 16}};
  ps->lifetime = {1.0f, 1.6f};
  ps->speed = {220, 420};
  ps->spread = 80;
  ps->gravity = {0, -320};
  ps->startSize = {26, 46};
  ps->startRotation = {-25, 25};
  ps->emitRadius = 30;
  ps->colorStart = kRose;
  ps->colorEnd = Color{kRose.r, kRose.g, kRose.b, 0};
  ps->sizeEnd = 0.6f;
  return ps;
}

// Unlike Hearts, this leaves playOnAwake and loop at their defaults and emits at a steady rate.
// The emitter's radius is half the area's width, so a width of 420 gives 210.
void Sparkles(Node* parent, Vec2 pos, Vec2 area) {
  Node* n = Place(Node::Create("Sparkles", parent), pos, {10, 10});
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->sprite = MakeShape(Shape::Sparkle, 48, 48);
  ps->rateOverTime = 7;
  ps->lifetime = {0.8f, 1.4f};
  ps->speed = {8, 24};
  ps->spread = 360;
  ps->emitRadius = area.x / 2;
  ps->startSize = {24, 44};
  ps->angularVelocity = {-60, 60};
  ps->colorStart = Hex("#FFC94D");
  ps->colorEnd = Color{1, 1, 1, 0};
  ps->sizeStart = 0.4f;
  ps->sizeEnd = 1.1f;
}

// Fills two columns of eight from the ease's index: index 13 goes to column 1, row 5, at y = -218
// - 270 = -488. From index 16 on, rows would land on the second column again, so more eases need a
// new layout.
void EaseRows(Node* canvas) {
  Label(canvas, "Eases", 30, kPlum, {-240, -172}, {200, 40}, TextAnchor::MiddleLeft);
  for (int i = 0; i < kEaseCount; ++i) {
    // Relies on the enum's values running from 0 to kEaseCount - 1 without gaps.
    Ease ease = static_cast<Ease>(i);
    int col = i / 8, row = i % 8;
    float x0 = col == 0 ? -340 : 16, y = -218 - row * 54.0f;
    Label(canvas, std::string(EaseName(ease)), 24, kPlum, {x0 + 75, y}, {150, 40}, TextAnchor::MiddleLeft);
    Image* track =
        Panel(canvas, "Track", {x0 + 245, y}, {170, 10}, Color{kLavender.r, kLavender.g, kLavender.b, 0.5f}, 5);
    track->raycastTarget = false;
    Node* dot = Place(Node::Create("Dot", canvas), {x0 + 170, y}, {26, 26});
    auto* img = dot->AddComponent<Image>();
    img->sprite = MakeShape(Shape::Circle, 64, 64);
    img->color = i % 2 ? kRose : kSky;
    // The dot swings between x0 + 170 and x0 + 320, while the track spans x0 + 160 to x0 + 330,
    // which leaves 10 units at either end for eases that overshoot.
    Tween::AnchorPosX(dot, x0 + 320, 1.4f).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
  }
}

}  // namespace

void Demo::BuildGallery() {
  Node* canvas = Node::Create("Canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  // Worked out once from the screen size at build time; nothing here repeats it after a resize.
  scaler->matchWidthOrHeight =
      CanvasScaler::MatchForScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  canvas->AddComponent<Canvas>();
  Node* bg = Node::Create("Background", canvas);
  // With the anchors at opposite corners, a size of zero means exactly as large as the canvas.
  bg->SetAnchors({0, 0}, {1, 1});
  bg->SetSizeDelta({0, 0});
  auto* bgImage = bg->AddComponent<Image>();
  // The colour changes only from row to row, so four columns are enough to stretch over any width.
  bgImage->sprite = MakeShape(Shape::Gradient, 4, 256);
  bgImage->raycastTarget = false;

  Label(canvas, "Pomelle UI", 56, kPlum, {0, 572}, {600, 80});
  Sparkles(canvas, {0, 572}, {420, 80});

  // Buttons, a counter and the hearts burst.
  Text* counter = Label(canvas, "Taps: 0", 26, kPlum, {-230, 396}, {220, 36});
  // The count is shared with the click handler, which goes on using it after this function has
  // returned.
  auto taps = std::make_shared<int>(0);
  MakeButton(canvas, "Play", {-230, 470}, {210, 96}, kRose, kCream)->onClick.Add([counter, taps] {
    counter->text = "Taps: " + std::to_string(++*taps);
  });
  ParticleSystem* hearts = Hearts(canvas, {0, 470});
  MakeButton(canvas, "Hearts!", {0, 470}, {210, 96}, kLavender, kPlum)->onClick.Add([hearts] {
    // Stopping first lets a tap start the burst afresh while an earlier one is still running.
    hearts->Stop();
    hearts->Play();
  });
  MakeButton(canvas, "Toast", {230, 470}, {210, 96}, kMint, kPlum)->onClick.Add([canvas] {
    ShowToast(canvas, "Save Successfully");
  });

  // A toggle and a button that cannot be pressed.
  Shadow(canvas, {-230, 330}, {210, 88}, 30);
  Image* toggleBg = Panel(canvas, "SoundToggle", {-230, 330}, {210, 88}, kCream, 30);
  Image* box = Panel(toggleBg->GetNode(), "Box", {-60, 0}, {56, 56}, kBlush, 16);
  box->raycastTarget = false;
  Image* check = Panel(box->GetNode(), "Check", {0, 0}, {32, 32}, kRose, 10);
  Text* toggleLabel = Label(toggleBg->GetNode(), "Sound", 28, kPlum, {34, 0}, {120, 40});
  auto* toggle = toggleBg->GetNode()->AddComponent<Toggle>();
  toggle->graphic = check;
  // Matches the label's starting text, so no notification is needed to bring the two into line.
  toggle->SetIsOnWithoutNotify(true);
  toggle->onValueChanged.Add([toggleLabel](bool on) { toggleLabel->text = on ? "Sound" : "Muted"; });
  Button* locked = MakeButton(canvas, "Locked", {0, 330}, {210, 88}, kPeach, kPlum);
  locked->interactable = false;
  Text* scrollInfo = Label(canvas, "Scroll 1.00", 26, kPlum, {230, 330}, {220, 40});

  // A scroll view over a grid of tiles.
  Shadow(canvas, {0, 190}, {660, 200}, 32);
  Image* view = Panel(canvas, "ScrollView", {0, 190}, {660, 200}, kBlush, 32);
  view->GetNode()->AddComponent<Mask>();
  auto* scroll = view->GetNode()->AddComponent<ScrollRect>();
  Node* content = Node::Create("Content", view->GetNode());
  // Tied to the view's top edge over its full width, with the pivot at the top as well, so the
  // content grows downwards when the fitter changes its height.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  // The height is provisional: 16 tiles in 4 columns make 4 rows, and the fitter arrives at 4 x
  // 120 + 3 x 16 + 36 = 564, well over the view's 200, so there is something to scroll.
  content->SetSizeDelta({0, 300});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {140, 120};
  grid->spacing = {16, 16};
  grid->padding = {16, 16, 18, 18};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = TextAnchor::UpperCenter;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  const Color tints[] = {kRose, kSky, kMint, kButter, kLavender, kPeach};
  for (int i = 0; i < 16; ++i) {
    Image* tile = Panel(content, "Tile", {}, {140, 120}, kCream, 24);
    Node* icon = Place(Node::Create("Icon", tile->GetNode()), {0, 12}, {60, 60});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->sprite = MakeShape(i % 3 == 0 ? Shape::Heart : Shape::Circle, 64, 64);
    iconImage->color = tints[i % 6];
    iconImage->raycastTarget = false;
    Label(tile->GetNode(), std::to_string(i + 1), 24, kPlum, {0, -38}, {120, 30});
    // The toast goes on the canvas and not in the tile, where the scroll view's mask would clip
    // it.
    tile->GetNode()->AddComponent<Button>()->onClick.Add(
        [canvas, i] { ShowToast(canvas, "Tile " + std::to_string(i + 1)); });
  }
  scroll->content = content;
  scroll->onValueChanged.Add([scrollInfo](Vec2 p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Scroll %.2f", p.y);
    scrollInfo->text = buf;
  });

  // A drop-down of the palette and a number field that reports what was submitted.
  Text* fieldInfo = Label(canvas, "", 24, kPlum, {170, -2}, {300, 28});
  // If either template cannot be loaded or instantiated, its widget is left out and the rest of
  // the gallery is still built. Both widgets report to fieldInfo, so the latest event replaces the
  // other's text.
  if (auto t = Resources::LoadTemplate("UI/Common/Dropdown")) {
    if (Node* n = Instantiate(*t, canvas)) {
      n->SetName("Dropdown");
      n->SetAnchoredPosition({-170, 48});
      auto* dropdown = n->GetComponent<Dropdown>();
      dropdown->AddOptions({"Rose", "Blush", "Peach", "Butter", "Mint", "Sky", "Lavender", "Plum", "Cream"});
      dropdown->onValueChanged.Add(
          [fieldInfo, dropdown](int v) { fieldInfo->text = "Picked " + dropdown->options[v]; });
    }
  }
  if (auto t = Resources::LoadTemplate("UI/Common/InputField")) {
    if (Node* n = Instantiate(*t, canvas)) {
      n->SetName("InputField");
      n->SetAnchoredPosition({170, 48});
      auto* field = n->GetComponent<InputField>();
      field->contentType = InputField::ContentType::IntegerNumber;
      field->characterLimit = 6;
      // The placeholder is held as a more general type; one that is not a Text keeps its own hint.
      if (auto* hint = dynamic_cast<Text*>(field->placeholder.Get())) hint->text = "A number";
      field->onSubmit.Add([fieldInfo](const std::string& v) { fieldInfo->text = "Submitted " + v; });
    }
  }

  // A row of colour chips, a ring and a bar that fill and empty.
  Node* chips = Place(Node::Create("Chips", canvas), {-120, -56}, {440, 70});
  auto* row = chips->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 16;
  row->childAlignment = TextAnchor::MiddleLeft;
  // Six chips and five gaps take 6 x 56 + 5 x 16 = 416 of the row's 440 units. At full scale a
  // chip is about 63 wide, so neighbours still do not touch.
  for (Color c : {kRose, kButter, kMint, kSky, kLavender, kPeach}) {
    Node* chip = Place(Node::Create("Chip", chips), {}, {56, 56});
    auto* img = chip->AddComponent<Image>();
    img->sprite = MakeShape(Shape::Circle, 64, 64);
    img->color = c;
    Tween::Scale(chip, 1.12f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  Node* ring = Place(Node::Create("Ring", canvas), {250, -56}, {84, 84});
  auto* ringImage = ring->AddComponent<Image>();
  ringImage->sprite = MakeShape(Shape::Circle, 96, 96);
  ringImage->color = kRose;
  ringImage->type = Image::Type::Filled;
  ringImage->fillMethod = Image::FillMethod::Radial360;
  ringImage->fillAmount = 0;
  Tween::FillAmount(ringImage, 1, 2).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Panel(canvas, "BarBack", {0, -124}, {660, 18}, Color{kLavender.r, kLavender.g, kLavender.b, 0.45f}, 9);
  Image* bar = Panel(canvas, "Bar", {0, -124}, {660, 18}, kMint, 9);
  bar->type = Image::Type::Filled;
  // Replaces the small sliced sprite that Panel set: a filled image reveals part of one whole
  // picture, so that picture must have the bar's own proportions for its ends to stay round.
  bar->sprite = MakeShape(Shape::RoundRect, 660, 18, 9);
  bar->fillAmount = 0;
  Tween::FillAmount(bar, 1, 3).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo);

  EaseRows(canvas);

  // Show the toast and the hearts once by themselves, for a screenshot or a first look.
  Tween::DelayedCall(0.6f, [canvas] { ShowToast(canvas, "No Ads Available!"); }).SetTarget(canvas);
  // The hearts start while the toast, shown at 0.6 s, is still opaque; it begins to fade at 1.6 s,
  // so a picture taken in between has both.
  Tween::DelayedCall(0.9f, [hearts] { hearts->Play(); }).SetTarget(hearts);
}

void Demo::StartUi(Application& app) {
  app.world().RegisterScene(0, "UiDemo", &Demo::BuildGallery);
  app.world().LoadScene(0);
}

}  // namespace pomelle_app
