// BattleManager: the enemies of a battle: the group drawn from the battle definition, each enemy's
// creation (scaling, act colours, hit effects, first intent, initial cards), the layout on the
// grid slots, summoned enemies and their re-layout.
#include "battle/BattleManager.h"

#include "combat/CharacterEvent.h"
#include "combat/ControllerHook.h"
#include "combat/SummonParticleMovement.h"
#include "combat/GameRandom.h"
#include "combat/Intents.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/ContentReader.h"
#include "content/ScaleStats.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Rivo
{

namespace
{

// Enemies are built from a template and a definition, then kept in enemyControllers, the list that
// both placement and turn order work on. CreateStartingEnemies creates them one by one and then
// places the whole group; summoned enemies arrive later through the EnemyController routine or
// through CreateSummonedEnemy. PlaceEnemies2 splits the list by rank, hands out slots through
// PlaceEnemies3 and SortBySize, and rebuilds enemyControllers from rearrangeEnemyControllers,
// which those two fill during the pass. Placement reads the boxes and renderers found at creation,
// so creation has to be complete before an enemy is placed.
constexpr float SUMMON_TRAIL_DELAY = 0.2f;
// EnemyController waits out both delays in turn, so a summoned enemy appears 0.9 seconds after the
// routine starts. The trail object is given this same time to live and goes as the enemy comes.
constexpr float SUMMON_APPEAR_DELAY = 0.7f;

// Shadow and fog colours by act 0 to 6.
constexpr std::array<const char *, 7> ACT_COLOURS = {"FF5600", "B700FF", "FFEC00", "0035FF",
                                                     "00E5FF", "FF5600", "FF5600"};

struct SlotLayer
{
	// Added to playerLayer: with a player layer of 10, slot 1 draws at 1, behind the player, and
	// slot 2 at 16, in front.
	int offset;
	// Also moves the enemy to z = -1 in TakeLayer.
	bool inFront;
};
// Sorting offsets of the grid slots 0 to 5; slot 6 and above take 0.
constexpr std::array<SlotLayer, 6> SLOT_LAYERS = {{
    {-3, false},
    {-9, false},
    {6, true},
    {3, true},
    {-6, false},
    {6, true},
}};

// An enemy without a box counts as width 0, so SortBySize puts it behind those that have one.
float Width(const ControllerHook &e)
{
	const Engine::BoxCollider2D *box = e.collider.Get();
	return box ? box->bounds().width : 0;
}

float Height(const Engine::GameObject &object)
{
	const Engine::BoxCollider2D *box = object.GetComponentInChildren<Engine::BoxCollider2D>();
	return box ? box->bounds().height : 0;
}

float Width(const Engine::GameObject &object)
{
	const Engine::BoxCollider2D *box = object.GetComponentInChildren<Engine::BoxCollider2D>();
	return box ? box->bounds().width : 0;
}

// The model's parts the rules reach by field: its renderer and its box.
void TakeModelParts(ControllerHook &e)
{
	// A part that is already set is kept. Without a hook both stay as they are, and the users of
	// mesh and collider check for null.
	AnimatorHook *body = e.FirstHook();
	if (!body)
		return;
	if (!e.mesh)
		e.mesh = body->GetGameObject().GetComponentInChildren<Engine::SpriteRenderer>();
	if (!e.collider)
		e.collider = body->GetGameObject().GetComponentInChildren<Engine::BoxCollider2D>();
}

// The gap between a lone boss and the enemies lined up beside it, and between them; the room a
// bar keeps on its left for its shield badge.
constexpr float BESIDE_BOSS_GAP = 0.25f;
constexpr float SHIELD_ROOM = 0.6f;
// Slots before this one stand in the front row.
constexpr std::size_t FRONT_ROW_END = 4;

// The width an enemy takes in the row: its box, or its health bar when wider (a small model's bar
// is its rank's), with the shield badge's room on the left.
struct Span
{
	float xMin, xMax;
};
std::optional<Span> SpanOf(const ControllerHook &e)
{
	const Engine::BoxCollider2D *box = e.collider.Get();
	if (!box)
		return std::nullopt;
	const Engine::Rect body = box->bounds();
	Span span{body.xMin(), body.xMax()};
	if (const Engine::GameObject *bar = e.activeLifeBar.Get())
		if (const Engine::Transform *frame = bar->GetTransform().Find("Frame"))
			if (const auto *r = frame->GetGameObject().GetComponent<Engine::SpriteRenderer>())
			{
				const Engine::Rect drawn = r->Bounds();
				span = {std::min(span.xMin, drawn.xMin() - SHIELD_ROOM), std::max(span.xMax, drawn.xMax())};
			}
	return span;
}

// A lone boss stands in slot 0, across the row's middle slots: the others (in slot order, widest
// first) line up to its left, clear of its body, its bar and one another. Only the drawing moves:
// the slots, layers and turn order stay.
void LineUpLeftOf(const ControllerHook &boss, const std::vector<ControllerHook *> &others)
{
	const std::optional<Span> bossSpan = SpanOf(boss);
	if (!bossSpan)
		return;
	// x is the right edge allowed for the next enemy. With the boss's span starting at 2.0 it is
	// 1.75; an enemy spanning 0 to 1 moves right by 0.75, and x drops by its width and the gap to
	// 0.5.
	float x = bossSpan->xMin - BESIDE_BOSS_GAP;
	// Walked backwards, so the last of the slot order stands next to the boss and the first ends
	// up farthest left.
	for (auto e = others.rbegin(); e != others.rend(); ++e)
	{
		const std::optional<Span> span = SpanOf(**e);
		if (!span)
			continue;
		Engine::Transform &t = (*e)->GetTransform();
		const Engine::Vector3 p = t.Position();
		// Shifts by the distance between the span's right edge and x, because the transform's
		// origin need not lie on either edge of the span.
		t.SetPosition(Engine::Vector3(p.x + x - span->xMax, p.y, p.z));
		x -= span->xMax - span->xMin + BESIDE_BOSS_GAP;
	}
}

bool Contains(const std::vector<int> &list, int value)
{
	return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Draws one group of the battle and returns its definitions, skipping references that give none; a
// battle without groups gives an empty list. The drawn number is used directly as an index, so the
// draw must exclude its upper bound.
std::vector<const Characters *> BattleManager::RandomEnemies(const BattleHolder &b)
{
	auto groupAt = [&](int index)
	{
		std::vector<const Characters *> group;
		for (const auto &enemy : b.enemyGroups[static_cast<std::size_t>(index)].enemies)
			if (const Characters *definition = enemy.Get())
				group.push_back(definition);
		return group;
	};
	const int count = static_cast<int>(b.enemyGroups.size());
	if (count == 0)
		return {};
	const std::string_view name = AssetNameOf(b.resourcePath);
	if (name.find("ElitesOnly") == std::string_view::npos)
		return groupAt(GameRandom::Range(0, count));

	// An elites-only battle repeats no group until every group was fought in this act.
	std::vector<int> candidates;
	for (int i = count - 1; i >= 0; --i)
		if (!Contains(elitesPlayed, i))
			candidates.push_back(i);
	if (candidates.empty())
	{
		const int g = GameRandom::Range(0, count);
		// The record restarts with the group just drawn. With three groups all fought and 1 drawn,
		// the next call chooses between 2 and 0.
		elitesPlayed = {g};
		return groupAt(g);
	}
	const int chosen = candidates[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())))];
	elitesPlayed.push_back(chosen);
	return groupAt(chosen);
}

