#pragma once
// The interface's pictures for this run: every SVG listed in assets/ui/sprites.json, registered as
// "UI/<file name>" sprites and kept sharp at the scale the screen needs.

namespace content {

// The canvas's reference resolution, in reference pixels: the interface art is drawn for it.
constexpr float kCanvasReferenceWidth = 720;
constexpr float kCanvasReferenceHeight = 1280;

// Device pixels per reference pixel for a drawable of that size: the reference canvas fitted inside it.
float InterfaceScale(int drawableWidth, int drawableHeight);

// Loads the sprites on the first call; later calls rasterise again only when the screen's size has
// moved the scale noticeably (a resize, a move to a display of another density). Cheap otherwise.
void UpdateInterfaceSprites();

}  // namespace content
