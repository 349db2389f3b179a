#pragma once

#include "engine/WorldService.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class LayoutGroup;
class World;
template <class T>
class ComponentList;

// The UI of one world: its canvases, and the layout phase that fits root canvases to the screen
// and rebuilds the layout of every canvas changed since (a layout group whose shown children
// changed counts as a change). Nothing is rebuilt while nothing changes.
class UISystem : public WorldService
{
public:
	explicit UISystem(World &world);
	~UISystem() override;

	static UISystem &Of(World &world);
	static UISystem *Find();

	void Add(Canvas &canvas);
	void Remove(Canvas &canvas);
	// Enabled canvases on active objects, in the order they were enabled.
	template <class Visit>
	void ForEachCanvas(Visit &&visit);

	// The layout phase.
	void RebuildLayouts();

private:
	World &world;
	// Made with the system, so they outlive it (services go in the reverse order they were made):
	// read every frame, so kept rather than looked up.
	ComponentList<Canvas> &canvases;
	ComponentList<LayoutGroup> &groups;
	int systemId = 0;
	// The tree epoch and group list version of the last comparison of group children.
	std::uint64_t groupsCheckedAt = 0;
	std::uint64_t groupListCheckedAt = 0;
};

} // namespace Engine

#include "engine/Canvas.h"
#include "engine/ComponentList.h"

namespace Engine {

template <class Visit>
void UISystem::ForEachCanvas(Visit &&visit)
{
	canvases.ForEach([&](Canvas &canvas) {
		if (canvas.isActiveAndEnabled())
			visit(canvas);
	});
}

} // namespace Engine
