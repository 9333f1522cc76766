#pragma once
// Layout components of the home screen and the map: before its first frame each takes its own
// rectangle transform and logs the screen's aspect; the home background also stretches on tall
// phones. Placement itself is by anchors: headers ride the top edge, footers the bottom.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/screens/ScreenRatio.h"

namespace engine {
class RectTransform;
}

/// The shared rule; `Element` names the component.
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
