#pragma once

#include "engine/Color.h"
#include "engine/sdl/RenderQueue.h"

namespace Engine {

class Material;

// What the window can draw of a material: its shader and named parameters mapped to the nearest
// effect of a 2D renderer without shaders.
//   alpha      "_Dissolve" / "_Disolve" (1 whole, 0 gone; a shader whose name holds "Dissolve"
//              the other way round: 1 gone, 0 whole), "_Alpha", "_Opacity", "_Fade" (1 - fade);
//              "_TimeValue" (a line's burn time) fades the same way as it runs from 0 to 1
//   tint       "_Color", "_Main_Color", "_MainColor", "_TintColor", "_Tint" multiply the colour
//   flash      "_Intensity" (0..1) lights the picture towards "_FlashColor" (white when unset)
//   outline    "_ColorOutline" / "_OutlineColor" (when not clear): a ring of the silhouette,
//              "_OutlineWidth" / "_OutlineThickness" pixels of a 1080-line screen wide (3 when
//              unset); a shader whose
//              name holds "Glow" draws it as added light
//   greyscale  "_Grayscale" / "_Greyscale" / "_Desaturate" (0..1), or a shader name holding "Gray"
//   blend      shader names holding "Additive" draw as added light, "Multiply" as darkening
// Anything else ("_WindSpeed", stencil settings) has no visible effect; "_MainTex" is the picture
// of lines and particles.
struct MaterialLook
{
	Color tint = Color::White();    // alpha holds the alpha multiplier
	float flash = 0.0f;
	Color flashColor = Color::White();
	Color outline = Color::Clear(); // clear: none
	float outlineWidth = 3.0f;      // pixels of a 1080-line screen
	bool outlineGlows = false;
	float greyscale = 0.0f;
	DrawBlend blend = DrawBlend::Alpha;

	// The plain look when material is null.
	static MaterialLook From(const Material *material);
	bool HasEffects() const { return flash > 0.0f || outline.a > 0.0f || greyscale > 0.0f; }
};

} // namespace Engine
