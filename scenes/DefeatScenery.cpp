#include "scenes/DefeatScenery.h"

#include "battle/BattleManager.h"
#include "combat/EventSequencing.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "scenes/PresentationTemplates.h"
#include "scenes/SceneParts.h"

#include <string>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using SceneParts::SpriteAt;

// The oni mask rises over the middle of the field and is gone before the first turn's cards.
constexpr Vector3 BOSS_MASK_POSITION{0, 1.2f, 0};
constexpr float BOSS_MASK_SECONDS = 2.4f;
// The death mask starts as a speck on the fallen player (the defeat grows it to 18).
constexpr float DEATH_MASK_START = 0.05f;
constexpr float ICON_UNITS = 5.12f;
// The underworld sits over the act's tint, under its places; its figures over those.
constexpr int HELL_GROUND_ORDER = -98;
constexpr int HELL_FIGURE_ORDER = -95;
// The fallen character stands chained beside the death panel, which covers the middle of the
// view: right of it the band is widest at both 16:9 and 4:3, and clear of the HUD's side buttons.
constexpr Vector3 FALLEN_POSITION{9, -0.3f, 0};
constexpr float FALLEN_SIZE = 2.4f;

struct Figure
{
	const char *icon;
	Vector3 at;
	float size;
	Color color;
};

void InsideMask(GameObject &parent, const Figure &figure, int order)
{
	GameObject &object = GameObject::Create(figure.icon, parent);
	object.GetTransform().SetLocalPosition(figure.at);
	const float scale = figure.size / ICON_UNITS;
	object.GetTransform().SetLocalScale({scale, scale, 1});
	object.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) {
		r.sprite = SpriteAt(std::string("Icons/") + figure.icon);
		r.color = figure.color;
		r.sortingOrder = order;
		r.maskInteraction = Engine::MaskInteraction::VisibleInsideMask;
	});
}

ListEventsVfx Step(float delay, Engine::Ref<GameObject> target, bool show)
{
	ListEventsVfx step;
	step.m_Delay = delay;
	step.m_OnEvent.Subscribe([target, show] { Engine::SetActive(target, show); });
	return step;
}

void BuildBossMask(BattleManager &bm)
{
	GameObject &mask = GameObject::Create("Boss Mask");
	mask.GetTransform().SetPosition(BOSS_MASK_POSITION);
	GameObject *intro = PresentationTemplates::HiddenEffect("VFX/Boss/Mask Intro", mask.GetTransform(), "Oni Mask");
	EventSequencing &events = mask.AddComponent<EventSequencing>();
	if (intro)
	{
		const Engine::Ref<GameObject> shown(*intro);
		events.m_OnEnter.push_back(Step(0, shown, true));
		events.m_OnEnter.push_back(Step(BOSS_MASK_SECONDS, shown, false));
		events.m_OnExit.push_back(Step(0, shown, false));
	}
	bm.maskBoss = mask.GetTransform();
}

struct Fallen
{
	const char *name;
	const char *picture; // the skin's own icon, as the battle body wears it
	Color tint;          // the character's colour
	Engine::Ref<GameObject> BattleManager::*field;
};

// One character part of the underworld: the character's picture in its skin, its soul rising
// over it and the manacles under it; hidden until the battle shows the run's own.
void BuildFallen(GameObject &hell, const Fallen &fallen, BattleManager &bm)
{
	GameObject &part = GameObject::Create(fallen.name, hell);
	const Vector3 at = FALLEN_POSITION;
	InsideMask(part, Figure{"soul", at + Vector3{0, 2.0f, 0}, 1.3f, Color(1, 0.9f, 0.78f, 0.85f)}, HELL_FIGURE_ORDER + 2);
	InsideMask(part, Figure{fallen.picture, at, FALLEN_SIZE, fallen.tint}, HELL_FIGURE_ORDER + 3);
	InsideMask(part, Figure{"manacles", at + Vector3{0, -1.45f, 0}, 1.4f, Color(0.86f, 0.7f, 0.52f, 1)}, HELL_FIGURE_ORDER + 4);
	part.SetActive(false);
	bm.*fallen.field = part;
}

