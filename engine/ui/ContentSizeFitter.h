#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Sizes its node to what the content asks for (a layout group on the node, else its text or
// picture), per axis. The toast's background fits its message this way.
class ContentSizeFitter : public Component, public LayoutSource {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Configure(TemplateReader& reader) override;
  void Fit();
  bool TakeLayoutInputs() override;

 private:
  FitMode seenHorizontal_ = FitMode::Unconstrained, seenVertical_ = FitMode::Unconstrained;
};

}  // namespace engine
