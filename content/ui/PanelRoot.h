#pragma once
// The panel container under the interface root, which carries the panel manager, and the camera
// that stands for the interface's view (first among the root's children after the event system).

namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject& BuildPanelContainer(engine::SceneObject& interfaceRoot);
// Lets interface templates describe the game's own interface components.
void RegisterGameInterfaceComponents();

}  // namespace content
