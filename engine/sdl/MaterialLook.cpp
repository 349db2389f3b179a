/*
 * Turns a material's shader name and named parameters into the effects the 2D renderer can draw.
 * From starts with the plain look and changes what the material calls for. Each effect accepts
 * several parameter spellings, while the shader name is searched for case-sensitive parts such as
 * "Glow".
 */
#include "engine/sdl/MaterialLook.h"

#include "engine/Material.h"

#include <algorithm>
#include <initializer_list>

namespace Engine {

namespace {

// The order of names decides, not the order of the material's entries: the first listed name that
// is found wins.
bool FirstFloat(const Material &material, std::initializer_list<const char *> names, float &out)
{
	for (const char *name : names)
		for (const auto &[key, value] : material.Floats())
			if (key == name)
			{
				out = value;
				return true;
			}
	return false;
}

// When no name matches, out keeps its value; From relies on this to keep the default flash and
// outline colours.
bool FirstColor(const Material &material, std::initializer_list<const char *> names, Color &out)
{
	for (const char *name : names)
		for (const auto &[key, value] : material.Colors())
			if (key == name)
			{
				out = value;
				return true;
			}
	return false;
}

bool Holds(const std::string &text, const char *part)
{
	return text.find(part) != std::string::npos;
}

} // namespace

MaterialLook MaterialLook::From(const Material *material)
{
	MaterialLook look;
	if (!material)
		return look;
	float value = 0.0f;
	// A dissolve shader's parameter is how much has dissolved; elsewhere it is how much is left.
	if (FirstFloat(*material, {"_Dissolve", "_Disolve"}, value))
		look.tint.a *= Holds(material->shader, "Dissolve") ? 1.0f - std::clamp(value, 0.0f, 1.0f)
		                                                   : std::clamp(value, 0.0f, 1.0f);
	// The alpha factors multiply: "_Alpha" 0.5 with "_Fade" 0.25 gives 0.5 * 0.75 = 0.375.
	if (FirstFloat(*material, {"_Alpha", "_Opacity"}, value))
		look.tint.a *= std::clamp(value, 0.0f, 1.0f);
	if (FirstFloat(*material, {"_Fade", "_TimeValue"}, value))
		look.tint.a *= 1.0f - std::clamp(value, 0.0f, 1.0f);
	Color color;
	if (FirstColor(*material, {"_Color", "_Main_Color", "_MainColor", "_TintColor", "_Tint"}, color))
		look.tint = look.tint * color;
	if (FirstFloat(*material, {"_Intensity"}, value))
		look.flash = std::clamp(value, 0.0f, 1.0f);
	FirstColor(*material, {"_FlashColor"}, look.flashColor);
	FirstColor(*material, {"_ColorOutline", "_OutlineColor"}, look.outline);
	if (FirstFloat(*material, {"_OutlineWidth", "_OutlineThickness"}, value))
		look.outlineWidth = std::clamp(value, 0.0f, 32.0f);
	look.outlineGlows = Holds(material->shader, "Glow");
	// The parameter outranks the shader name, so "_Grayscale" 0 keeps the colours even when the
	// name holds "Gray".
	if (FirstFloat(*material, {"_Grayscale", "_Greyscale", "_Desaturate"}, value))
		look.greyscale = std::clamp(value, 0.0f, 1.0f);
	else if (Holds(material->shader, "Gray") || Holds(material->shader, "Grey"))
		look.greyscale = 1.0f;
	if (Holds(material->shader, "Additive"))
		look.blend = DrawBlend::Add;
	else if (Holds(material->shader, "Multiply"))
		look.blend = DrawBlend::Multiply;
	return look;
}

} // namespace Engine
