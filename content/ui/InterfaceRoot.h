#pragma once
// The interface's root in the game scene: the canvas every panel lives on, its event system, the
// frame that shows the focus of keys and controllers, and the full-screen touch surface behind the
// panels that steers the player's crowd.

namespace engine {
class SceneObject;
}

namespace content {

// The canvas root (named "UIRoot"), scaled from the interface art's reference resolution.
engine::SceneObject& BuildInterfaceRoot();
// The touch surface under the root, first among its children so every panel lies in front of it;
// it carries the drag input.
engine::SceneObject& BuildTouchSurface(engine::SceneObject& interfaceRoot);
// Makes the interface templates under assets/ui/Prefab loadable as "Prefab/<name>".
void RegisterInterfaceTemplates();

}  // namespace content