// PlaceEnemies2 leaves the list in reverse placement order with one pair exchanged, and
// ReorganizeForAttack then turns it round. An empty entry in enemies creates nothing; the position
// after it is clamped to the list's end, so the list has no gap.
void BattleManager::CreateStartingEnemies()
{
	for (std::size_t i = 0; i < enemies.size(); ++i)
		if (const Characters *definition = enemies[i])
			CreateEnemyController(*definition, static_cast<int>(i), false, false);
	PlaceEnemies2();
	ReorganizeForAttack();
}

// Builds one enemy and inserts it at pos, clamped to the list's bounds. It returns null, with an
// error logged, when there is no template or the template has no combatant. It does not place the
// enemy on a slot; the caller arranges that.
ControllerHook *BattleManager::CreateEnemyController(const Characters &id, int pos, bool paralysed, bool revived)
{
	if (!hookTemplate.IsSet())
	{
		Engine::Debug::LogError("CreateEnemyController: the battle has no enemy template for " + id.enemyName);
		return nullptr;
	}
	Engine::GameObject &object = Engine::Instantiate(hookTemplate);
	ControllerHook *made = object.GetComponentInChildren<ControllerHook>();
	if (!made)
	{
		Engine::Debug::LogError("CreateEnemyController: the enemy template has no combatant");
		Engine::Destroy(object);
		return nullptr;
	}
	ControllerHook &e = *made;
	// Set ahead of Init, so the mark is already there when Init runs.
	if (revived)
		e.bossRevived = true;
	e.Init(id);
	TakeModelParts(e);
	if (paralysed)
		e.paralyzedEnemy = true;
	// Has to follow TakeModelParts, because the colours go to the children of the mesh found
	// there.
	ApplyFogAndShadow(e);
	ScaleEnemies(e);
	LoadEtherealDifficulty(e);
	SetVfxs(e);

	// An enemy summoned by a death materialises, skips its first turn and starts in its second
	// behaviour state.
	if (summonedEnemy)
	{
		StartRoutine(e.Recreate());
		e.summonParalysis = true;
		summoned.emplace_back(e.GetGameObject());
		// One creation uses up the flag, so the next enemy is an ordinary one unless the flag is
		// raised again.
		summonedEnemy = false;
		e.character->stateIndex = 1;
		if (ControllerHook *player = playerController.Get(); player && player->explosiveEnemies)
			e.dontExplode = true;
	}

	// Comes after the summoned branch so that the draw sees the stateIndex set there.
	LoadNextIntent(e);
	const std::size_t at = std::min(static_cast<std::size_t>(std::max(pos, 0)), enemyControllers.size());
	enemyControllers.insert(enemyControllers.begin() + static_cast<std::ptrdiff_t>(at), Engine::Ref<ControllerHook>(e));
	// Copy: a card may change the definition's list while it is walked.
	const std::vector<Engine::AssetRef<CardBase>> initial = e.character->initialCards;
	for (const auto &card : initial)
		if (const CardBase *c = card.Get())
			e.ApplyCard(c, false, *this, &e, false, false);
	return &e;
}

