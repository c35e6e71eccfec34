// The drop-down and the text field as a designer uses them on a desktop: mouse, wheel and keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Fixture for tests that drive real widget templates. Helpers feed Input with screen points made
// by ScreenAt from canvas units, run whole frames so that EventSystem handles them, and the
// widgets' callbacks append to changes, submitted and ended for the tests to compare.
class Widgets : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    saved_ = Resources::Root();
    // Template paths such as UI/Common/Dropdown resolve against this root. It is shared by the
    // whole process, so the former value is kept and put back in TearDown.
    Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources");
    // Input is dispatched inside world->Step, so a helper that feeds a press or a key has to step
    // before its effect can be read.
    world->AddSystem(FramePhase::Input, [] { EventSystem::Process(); });
  }
  void TearDown() override {
    // Undoes SetUp in reverse, so the base teardown still runs with the test's resource root.
    UiFixture::TearDown();
    Resources::SetRoot(saved_);
  }
  // Whole frames as the loop runs them.
  void Step(int n = 1) {
    // EndFrame closes the frame's input after the step, so a key or press fed once counts for one
    // frame.
    for (int i = 0; i < n; ++i) {
      world->Step(1.0 / 60);
      Input::EndFrame();
    }
  }
  static Vec2 CentreOf(const Node* n) {
    // The rectangle is local to the node, so its centre goes to world space first and then to
    // canvas units, the space ScreenAt and Click take.
    return n->TransformPoint(n->LocalRect().Center()) * Canvas::kUnitsPerWorldUnit;
  }
  // Press and release fall in separate frames, as with a real mouse. Both have been processed when
  // this returns.
  void Click(Vec2 at) {
    Input::Press(ScreenAt(at));
    Step();
    Input::Release(ScreenAt(at));
    Step();
  }
  // One frame per key, so a key acts on the result of the one before it: Right followed by
  // Shift+Right selects from the moved caret.
  void Keys(std::initializer_list<KeyPress> keys) {
    for (const KeyPress& k : keys) {
      Input::PressKey(k.key, k.shift, k.ctrl);
      Step();
    }
  }
  // The closing frame lets the new widget settle before a test reads its rectangle or clicks it.
  Node* Make(const char* path, Vec2 pos) {
    Node* n = Instantiate(*Resources::LoadTemplate(path), canvas);
    n->SetAnchoredPosition(pos);
    Step();
    return n;
  }
  // The listener goes on after the options are in, so changes records only what happens to the
  // filled drop-down.
  Dropdown* MakeDropdown(int count, Vec2 pos = {0, 300}) {
    auto* d = Make("UI/Common/Dropdown", pos)->GetComponent<Dropdown>();
    std::vector<std::string> names;
    // Padded to two digits: row 2 is Doll02 and row 12 is Doll12.
    for (int i = 0; i < count; ++i) names.push_back("Doll" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    d->AddOptions(names);
    d->onValueChanged.Add([this](int v) { changes.push_back(v); });
    return d;
  }
  // Submit and end of edit are collected apart, so a test can tell Return from merely leaving the
  // field.
  InputField* MakeField(InputField::ContentType type = InputField::ContentType::Standard) {
    auto* f = Make("UI/Common/InputField", {0, 0})->GetComponent<InputField>();
    f->contentType = type;
    f->onSubmit.Add([this](const std::string& s) { submitted.push_back(s); });
    f->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
    return f;
  }
  // The canvas point of the centre of the open list's row `i`.
  Vec2 RowCentre(Dropdown* d, int i) { return CentreOf(d->List()->FindDeep("Item " + std::to_string(i))); }

  // Shared by all drop-downs a test makes, in the order the events came.
  std::vector<int> changes;
  std::vector<std::string> submitted, ended;
  std::filesystem::path saved_;
};

