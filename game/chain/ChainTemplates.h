#pragma once
// The templates of chain play: every ball kind, the pusher, the traces, ice, shadows, effects,
// the path holder ("PathHolder", built from the level record's nodes) and the backgrounds.
namespace engine {
class Scene;
}
class PlayUtils;

/// Fills `utils` with the ball and effect templates and registers the path holder and the
/// background quads ("QuadMeadow", "QuadDusk", "QuadLagoon") in the scene's registry.
void RegisterChainTemplates(engine::Scene& scene, PlayUtils& utils);

/// Speed of the guide light along a path, in world units per second.
inline constexpr float TRACE_SPEED = 9.0f;