// Rebuilds the slots and the list from the living references; a dead one drops out here, and an
// enemy without a character counts as common. It can be run again whenever the group changes.
void BattleManager::PlaceEnemies2()
{
	std::vector<Engine::Ref<ControllerHook>> commons, elites, bosses;
	for (const auto &ref : enemyControllers)
		if (ControllerHook *e = ref.Get())
		{
			const RankType rank = e->character ? e->character->rankType : RankType::common;
			(rank == RankType::common ? commons : rank == RankType::elite ? elites : bosses).push_back(ref);
		}
	// The PlaceEnemies3 calls append to this list, so a leftover from the last pass would put
	// enemies in twice. Their order fixes the list as bosses, elites, commons.
	rearrangeEnemyControllers.clear();
	PlaceEnemies3(bosses, 0);
	PlaceEnemies3(elites, 1);
	PlaceEnemies3(commons, 1);
	// Elites and commons share this counter: two elites take slots 1 and 2 and a common slot 3. It
	// goes back to 1 so that the next pass starts from the same slot.
	currentEnemyPos = 1;
	if (bosses.size() == 1 && bosses.front() && rearrangeEnemyControllers.size() > 1)
	{
		// The front row only (slots 1 to 3): more in it would reach the player.
		std::vector<ControllerHook *> others;
		for (std::size_t i = 1; i < std::min<std::size_t>(rearrangeEnemyControllers.size(), FRONT_ROW_END); ++i)
			if (ControllerHook *e = rearrangeEnemyControllers[i].Get())
				others.push_back(e);
		LineUpLeftOf(*bosses.front(), others);
	}

	// Placed A, B, C without a boss, the list becomes C, B, A and the exchange makes it C, A, B;
	// ReorganizeForAttack turns that into B, A, C. With A as a boss the other pair is exchanged,
	// giving B, C, A and then A, C, B.
	enemyControllers.assign(rearrangeEnemyControllers.rbegin(), rearrangeEnemyControllers.rend());
	// The turn order is the placement order with one pair exchanged.
	const int n = static_cast<int>(enemyControllers.size());
	const int b = static_cast<int>(bosses.size());
	auto swapAt = [&](int i, int j)
	{ std::swap(enemyControllers[static_cast<std::size_t>(i)], enemyControllers[static_cast<std::size_t>(j)]); };
	if (n >= 3 && b > 0)
		swapAt(n - 2, n - 3);
	else if ((n >= 3 && b == 0) || (n == 2 && b == 0))
		swapAt(n - 1, n - 2);
}

