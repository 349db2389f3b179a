/*
 * Supplies a renderer's draw order and material: the cached layer value and creation stamp feed
 * GetSortKey, and a private material copy, once made, hides the shared one.
 */
#include "engine/Renderer.h"

#include "engine/ComponentList.h"
#include "engine/SortingLayer.h"

namespace Engine {

namespace {

std::uint64_t nextStamp = 0;

} // namespace

Renderer::Renderer() : stamp(++nextStamp) {}

int Renderer::SortingLayerValue() const
{
	// sortingLayerName is a public field with no setter to drop the cache, so each call compares
	// it.
	if (cachedGeneration != SortingLayer::Generation() || cachedLayerName != sortingLayerName)
	{
		cachedLayerValue = SortingLayer::GetLayerValueFromName(sortingLayerName);
		cachedLayerName = sortingLayerName;
		cachedGeneration = SortingLayer::Generation();
	}
	return cachedLayerValue;
}

Material &Renderer::material()
{
	if (!ownMaterial)
	{
		ownMaterial = sharedMaterial ? std::make_unique<Material>(*sharedMaterial) : std::make_unique<Material>();
		ownMaterial->resourcePath.clear();
		if (sharedMaterial)
			ownMaterial->name = (sharedMaterial->name.empty() ? sharedMaterial->resourcePath : sharedMaterial->name) + " (Instance)";
	}
	return *ownMaterial;
}

void Renderer::SetSharedMaterial(const Material *value)
{
	sharedMaterial = value;
	// Destroys the private copy with its changes; references from material() dangle afterwards.
	ownMaterial.reset();
}

void Renderer::OnEnable()
{
	// Enabled renderers only are listed, each in its world's list.
	ComponentList<Renderer>::Of(World::Require()).Add(this);
}

void Renderer::OnDisable()
{
	ComponentList<Renderer>::Of(World::Require()).Remove(this);
}

} // namespace Engine
