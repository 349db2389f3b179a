/*
 * Picks a random mountain or object picture for a map decoration. At start-up the current act
 * chooses a resource folder, LoadProps fills both lists from it, and SelectSprite draws one entry
 * from the list that the type names. The lists must be filled before a selection, because Show
 * leaves the sprite alone when its list is empty.
 */
#include "run/BackgroundImages.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "run/SessionManager.h"

namespace Rivo
{

namespace
{

const char *RegionFolder(int act)
{
	switch (act)
	{
	case 1:
		return "Crimson Forest";
	case 2:
		return "RottenSwamp";
	case 3:
		return "OniNoTani";
	case 4:
		return "ZenDesert";
	default:
		return "";
	}
}

std::vector<const Engine::Sprite *> Pictures(const std::string &folder)
{
	std::vector<const Engine::Sprite *> out;
	for (const Engine::Sprite *sprite : Engine::Resources::LoadAll<Engine::Sprite>(folder))
		out.push_back(sprite);
	return out;
}

} // namespace

void BackgroundImages::LoadProps(int currentAct)
{
	// Cleared before the folder check, so an act without a region leaves both lists empty instead
	// of keeping the previous act's pictures.
	mountains.clear();
	objects.clear();
	const std::string folder = RegionFolder(currentAct);
	if (folder.empty())
		return;
	mountains = Pictures("Decorations maps/" + folder + "/Mountains");
	Engine::Debug::Log("No. loadMountains " + std::to_string(mountains.size()));
	objects = Pictures("Decorations maps/" + folder + "/Objects");
	Engine::Debug::Log("No. loadObjectsv " + std::to_string(objects.size()));
}

void BackgroundImages::SelectSprite(int kind)
{
	if (kind == 0)
		SelectMountain();
	else if (kind == 1)
		SelectObjects();
}

void BackgroundImages::SelectMountain()
{
	Show(mountains);
}

void BackgroundImages::SelectObjects()
{
	Show(objects);
}

void BackgroundImages::Show(const std::vector<const Engine::Sprite *> &list)
{
	Engine::SpriteRenderer *renderer = sp.Get();
	if (!renderer || list.empty())
		return;
	// The index relies on Range excluding its upper bound: with three pictures it yields 0, 1 or
	// 2.
	renderer->sprite = list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

void BackgroundImages::Start()
{
	// Runs after the map's start-up, so its draws come after the map's seeded sequence.
	if (!sp)
		if (Engine::SpriteRenderer *renderer = GetGameObject().GetComponent<Engine::SpriteRenderer>())
			sp = *renderer;
	LoadProps(SessionManager::singleton().currentAct);
	SelectSprite(type);
}

} // namespace Rivo