// A rankKind of 0 means bosses, kept in list order; other values take the widest first from
// currentEnemyPos on. Both branches also record the enemies in rearrangeEnemyControllers, the
// second through SortBySize. The result is 0 in both.
float BattleManager::PlaceEnemies3(const std::vector<Engine::Ref<ControllerHook>> &list, int rankKind)
{
	auto place = [&](ControllerHook &e, int slot)
	{
		// A slot without a position leaves the enemy where it stands, but its layer is still set.
		if (slot < static_cast<int>(enemyPositions.size()))
			if (Engine::Transform *position = enemyPositions[static_cast<std::size_t>(slot)].Get())
			{
				e.GetTransform().SetParent(position, true);
				e.GetTransform().SetLocalPosition(Engine::Vector3());
			}
		// Must follow the move to the slot: resetting the local position afterwards would undo the
		// z that TakeLayer gives front slots.
		TakeLayer(slot, e);
	};
	if (rankKind == 0)
	{
		for (std::size_t i = 0; i < list.size(); ++i)
			if (ControllerHook *e = list[i].Get())
			{
				place(*e, list.size() == 1 ? 0 : static_cast<int>(i) + 1);
				rearrangeEnemyControllers.push_back(list[i]);
			}
		return 0;
	}
	for (const auto &ref : SortBySize(list))
		if (ControllerHook *e = ref.Get())
			place(*e, currentEnemyPos++);
	return 0;
}

// Besides returning the sorted list it appends the same order to rearrangeEnemyControllers, so a
// call outside a placement pass would add entries there. The list is taken by value because it is
// emptied along the way. Widths 1, 3, 3 come out as the first 3, the second 3, then 1; dead
// references come last.
std::vector<Engine::Ref<ControllerHook>> BattleManager::SortBySize(std::vector<Engine::Ref<ControllerHook>> list)
{
	std::vector<Engine::Ref<ControllerHook>> sorted;
	while (!list.empty())
	{
		// The widest left; the earliest of equal widths.
		std::size_t widest = 0;
		for (std::size_t i = 1; i < list.size(); ++i)
			if (list[i] && (!list[widest] || Width(*list[i]) > Width(*list[widest])))
				widest = i;
		sorted.push_back(list[widest]);
		rearrangeEnemyControllers.push_back(list[widest]);
		list.erase(list.begin() + static_cast<std::ptrdiff_t>(widest));
	}
	return sorted;
}

// Model and health bar canvas get the same order so that they stay together against the other
// slots. The order is also kept in modelSortingLayer.
void BattleManager::TakeLayer(int s, ControllerHook &e)
{
	const SlotLayer layer =
	    s >= 0 && s < static_cast<int>(SLOT_LAYERS.size()) ? SLOT_LAYERS[static_cast<std::size_t>(s)] : SlotLayer{0, false};
	const int order = playerLayer + layer.offset;
	if (Engine::SpriteRenderer *mesh = e.mesh.Get())
		mesh->sortingOrder = order;
	e.modelSortingLayer = order;
	if (Engine::GameObject *bar = e.activeLifeBar.Get())
		if (Engine::Canvas *canvas = bar->GetComponentInChildren<Engine::Canvas>())
			canvas->sortingOrder = order;
	if (layer.inFront)
	{
		Engine::Transform &t = e.GetTransform();
		const Engine::Vector3 p = t.Position();
		t.SetPosition(Engine::Vector3(p.x, p.y, -1));
	}
}

void BattleManager::ReorganizeForAttack()
{
	std::reverse(enemyControllers.begin(), enemyControllers.end());
}

// Level 1 keeps the definition's own numbers, as does a battle without stats.
void BattleManager::ScaleEnemies(ControllerHook &e)
{
	if (currentLevel == 1 || !stats)
		return;
	// Works on a copy, so endless additions do not pile up in stats from one enemy to the next. At
	// endless level 5, scales of 1 become 2 for health, 6 for damage and 1.5 for defence.
	ScaleStats scaled = *stats;
	if (SessionManager::singleton().endlessMode)
	{
		const float level = static_cast<float>(endlessLevel);
		scaled.healthScale = (scaled.healthScale + 0.1f * level) + 0.1f * level;
		scaled.damageScale = scaled.damageScale + level;
		scaled.defenseScale = scaled.defenseScale + 0.1f * level;
	}
	e.SetStats(scaled);
}