void BuildUnderworld(BattleManager &bm, Vector3 playerPosition)
{
	GameObject &deathMask = GameObject::Create("Death Mask");
	deathMask.GetTransform().SetPosition(playerPosition);
	deathMask.GetTransform().SetLocalScale({DEATH_MASK_START, DEATH_MASK_START, 1});
	deathMask.AddComponent<Engine::SpriteMask>([](Engine::SpriteMask &m) { m.sprite = SpriteAt("Sprites/Effects/Disc"); });
	bm.deathMask = deathMask.GetTransform();

	GameObject &jigoku = GameObject::Create("Jigoku");
	// Child 0: the flames, lit once the mask grows.
	GameObject &flames = GameObject::Create("Hell Flames", jigoku);
	if (GameObject *fire = PresentationTemplates::HiddenEffect("VFX/Defeat/Hell Flames", flames.GetTransform(), "Fire"))
		fire->SetActive(true);
	const Color ember(1, 0.36f, 0.16f, 0.9f);
	for (const Figure &f : {Figure{"flame", {-11, -4.6f, 0}, 3.2f, ember}, Figure{"fire", {-3.5f, -5, 0}, 2.6f, ember},
	                        Figure{"flame", {4, -4.8f, 0}, 3.0f, ember}, Figure{"fire", {11.5f, -4.6f, 0}, 3.4f, ember}})
		InsideMask(flames, f, HELL_FIGURE_ORDER + 1);
	flames.SetActive(false);
	// Child 1: the ground and the gate of the underworld.
	GameObject &ground = GameObject::Create("Hell", jigoku);
	ground.AddComponent<Engine::SpriteRenderer>([](Engine::SpriteRenderer &r) {
		r.sprite = SpriteAt("Sprites/UI/Bar Fill Sliced");
		r.drawMode = Engine::SpriteDrawMode::Sliced;
		r.size = {60, 36};
		r.color = Color(0.16f, 0.01f, 0.02f, 1);
		r.sortingOrder = HELL_GROUND_ORDER;
		r.maskInteraction = Engine::MaskInteraction::VisibleInsideMask;
	});
	const Color shade(0.02f, 0, 0.01f, 0.85f);
	for (const Figure &f : {Figure{"temple-gate", {0, 1.6f, 0}, 9.5f, shade}, Figure{"burning-skull", {-8.5f, 3.4f, 0}, 3.4f, shade},
	                        Figure{"burning-skull", {8.5f, 3.4f, 0}, 3.4f, shade}, Figure{"oni", {0, 5.6f, 0}, 2.6f, Color(0.8f, 0.1f, 0.08f, 0.9f)}})
		InsideMask(ground, f, HELL_FIGURE_ORDER);
	// Children 2 to 5: the fallen character, by character and skin.
	const Color accursed = *Color::Parse("#E46A5C");
	const Color huntress = *Color::Parse("#9FC4E8");
	for (const Fallen &fallen : {Fallen{"Accursed", "oni", accursed, &BattleManager::jigokuAccursed},
	                             Fallen{"Accursed Human", "samurai-helmet", accursed, &BattleManager::jigokuSkinAccursed},
	                             Fallen{"Huntress", "hood", huntress, &BattleManager::jigokuHuntress},
	                             Fallen{"Huntress Skin", "hooded-assassin", huntress, &BattleManager::jigokuSkinHuntress}})
		BuildFallen(jigoku, fallen, bm);
	jigoku.SetActive(false);
	bm.jigoku = jigoku;
}

} // namespace

void DefeatScenery::Build(BattleManager &bm, Vector3 playerPosition)
{
	BuildBossMask(bm);
	BuildUnderworld(bm, playerPosition);
}

} // namespace Rivo
