#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace Engine
{
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Rivo
{

// A decoration of the act map's sheet: a mountain or an object of the act's region, drawn at
// random from the region's folders under "Decorations maps/".
class BackgroundImages : public Engine::Component
{
public:
	// Fills both lists with the region's pictures (acts 1 to 4; any other act has none).
	void LoadProps(int currentAct);
	// Type 0 shows a random mountain, type 1 a random object, any other type nothing.
	void SelectSprite(int type);
	void SelectMountain();
	void SelectObjects();

	std::vector<const Engine::Sprite *> mountains;
	std::vector<const Engine::Sprite *> objects;
	Engine::Ref<Engine::SpriteRenderer> sp;

	// Authored: what the decoration shows once its scene has started.
	int type = 0;

protected:
	void Start() override;

private:
	void Show(const std::vector<const Engine::Sprite *> &list);
};

} // namespace Rivo