void BattleManager::ApplyFogAndShadow(ControllerHook &c)
{
	const int act = SessionManager::singleton().currentAct;
	if (act < 0 || act >= static_cast<int>(ACT_COLOURS.size()))
		return;
	Engine::SpriteRenderer *r = c.mesh ? c.mesh.Get() : c.playerRenderer.Get();
	if (!r)
		return;
	// The renderer's first child is taken as the shadow and its second as the fog, so the order of
	// children in the model matters.
	Engine::Transform &t = r->GetTransform();
	if (t.ChildCount() > 0)
		c.shadowMat = t.GetChild(0)->GetGameObject().GetComponent<Engine::SpriteRenderer>();
	if (t.ChildCount() > 1)
		c.fogMat = t.GetChild(1)->GetGameObject();
	const Engine::Color colour = HexToColor(ACT_COLOURS[static_cast<std::size_t>(act)]);
	if (Engine::SpriteRenderer *shadow = c.shadowMat.Get())
		shadow->material().SetColor("_Main_Color", colour);
	if (Engine::GameObject *fog = c.fogMat.Get())
		if (Engine::SpriteRenderer *fogRenderer = fog->GetComponent<Engine::SpriteRenderer>())
			fogRenderer->material().SetColor("_Main_Color", colour);
}

// Reads two hex digits per channel and drops any '#'; a channel the text is too short for is 0,
// and alpha is 1. "FF5600" gives 255/255, 86/255 and 0, about (1, 0.34, 0). The text must hold hex
// digits, since std::stoi throws on a pair it cannot read.
Engine::Color BattleManager::HexToColor(std::string_view text)
{
	std::string hex(text);
	hex.erase(std::remove(hex.begin(), hex.end(), '#'), hex.end());
	auto byte = [&](std::size_t at)
	{ return at + 2 <= hex.size() ? static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f : 0.0f; };
	return Engine::Color(byte(0), byte(2), byte(4), 1);
}

// The effects are picked by position in vfxs, so reordering that list changes which effect plays.
// A list that is too short gives empty templates. Entry 2 serves both casting and sorcery.
void BattleManager::SetVfxs(ControllerHook &e)
{
	auto at = [&](std::size_t i) { return i < vfxs.size() ? vfxs[i] : Engine::Template(); };
	e.buff = at(0);
	e.debuff = at(1);
	e.casting = at(2);
	e.sorcery = {at(2)};
	e.melee = at(4);
	e.range = {at(5), at(7)};
	e.shield = at(8);
	e.summon = at(9);
	e.waveBuff = at(10);
	if (SessionManager::singleton().selectedCharacter == 2)
		e.damage = e.damageFromHuntress;
}

// The routine keeps the address of id across its waits, so the definition must outlive them.
void BattleManager::CreateEnemySummoned(const Characters &id, ControllerHook &s)
{
	StartRoutine(EnemyController(&id, s));
}

Engine::Routine BattleManager::EnemyController(const Characters *id, Engine::Ref<ControllerHook> s)
{
	// The battle does not end while an enemy is about to appear.
	summonedWaiting = true;
	// Position, trail and place are copied before the first wait, because the summoner may be gone
	// when it ends. Without a summoner the new enemy goes to the end of the list.
	const Engine::Vector3 p = s ? s->GetTransform().Position() : Engine::Vector3();
	const Engine::Template trail = s ? s->summonedTrail : Engine::Template();
	const int place = s ? s->placePosition : static_cast<int>(enemyControllers.size());
	co_await Engine::Wait(SUMMON_TRAIL_DELAY);
	// The trail flies to (p.x + 1.5, p.y - 0.2) once the presentation's summon particle mover exists.
	if (trail.IsSet())
	{
		// The trail flies to where the new enemy stands.
		Engine::GameObject &made = Engine::Instantiate(trail, Engine::Vector3(p.x, p.y + 1, 0), Engine::Quaternion::Identity());
		SummonParticleMovement *flight = made.GetComponent<SummonParticleMovement>();
		if (!flight)
			flight = &made.AddComponent<SummonParticleMovement>();
		flight->puntoDestino = Engine::Vector2(p.x + 1.5f, p.y - 0.2f);
		Engine::Destroy(made, SUMMON_APPEAR_DELAY);
	}
	co_await Engine::Wait(SUMMON_APPEAR_DELAY);
	summonedEnemy = true;
	if (id)
		CreateEnemyController(*id, place, true, false);
	// CreateEnemyController clears the flag itself when it succeeds. This covers a null id or a
	// failed creation, after which the flag would mark the next enemy as summoned.
	summonedEnemy = false;
	if (UIManager *hud = userInterface.Get())
		hud->InsertStats();
	co_await Engine::NextFrame();
	summonedWaiting = false;
}

