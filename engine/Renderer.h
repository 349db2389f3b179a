#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

template <class T>
class ComponentList;

// What a back end draws for a renderer.
enum class RendererKind
{
	Sprite,
	Line,
	Text,
	SpriteShape,
	Particles,
	SpriteMask,
	Skeleton,
};

// How a renderer is cut by sprite masks.
enum class MaskInteraction
{
	None,
	VisibleInsideMask,
	VisibleOutsideMask,
};

// Draw order of renderers and of the colliders they sit with: sorting layer, then order in the
// layer, then the newer renderer on top.
struct SortKey
{
	int layer = 0;
	int order = 0;
	std::uint64_t stamp = 0;

	// Lower draws first (further back).
	bool operator<(const SortKey &o) const
	{
		if (layer != o.layer)
			return layer < o.layer;
		if (order != o.order)
			return order < o.order;
		return stamp < o.stamp;
	}
};

// Base of the components that draw in the world (outside canvases). The state is plain values
// that a back end reads; headless nothing draws. A renderer takes part while enabled on an
// active object.
class Renderer : public Component
{
public:
	virtual RendererKind Kind() const = 0;
	// World-space bounds of what it draws.
	virtual Rect Bounds() const = 0;

	int SortingLayerValue() const;
	SortKey GetSortKey() const { return {SortingLayerValue(), sortingOrder, stamp}; }

	// The renderer's own copy of its material (made from sharedMaterial on first use), so changes
	// reach this renderer only.
	Material &material();
	// What it draws with: its own copy when one was made, else the shared material (may be null).
	const Material *CurrentMaterial() const { return ownMaterial ? ownMaterial.get() : sharedMaterial; }
	void SetSharedMaterial(const Material *value);

	// Authored.
	std::string sortingLayerName = "Default";
	int sortingOrder = 0;
	const Material *sharedMaterial = nullptr;

protected:
	Renderer();
	void OnEnable() override;
	void OnDisable() override;

private:
	friend class ComponentList<Renderer>;

	std::unique_ptr<Material> ownMaterial;
	std::uint64_t stamp = 0;
	// Its place in the world's list of enabled renderers: enabling and disabling are constant time.
	std::size_t listSlot = static_cast<std::size_t>(-1);
	mutable std::string cachedLayerName;
	mutable int cachedLayerValue = 0;
	mutable unsigned cachedGeneration = 0;
};

} // namespace Engine