TEST_F(Widgets, DropdownOpensOnClickAndAClickedRowBecomesTheValue) {
  Dropdown* d = MakeDropdown(4);
  Click(CentreOf(d->GetNode()));
  ASSERT_TRUE(d->IsExpanded());
  // A new drop-down has value 0, so the tick starts on the first row.
  EXPECT_TRUE(d->List()->FindDeep("Item 0")->Find("Check")->ActiveSelf());
  EXPECT_FALSE(d->List()->FindDeep("Item 2")->Find("Check")->ActiveSelf());
  // The list hangs under the caption.
  EXPECT_LT(RowCentre(d, 0).y, CentreOf(d->GetNode()).y);

  Click(RowCentre(d, 2));
  // One frame beyond Click's own two, in case closing ends a frame after the release.
  Step();
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(d->captionText->text, "Doll02");

  // A click outside closes the list and changes nothing; choosing the same row tells nobody.
  Click(CentreOf(d->GetNode()));
  Click({-300, -500});
  Step();
  EXPECT_FALSE(d->IsExpanded());
  Click(CentreOf(d->GetNode()));
  Click(RowCentre(d, 2));
  // Still the single entry of the first choice: row 2 was already the value, so picking it again
  // raises no event.
  EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Widgets, DropdownLongListOpensAtTheValueScrollsByWheelAndOpensUpwardsNearTheBottom) {
  Dropdown* d = MakeDropdown(20);
  // Sets the start value silently; the list must open scrolled to row 15, which puts row 0 out of
  // sight.
  d->SetValueWithoutNotify(15);
  Click(CentreOf(d->GetNode()));
  ASSERT_TRUE(d->IsExpanded());
  Node* view = d->List()->Find("Viewport");
  // A row counts as visible when its centre lies strictly between the viewport's top and bottom
  // edges; a row showing less than half does not count.
  auto visible = [&](int i) {
    float y = RowCentre(d, i).y, c = CentreOf(view).y, h = view->LocalRect().height / 2;
    return y < c + h && y > c - h;
  };
  EXPECT_TRUE(visible(15));
  EXPECT_FALSE(visible(0));
  // The wheel acts on what is under the pointer, so the pointer has to be over the list before
  // scrolling.
  Input::Move(ScreenAt(CentreOf(view)));
  // More notches than the way from row 15 to the top needs. The surplus also checks that scrolling
  // stops at the end, as row 0 must still be in view.
  for (int i = 0; i < 30; ++i) {
    Input::Scroll({0, 1});  // towards the top
    Step();
  }
  EXPECT_TRUE(visible(0));
  Click(RowCentre(d, 1));
  EXPECT_EQ(d->value(), 1);

  // Placed so low that eight rows do not fit beneath it. The first list has closed on its chosen
  // row, so it cannot catch this click.
  Dropdown* low = MakeDropdown(8, {0, -600});
  Click(CentreOf(low->GetNode()));
  ASSERT_TRUE(low->IsExpanded());
  EXPECT_GT(RowCentre(low, 0).y, CentreOf(low->GetNode()).y);
}

// The open list and its blocker are looked up on the canvas, not under the drop-down, so hiding or
// destroying the drop-down's node would not remove them by itself. A blocker left behind would go
// on catching presses meant for other widgets.
TEST_F(Widgets, ADropdownThatGoesAwayTakesItsOpenListWithIt) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    Dropdown* d = MakeDropdown(5);
    Click(CentreOf(d->GetNode()));
    ASSERT_TRUE(d->IsExpanded());
    if (destroy)
      DestroyImmediate(d->GetNode());
    else
      d->GetNode()->SetActive(false);
    Step();
    EXPECT_EQ(canvas->Find("DropdownList"), nullptr);
    EXPECT_EQ(canvas->Find("Blocker"), nullptr);
    Click({0, -500});  // where the blocker was: nothing answers
    // After DestroyImmediate d points at nothing, so it is read only in the hidden round. That
    // round then destroys its node to leave the canvas empty for the next.
    if (!destroy) {
      EXPECT_FALSE(d->IsExpanded());
      DestroyImmediate(d->GetNode());
    }
  }
}