// Creates an enemy that belongs to its summoner: it is linked through s.summoned and
// parentController and does not enter enemyControllers, so PlaceEnemies2 does not move it. Hit
// effects and initial cards are not applied here.
ControllerHook *BattleManager::CreateSummonedEnemy(const Characters &id, ControllerHook &s)
{
	if (!hookTemplate.IsSet())
	{
		Engine::Debug::LogError("CreateSummonedEnemy: the battle has no enemy template for " + id.enemyName);
		return nullptr;
	}
	ControllerHook *made = Engine::Instantiate(hookTemplate).GetComponentInChildren<ControllerHook>();
	if (!made)
		return nullptr;
	ControllerHook &add = *made;
	add.Init(id);
	TakeModelParts(add);
	ApplyFogAndShadow(add);
	ScaleEnemies(add);
	const auto drawIndex = [](int count) { return GameRandom::Range(0, count); };
	Intents::Announce(add, *this, add.character ? add.character->GetAbilityToPlay(drawIndex) : nullptr);
	s.summoned.emplace_back(add);
	s.addToSummonedList += 1;
	add.parentController = s;
	return &add;
}

// Takes the enemy out of the list without destroying it; one that is not listed is ignored.
void BattleManager::RemoveEnemyController(ControllerHook &h)
{
	const auto found = std::find(enemyControllers.begin(), enemyControllers.end(), Engine::Ref<ControllerHook>(h));
	if (found != enemyControllers.end())
		enemyControllers.erase(found);
}

void BattleManager::RearrangeSummoned(float time, Engine::Ref<Engine::Transform> parent, bool diagonal)
{
	StartRoutine(RearrangeSummonedWithDelay(time, parent, diagonal));
}

// Lines up the objects that CreateEnemyController collected in the manager's own summoned list,
// not the summoner's, under the given parent.
Engine::Routine BattleManager::RearrangeSummonedWithDelay(float time, Engine::Ref<Engine::Transform> parent,
                                                          bool diagonal)
{
	co_await Engine::Wait(time);
	std::vector<Engine::GameObject *> objects;
	for (const auto &ref : summoned)
		if (Engine::GameObject *o = ref.Get())
			objects.push_back(o);
	const std::size_t n = objects.size();
	// An even number of adds centres on the gap between the middle two.
	float x = 0;
	if (n >= 2 && n % 2 == 0)
	{
		// Four adds of width 2 start at -(0.5 + 1) = -1.5 and stand at -1.5, -0.5, 0.5 and 1.5.
		// The sum uses the widths of the first half, so the centring is exact for equal widths. An
		// odd number starts at 0 and runs to the right.
		x = 0.25f * Width(*objects[0]);
		for (std::size_t i = 1; i < n / 2; ++i)
			x += 0.5f * Width(*objects[i]);
		x = -x;
	}
	float y = 0;
	for (std::size_t i = 0; i < n; ++i)
	{
		Engine::Transform &t = objects[i]->GetTransform();
		t.SetParent(parent.Get(), true);
		t.SetLocalPosition(Engine::Vector3(x, y, 0));
		if (i + 1 < n)
		{
			// A step is half the distance at which the two boxes would just touch: widths 2 and 1
			// stand 0.75 apart.
			x += 0.25f * Width(*objects[i]) + 0.25f * Width(*objects[i + 1]);
			if (diagonal)
				y += 0.5f * Height(*objects[i]) + 0.1f;
		}
	}
	// Emptied so that the next call arranges just the enemies summoned after this one.
	summoned.clear();
}

void BattleManager::FixEnemyPlacementWithDelay(float time)
{
	StartRoutine(Fix(time));
}

Engine::Routine BattleManager::Fix(float time)
{
	co_await Engine::Wait(time);
	ReorganizedSplits();
}

// Unlike CreateStartingEnemies it does not reverse the list itself; it raises reorganizeForAttack
// instead.
void BattleManager::ReorganizedSplits()
{
	PlaceEnemies2();
	reorganizeForAttack = true;
}

void BattleManager::LoadNextIntent(ControllerHook &e)
{
	Intents::Announce(e, *this, Intents::DrawAbility(e));
}

} // namespace Rivo
