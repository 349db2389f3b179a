#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/LayoutSolver.h"
#include "engine/Material.h"

#include <cstddef>
#include <memory>

namespace Engine {

template <class T>
class ComponentList;
class Canvas;
class RectTransform;

enum class GraphicKind
{
	Image,
	Text,
};

// Base of what a canvas draws (images and texts). Its rectangle is its RectTransform's; it is a
// target of UI pointer casts when raycastTarget is set. The colour a back end draws is color
// times the tint that selectables give it, with the alpha of enclosing canvas groups.
class Graphic : public Component
{
public:
	static constexpr ComponentKind KIND = ComponentKind::Graphic;
	Graphic() { MarkKind(KIND); }
	virtual GraphicKind Kind() const = 0;
	// The element's own sizes for layout groups and content fitting (axis 0 x, 1 y).
	virtual LayoutSizes Sizes(int /*axis*/) const { return {}; }

	RectTransform *rectTransform() const;
	Canvas *canvas() const;
	Color DrawColor() const;
	// Whether the pointer at a world point hits it (inside the rectangle).
	virtual bool HitTest(Vector2 worldPoint) const;

	// Set by selectable transitions; multiplies color.
	void SetTint(Color value) { tint = value; }
	Color Tint() const { return tint; }
	// Call after a change of the element's own sizes (text, font): marks the canvas for a layout
	// rebuild where a layout reads them.
	void SetDirty() const;

	// The element's own copy of its material (made on first use).
	Material &materialInstance();
	const Material *CurrentMaterial() const { return ownMaterial ? ownMaterial.get() : material; }

	// Authored.
	Color color = Color::White();
	bool raycastTarget = true;
	const Material *material = nullptr;

protected:
	void OnEnable() override;
	void OnDisable() override;

private:
	friend class ComponentList<Graphic>;

	Color tint = Color::White();
	std::unique_ptr<Material> ownMaterial;
	// Its place in the world's list of enabled graphics: enabling and disabling are constant time.
	std::size_t listSlot = static_cast<std::size_t>(-1);
};

} // namespace Engine