TEST_F(Widgets, DropdownKeyboard) {
  // The value start is set silently, then the keys go in one per frame; value and open are what
  // must hold afterwards.
  struct Case {
    const char* what;
    int start;
    std::vector<KeyPress> keys;
    int value;
    bool open;
  };
  // The page-down case depends on the template's sizes: a page less one row takes the highlight
  // from 0 to 5, so six rows make a page.
  const std::vector<Case> cases = {
      {"down steps to the next", 0, {{Key::Down}}, 1, false},
      {"up stops at the first", 0, {{Key::Up}}, 0, false},
      {"down stops at the last", 9, {{Key::Down}}, 9, false},
      {"Return opens, End and Return take the last", 2, {{Key::Return}, {Key::End}, {Key::Return}}, 9, false},
      {"in the list, down moves only the highlight", 2, {{Key::Space}, {Key::Down}, {Key::Down}}, 2, true},
      {"Escape closes without a change", 2, {{Key::Return}, {Key::Down}, {Key::Escape}}, 2, false},
      {"page down moves a page less one row", 0, {{Key::Return}, {Key::PageDown}, {Key::Return}}, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dropdown* d = MakeDropdown(10);
    d->SetValueWithoutNotify(c.start);
    // Selected directly because keys go to the selected widget, while a click would also open the
    // list.
    EventSystem::SetSelected(d);
    for (const KeyPress& k : c.keys) {
      Input::PressKey(k.key);
      Step();
    }
    Step();
    EXPECT_EQ(d->value(), c.value);
    EXPECT_EQ(d->IsExpanded(), c.open);
    if (c.open) {
      // The open case presses Down twice, so from 2 the highlight is on 4 while the value stays 2.
      // Another open case with a different number of steps would need its own expectation.
      EXPECT_EQ(d->Highlighted(), c.start + 2);
    }
    // Closes a list still open, so the next case starts without it.
    d->Hide();
    DestroyImmediate(d->GetNode());
    Step();
  }
}

// Accepts is a static question about one character: may c go in at index at of current? No field
// or frame is needed.
TEST_F(Widgets, InputFieldContentTypes) {
  using T = InputField::ContentType;
  struct Case {
    T type;
    // The text before the insertion; c is a string because one character may take several UTF-8
    // bytes, as é does.
    std::string current;
    int at;
    std::string c;
    bool accepted;
  };
  // A minus is taken only at index 0 and only once. A digit at index 0 of -12 is refused too,
  // since it would give 5-12. A decimal takes one point, an integer none, and digits of other
  // scripts do not count as digits.
  const Case cases[] = {
      {T::Standard, "", 0, "é", true},          {T::Standard, "ab", 1, "\n", false},
      {T::IntegerNumber, "12", 2, "3", true},   {T::IntegerNumber, "12", 1, "a", false},
      {T::IntegerNumber, "12", 0, "-", true},   {T::IntegerNumber, "12", 1, "-", false},
      {T::IntegerNumber, "-12", 0, "-", false}, {T::IntegerNumber, "-12", 0, "5", false},
      {T::IntegerNumber, "1", 1, ".", false},   {T::DecimalNumber, "1", 1, ".", true},
      {T::DecimalNumber, "1.5", 3, ".", false}, {T::IntegerNumber, "", 0, "٣", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InputField::Accepts(c.type, c.current, c.at, c.c), c.accepted)
        << "'" << c.c << "' at " << c.at << " of '" << c.current << "'";
  }
}

TEST_F(Widgets, InputFieldEditsUtf8ByCodePoint) {
  InputField* f = MakeField();
  Click(CentreOf(f->GetNode()));
  ASSERT_TRUE(f->IsFocused());
  EXPECT_TRUE(Input::TextInputActive());
  Input::Type("añ€b");
  Step();
  EXPECT_EQ(f->text(), "añ€b");
  // The caret is a byte offset. The four characters take 1 + 2 + 3 + 1 bytes, so it stands at 7,
  // not 4.
  EXPECT_EQ(f->caretPosition(), static_cast<int>(f->text().size()));
  // Left moves from byte 7 to 6, and Backspace then has to remove all three bytes of the sign,
  // leaving the caret at 3.
  Keys({{Key::Left}, {Key::Backspace}});  // the euro sign goes whole
  EXPECT_EQ(f->text(), "añb");
  Keys({{Key::Home}, {Key::Delete}});
  EXPECT_EQ(f->text(), "ñb");
  Keys({{Key::Right}, {Key::Right, true}, {Key::Right, true}});  // past the end stays at the end
  EXPECT_EQ(f->SelectedText(), "b");
  // Typing replaces the selected b.
  Input::Type("ø");
  Step();
  EXPECT_EQ(f->text(), "ñø");

  // End drops the selection made by Ctrl+A. Without it the paste would replace the text with
  // itself and leave ñø.
  Keys({{Key::A, false, true}, {Key::C, false, true}, {Key::End}, {Key::V, false, true}});
  EXPECT_EQ(f->text(), "ñøñø");
  Keys({{Key::A, false, true}, {Key::X, false, true}});
  EXPECT_EQ(f->text(), "");
  EXPECT_EQ(Input::ClipboardText(), "ñøñø");
  Keys({{Key::Backspace}});  // nothing left to delete
  EXPECT_EQ(f->text(), "");
}

TEST_F(Widgets, InputFieldShowsCompositionUntilCommitted) {
  InputField* f = MakeField();
  f->SetText("ab");
  Click(CentreOf(f->GetNode()));
  // Puts the caret between a and b, so the composition has text on both sides.
  Keys({{Key::End}, {Key::Left}});
  // Unfinished input is only shown: DisplayText and the text component have it at the caret, while
  // text() stays as it was.
  Input::Compose("にほ");
  Step();
  EXPECT_EQ(f->text(), "ab");
  EXPECT_EQ(f->DisplayText(), "aにほb");
  EXPECT_EQ(f->textComponent->text, "aにほb");
  // A commit as an input method sends it: the final text, then an empty composition that ends the
  // preview, both within one frame.
  Input::Type("日本");
  Input::Compose("");
  Step();
  EXPECT_EQ(f->text(), "a日本b");
  EXPECT_EQ(f->DisplayText(), "a日本b");
}

TEST_F(Widgets, InputFieldClickPlacesTheCaretDragSelectsReturnSubmits) {
  InputField* f = MakeField(InputField::ContentType::IntegerNumber);
  f->SetText("123456");
  Rect r = f->textComponent->GetNode()->LocalRect();
  Vec2 centre = CentreOf(f->textComponent->GetNode());
  // r.x is the left edge measured from the pivot, so with the pivot in the middle, a width of 300
  // gives r.x = -150 and centre.x - 150 is the edge. One unit more lands inside the text's
  // rectangle.
  Vec2 left{centre.x + r.x + 1, centre.y};
  Click(left);
  EXPECT_EQ(f->caretPosition(), 0);
  Vec2 far{centre.x + r.x + r.width - 2, centre.y};
  Click(far);  // well past the last digit
  EXPECT_EQ(f->caretPosition(), 6);

  Input::Press(ScreenAt(left));
  Step();
  // Nine moves in eighths of the text's width. As left is one unit inside the edge, the last move
  // ends just past the final digit, and the release further right must select no less.
  for (int x = 0; x <= 8; ++x) {
    Input::Move(ScreenAt({left.x + x * (f->textComponent->MeasureWidth("123456") / 8), left.y}));
    Step();
  }
  Input::Release(ScreenAt(far));
  Step();
  EXPECT_EQ(f->SelectedText(), "123456");

  Input::Type("7x8");  // the letter is refused, the digits replace the selection
  Step();
  EXPECT_EQ(f->text(), "78");
  Keys({{Key::Return}});
  EXPECT_FALSE(f->IsFocused());
  EXPECT_FALSE(Input::TextInputActive());
  EXPECT_EQ(submitted, std::vector<std::string>{"78"});
  EXPECT_EQ(ended, std::vector<std::string>{"78"});
  Input::Type("9");  // not focused: no text arrives
  Step();
  EXPECT_EQ(f->text(), "78");

  // A press elsewhere ends the edit without a submit.
  Click(CentreOf(f->GetNode()));
  Click({0, -500});
  EXPECT_FALSE(f->IsFocused());
  // Return gave one submit and one end; leaving by a press added only an end.
  EXPECT_EQ(submitted.size(), 1u);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Widgets, InputFieldLongTextSlidesToKeepTheCaretInView) {
  InputField* f = MakeField();
  Node* text = f->textComponent->GetNode();
  // The parent is the window that the text node slides behind; its edges bound where the caret may
  // be.
  Node* area = text->Parent();
  const float home = text->AnchoredPosition().x;
  Click(CentreOf(f->GetNode()));
  // Finds the caret as the text's left edge plus the width of everything before it. The caret
  // being a byte offset, it can cut the string directly. Both sides are compared in world units
  // with a little room for rounding.
  auto caretInView = [&] {
    const float x =
        text->TransformPoint(
                {text->LocalRect().x + f->textComponent->MeasureWidth(f->text().substr(0, f->caretPosition())), 0})
            .x;
    const float left = area->TransformPoint({area->LocalRect().x, 0}).x;
    const float right = area->TransformPoint({area->LocalRect().x + area->LocalRect().width, 0}).x;
    return x >= left - 1e-3f && x <= right + 1e-3f;
  };
  Input::Type("a long designer note that will not fit in the field at all");
  Step();
  EXPECT_TRUE(caretInView());
  EXPECT_LT(text->AnchoredPosition().x, home);
  Keys({{Key::Home}});
  EXPECT_TRUE(caretInView());
  EXPECT_FLOAT_EQ(text->AnchoredPosition().x, home);
  // Deletes everything, so the offset left over from the long text must be dropped as well.
  Keys({{Key::End}, {Key::A, false, true}, {Key::Backspace}});
  EXPECT_FLOAT_EQ(text->AnchoredPosition().x, home);  // short text sits at home again
}

// The focused field wears the keyboard's ring around it; the ring takes no press, so one just
// outside the field still ends the edit.
TEST_F(Widgets, InputFieldWearsTheFocusRingOnlyWhileFocused) {
  InputField* f = MakeField();
  Step();
  EXPECT_EQ(f->Ring(), nullptr) << "made on the first focus";
  const Vec2 size = f->GetNode()->LocalRect().Size();
  // The ring reaches ringPadding beyond the field on each side, and this point is halfway into
  // that band: a width of 300 and a padding of 8 give 154, between 150 and 158.
  const Vec2 justOutside = CentreOf(f->GetNode()) + Vec2{size.x / 2 + f->ringPadding / 2, 0};
  struct End {
    const char* what;
    std::function<void()> act;
  } ends[] = {
      {"Return", [&] { Keys({{Key::Return}}); }},
      {"Escape", [&] { Keys({{Key::Escape}}); }},
      {"a press on the ring's band", [&] { Click(justOutside); }},
  };
  // Each round focuses the field again by a click, so the later ones also check that the ring
  // comes back after being switched off.
  for (const End& e : ends) {
    SCOPED_TRACE(e.what);
    Click(CentreOf(f->GetNode()));
    ASSERT_TRUE(f->IsFocused());
    Node* ring = f->Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ActiveInHierarchy());
    EXPECT_EQ(ring->Parent(), f->GetNode());
    EXPECT_EQ(ring->Parent()->Children().back().get(), ring) << "over the field's text";
    EXPECT_EQ(ring->LocalRect().Size(), size + Vec2(2 * f->ringPadding, 2 * f->ringPadding));
    e.act();
    EXPECT_FALSE(f->IsFocused());
    // The ring is switched off rather than destroyed, which is why the pointer may still be read
    // here.
    EXPECT_FALSE(ring->ActiveSelf());
  }
  // Lies at the same place as the first field but was made later, so it is on top and gets the
  // click.
  InputField* plain = MakeField();
  plain->ringSprite.clear();
  Click(CentreOf(plain->GetNode()));
  ASSERT_TRUE(plain->IsFocused());
  EXPECT_EQ(plain->Ring(), nullptr) << "no picture, no ring";
}

TEST_F(Widgets, InputFieldCharacterLimitCountsCodePoints) {
  InputField* f = MakeField();
  f->characterLimit = 3;
  Click(CentreOf(f->GetNode()));
  // Four characters in eight bytes. A limit on bytes would leave room for just one é.
  Input::Type("éééé");
  Step();
  EXPECT_EQ(f->text(), "ééé");
}

}  // namespace
