#pragma once
// Layout nudges for tall phones: before its first frame each component takes its own rectangle
// transform and moves (or, for the home background, stretches) it by the screen's aspect.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/screens/ScreenAspect.h"

namespace engine {
class RectTransform;
}

/// The shared rule; `Element` picks the row of the placement table.
class AspectLayout : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;

    explicit AspectLayout(AspectElement element) : element_(element) {}
    void Start() override;
    /// The current screen's aspect (height / width, two decimals).
    static float tile();

private:
    AspectElement element_;
};

template <AspectElement E>
class AspectNudge : public AspectLayout {
public:
    AspectNudge() : AspectLayout(E) {}
};

class Headerinmain : public AspectNudge<AspectElement::Headerinmain> {
public:
    /// Declared for scene wiring; nothing sets it.
    static inline engine::Ref<Headerinmain> instance;
};
class footerinmain : public AspectNudge<AspectElement::footerinmain> {
public:
    static inline engine::Ref<footerinmain> instance;
};
using MapFooter = AspectNudge<AspectElement::MapFooter>;
using logox = AspectNudge<AspectElement::logox>;
using homebg = AspectNudge<AspectElement::homebg>;
using nuthome = AspectNudge<AspectElement::nuthome>;
using nutplay = AspectNudge<AspectElement::nutplay>;
