/*
 * Describes the battle backgrounds of six acts as lists of templates, each registered in the
 * resources under its own path. Environments asks Made for the whole set, Made builds each act
 * through Environment, and each piece goes through Registered, which reuses a template already
 * known at its path. Registering stores a build function; the sprites appear when that function
 * runs on a root object. The finished list is kept in a static and handed out again until the
 * resources' epoch moves.
 */
#include "scenes/ActScenery.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "scenes/SceneParts.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using SceneParts::SpriteAt;

// Icons are 512-pixel pictures at 100 pixels a unit.
constexpr float ICON_UNITS = 5.12f;
// Behind the combatants, in front of the backdrop.
constexpr int TINT_ORDER = -99;
// Higher orders draw later, so the tint at -99 lies beneath these pieces and does not colour them:
// boss place, then places, then weather on top.
constexpr int BOSS_PLACE_ORDER = -97;
constexpr int PLACE_ORDER = -96;
constexpr int WEATHER_ORDER = -94;

struct Prop
{
	const char *icon;
	Vector3 at;
	float size;
};

void Sprite(GameObject &root, const Prop &prop, Color color, int order)
{
	GameObject &object = GameObject::Create(prop.icon, root);
	object.GetTransform().SetLocalPosition(prop.at);
	// size is the wanted width in world units: a prop of size 3.4 gets the scale 3.4 / 5.12, about
	// 0.66.
	const float scale = prop.size / ICON_UNITS;
	object.GetTransform().SetLocalScale({scale, scale, 1});
	object.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) {
		r.sprite = SpriteAt(std::string("Icons/") + prop.icon);
		r.color = color;
		r.sortingOrder = order;
	});
}

// The template at path, registered from make()'s build function when missing: every battle asks
// for all of them, and the scenery is registered once.
template <class Make>
Engine::Template Registered(const std::string &path, Make &&make)
{
	if (const Engine::Template *known = Engine::Resources::Load<Engine::Template>(path))
		return *known;
	return Engine::Template::Register(path, make());
}

// A wash of colour over the whole view.
Engine::Template DayTime(const std::string &name, Color color)
{
	// The path holds no region, so all six acts share the same four day templates; the first act
	// registers them and the others find them.
	return Registered("Scenery/Day/" + name, [color] {
		return [color](GameObject &root) {
			root.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) {
				r.sprite = SpriteAt("Sprites/UI/Bar Fill Sliced");
				r.drawMode = Engine::SpriteDrawMode::Sliced;
				r.size = {40, 24};
				r.color = color;
				r.sortingOrder = TINT_ORDER;
			});
		};
	});
}

Engine::Template Props(const std::string &path, std::initializer_list<Prop> props, Color color, int order)
{
	// The path alone decides what comes back: a second call with the same path gets the first
	// template, whatever props, colour or order it passes.
	return Registered(path, [props, color, order] {
		// An initializer_list does not own its elements, which are gone once the caller's
		// expression ends. The stored build function runs later, so it needs its own copy in a
		// vector.
		return [kept = std::vector<Prop>(props), color, order](GameObject &root) {
			for (const Prop &prop : kept)
				Sprite(root, prop, color, order);
		};
	});
}

std::vector<Engine::Template> Days()
{
	return {DayTime("Dawn", Color(0.96f, 0.64f, 0.38f, 0.14f)), DayTime("Noon", Color(1, 0.95f, 0.77f, 0.08f)),
	        DayTime("Dusk", Color(0.54f, 0.23f, 0.42f, 0.2f)), DayTime("Night", Color(0.04f, 0.1f, 0.23f, 0.32f))};
}

// Weather: nothing, or faint shapes drifting over the field.
std::vector<Engine::Template> Weather(const std::string &region, const char *icon)
{
	const Color faint(1, 1, 1, 0.16f);
	// Clear is a real template with no props, so clear weather is an ordinary entry of the list
	// rather than a special case.
	return {Props("Scenery/" + region + "/Clear", {}, faint, WEATHER_ORDER),
	        Props("Scenery/" + region + "/Weather",
	              {{icon, {-11, 5.5f, 0}, 1.1f}, {icon, {-3, 6.4f, 0}, 0.8f}, {icon, {4, 5.2f, 0}, 1.0f},
	               {icon, {10.5f, 6.1f, 0}, 0.9f}, {icon, {-7, 3.6f, 0}, 0.7f}, {icon, {7.5f, 3.9f, 0}, 0.7f}},
	              faint, WEATHER_ORDER)};
}

std::vector<Engine::Template> Places(const std::string &region, const char *a, const char *b, const char *c)
{
	const Color shade(0.05f, 0.02f, 0.03f, 0.55f);
	return {Props("Scenery/" + region + "/Place A",
	              {{a, {-12.5f, 2.2f, 0}, 3.4f}, {b, {12.4f, 2.6f, 0}, 3.6f}, {a, {-4.5f, 3.6f, 0}, 2.2f}}, shade, PLACE_ORDER),
	        Props("Scenery/" + region + "/Place B",
	              {{c, {11.8f, 2.9f, 0}, 4.2f}, {a, {-12, 2.4f, 0}, 3}, {b, {3.5f, 4.4f, 0}, 2.0f}}, shade, PLACE_ORDER)};
}

std::vector<Engine::Template> BossPlaces(const std::string &region, const char *icon)
{
	return {Props("Scenery/" + region + "/Boss Place", {{icon, {5, 4.2f, 0}, 7.5f}},
	              Color(0.22f, 0.04f, 0.05f, 0.45f), BOSS_PLACE_ORDER)};
}

ActManager::ActEnvironment Environment(const std::string &region, const char *weather, const char *a, const char *b,
                                       const char *c, const char *boss)
{
	return {Days(), Weather(region, weather), Places(region, a, b, c), BossPlaces(region, boss)};
}

std::vector<ActManager::ActEnvironment> Made()
{
	// The region names become path segments, so each has to differ from the others, or two acts
	// would share the first one's weather and places.
	return {
	    Environment("Crimson Forest", "maple-leaf", "pine-tree", "shinto-shrine", "willow-tree", "temple-gate"),
	    Environment("Rotten Swamp", "fog", "swamp", "dead-wood", "lotus", "pagoda"),
	    Environment("Oni no Tani", "paper-lantern", "pagoda", "village", "mountains", "castle"),
	    Environment("Zen Desert", "sun", "desert", "bonsai-tree", "japanese-bridge", "temple-gate"),
	    Environment("Castle", "falling-leaf", "mountains", "pagoda", "castle", "castle"),
	    Environment("Endless", "moon", "mountains", "castle", "pagoda", "castle"),
	};
}

} // namespace

// Every battle asks; the answer depends only on what the resources answer, so it is made again
// only when that may have changed (its own registrations included).
std::shared_ptr<const std::vector<ActManager::ActEnvironment>> ActScenery::Environments()
{
	static std::shared_ptr<const std::vector<ActManager::ActEnvironment>> made;
	static std::uint64_t madeAt = 0;
	if (!made || made->empty() || madeAt != Engine::Resources::AnswersEpoch())
	{
		made = std::make_shared<const std::vector<ActManager::ActEnvironment>>(Made());
		// Read after Made, whose registrations can move the epoch themselves. Taken before, the
		// stored number would already be out of date and the next call would build the list again.
		madeAt = Engine::Resources::AnswersEpoch();
	}
	// Callers share ownership, so a list handed out earlier stays alive after a rebuild replaces
	// the static.
	return made;
}

} // namespace Rivo
