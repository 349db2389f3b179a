/*
 * Registers the templates that a battle's enemies, their models and the floating numbers are
 * created from, and builds the world-space bar that the player and the enemies share. Register is
 * the gate: the accessors go through it, it puts a builder behind each template name not yet
 * taken, and a stored resource epoch lets later calls return at once. The enemy builder makes a
 * combatant without a picture, with four hidden bars and a ControllerHook; picture, collider and
 * effect anchors come from a separate model template built from a Characters definition. Rank is
 * the common index for scale, bar width and fallback tint.
 */
#include "scenes/CombatantTemplates.h"

#include "battle/CombatantBarView.h"
#include "combat/BodyPose.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "scenes/PresentationTemplates.h"
#include "scenes/SceneParts.h"
#include "shell/AnimatorHook.h"
#include "shell/FloatingDamageNumbers.h"

#include <array>
#include <optional>
#include <string>

namespace Rivo
{

namespace
{

using SceneParts::SpriteAt;
using SceneParts::WorldLabel;
using SceneParts::WorldPicture;

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// The pictures are 256 pixels at 100 pixels a unit.
constexpr float PICTURE_UNITS = 2.56f;
// Intent icons are 512-pixel pictures.
constexpr float INTENT_ICON_SCALE = 0.135f;
constexpr float BAR_Y = 0; // the bar root's own height; the combatant's set-up places it
// Base draw order of the bars: the parts drawn here use 60 to 65 and floating numbers 70, above a
// model's picture at 15 and its shadow at 5. A part added to the bar must stay below 70 to keep
// the numbers on top.
constexpr int BAR_ORDER = 60;
constexpr float NUMBER_HEIGHT = 2.3f;
// Enemies walk back after a short pause, before the next one acts.
constexpr float ENEMY_POST_ATTACK = 0.7f;
// An enemy's melee attack stops this far in front of the player's box, clear of its picture.
constexpr float ENEMY_ATTACK_OFFSET = 2.4f;
// Floating texts rise from three quarters of the model's height.
constexpr float STATUS_TEXT_HEIGHT = 0.75f;
constexpr const char *APPEAR_EFFECT = "VFX/Enemy/Appear";
constexpr const char *BODY_STATES = "Animators/Combatants/Body";

const Color BONE = *Color::Parse("#F3E6C8");
const Color BLOOD = *Color::Parse("#C8372D");
const Color INK = *Color::Parse("#140C0A");
const Color SHIELD_BLUE = *Color::Parse("#8EC8FF");
const Color POISON_GREEN = *Color::Parse("#9BE35A");

// The ten intent pictures, in the order of the intent kinds.
constexpr std::array<const char *, 10> INTENT_ICONS = {
    "Icons/crossed-swords", "Icons/upgrade", "Icons/health-decrease", "Icons/shield",       "Icons/uncertainty",
    "Icons/run",            "Icons/sleepy",  "Icons/knocked-out-stars", "Icons/healing", "Icons/poison-bottle",
};

// A picture is PICTURE_UNITS * scale units high, so a common enemy stands 2.56 * 1.3 = 3.33 units
// and a final boss 2.56 * 2.1 = 5.38.
struct RankLook
{
	float scale;    // of the picture
	float barWidth; // world units
};
// Indexed by rankType, like RANK_TINTS, so the order of the rows must match the rank values 0 to
// 3.
constexpr std::array<RankLook, 4> RANK_LOOKS = {{
    {1.3f, 2.2f},  // common
    {1.55f, 2.6f}, // elite
    {1.9f, 3.2f},  // boss
    {2.1f, 3.4f},  // final boss
}};

// The tint of each enemy's picture by its model's name; others by rank.
struct Tint
{
	std::string_view model;
	const char *colour;
};
constexpr Tint TINTS[] = {
    {"Kodama Sprout", "#A6E38F"},      {"Foxfire Wisp", "#7FE0F0"},    {"Hollow Ashigaru", "#D4C2A0"},
    {"Bloodleaf Bandit", "#E0604F"},   {"Maple Tanuki", "#E8A45E"},    {"Crow Tengu Duelist", "#9A92E8"},
    {"Glade Warlord", "#86B56E"},      {"Rooted King Momiji", "#F07A3C"}, {"The Red Mistress", "#E8425E"},
    {"Spiderling", "#F06A8A"},         {"Kurobane", "#7C7FB8"},         {"Shirobane", "#EEF1FA"},
};
constexpr std::array<const char *, 4> RANK_TINTS = {"#E6D6B8", "#B9A2F0", "#F0855A", "#FF5A5A"};

// An exact match on the model's name wins over the rank, so a renamed model falls back to its
// rank's tint. The colours in both tables must be ones Color::Parse accepts, because its result is
// dereferenced directly.
Color TintOf(const Characters &definition)
{
	for (const Tint &tint : TINTS)
		if (tint.model == definition.ModelName())
			return *Color::Parse(tint.colour);
	return *Color::Parse(RANK_TINTS[static_cast<std::size_t>(definition.rankType)]);
}

// Sliced drawing keeps the sprite's borders at their own size and stretches the middle, so bars of
// 2.2 and 3.4 units get the same corners from one sprite. The dimensions come from size, not from
// a transform scale.
Engine::SpriteRenderer &Sliced(GameObject &parent, const char *name, const char *sprite, Color colour, int order,
                               Vector2 size, Vector3 position = {})
{
	Engine::SpriteRenderer &r = WorldPicture(parent, name, SpriteAt(sprite), colour, order, position);
	r.drawMode = Engine::SpriteDrawMode::Sliced;
	r.size = size;
	return r;
}

// A combatant's model from its definition: the tinted picture standing on the model's origin,
// the shadow under it (the act tints it) and the box rays and the layout read.
void BuildModel(GameObject &root, const Characters &definition)
{
	const RankLook look = RANK_LOOKS[static_cast<std::size_t>(definition.rankType)];
	const float height = PICTURE_UNITS * look.scale;
	// The root's children are created in a fixed order, Collider, Body, Effects, because the
	// appear effect is found by child position; a new child belongs after them.
	GameObject &collider = GameObject::Create("Collider", root);
	collider.SetLayer(CombatantTemplates::COMBATANT_LAYER);
	collider.AddComponent<Engine::BoxCollider2D>(
	    [&](Engine::BoxCollider2D &box)
	    {
		    // Measured from the feet: the box is 0.9 of the height and its centre is raised by
		    // half of that, so its bottom edge lies on the model's origin. For a common enemy that
		    // is 2.66 by 3.00 units, centred at 1.50.
		    box.size = {height * 0.8f, height * 0.9f};
		    box.offset = {0, height * 0.45f};
	    });
	Engine::SpriteRenderer &body = WorldPicture(root, "Body", SpriteAt(definition.bestiaryImage), TintOf(definition), 15,
	                                       Vector3(0, height / 2, 0), look.scale);
	// The shadow is a child of the body, so its offset scales with it: -1.28 + 0.1 = -1.18 is 0.1
	// above the picture's lower edge before scaling, and 0.13 above the origin for a common enemy.
	WorldPicture(body.GetGameObject(), "Shadow", SpriteAt("Sprites/UI/Shadow"), Color(1, 1, 1, 0.55f), 5,
	        Vector3(0, -PICTURE_UNITS / 2 + 0.1f, 0), 1.1f);
	// The anchors of its effects, and the effect it appears with when summoned (the second child
	// of the model's third).
	GameObject &effects = GameObject::Create("Effects", root);
	GameObject &center = GameObject::Create("Center", effects);
	center.GetTransform().SetLocalPosition(Vector3(0, height / 2, 0));
	PresentationTemplates::HiddenEffect(APPEAR_EFFECT, effects.GetTransform(), "Appear");
	GameObject &statusAnchor = GameObject::Create("Status Anchor", root);
	statusAnchor.GetTransform().SetLocalPosition(Vector3(0, height * STATUS_TEXT_HEIGHT, 0));
	root.AddComponent<AnimatorHook>(
	    [&](AnimatorHook &hook)
	    {
		    hook.colliderObj = collider;
		    hook.center = center.GetTransform();
		    hook.de_BuffPosition = statusAnchor.GetTransform();
	    });
	// The pose gets the Body transform, not the root: the shadow goes along as Body's child, while
	// the collider and the anchors are its siblings and do not.
	CombatantTemplates::GiveBodyStates(root, body.GetTransform(), -1, true);
}

} // namespace

void CombatantTemplates::Register()
{
	// Every enemy and floating number asks again; nothing is missing while no resource changed
	// since the last complete pass (which itself adds resources, so the epoch is read after it).
	static std::optional<std::uint64_t> complete;
	// An empty optional equals no epoch, so the first call always makes the full pass.
	if (complete == Engine::Resources::AnswersEpoch())
		return;
	PresentationTemplates::Register();
	if (!Engine::Resources::Load<Engine::Template>(ENEMY))
		Engine::Template::Register(std::string(ENEMY), &CombatantTemplates::BuildEnemy);
	if (!Engine::Resources::Load<Engine::Template>(FLOATING_NUMBER))
		Engine::Template::Register(std::string(FLOATING_NUMBER), &CombatantTemplates::BuildFloatingNumber);
	RegisterModels();
	complete = Engine::Resources::AnswersEpoch();
}

const Engine::Template &CombatantTemplates::Enemy()
{
	Register();
	// The dereference relies on Register: once it returns, the name is held either by a template
	// that was there before or by the one registered here.
	return *Engine::Resources::Load<Engine::Template>(ENEMY);
}

// Enemy models and player characters run the same BODY_STATES controller and differ in the pose
// settings: a model passes -1 and true, a player character 1 and false.
void CombatantTemplates::GiveBodyStates(GameObject &body, Engine::Transform &picture, float facing, bool squash)
{
	body.AddComponent<Engine::Animator>([](Engine::Animator &a)
	                                    { a.controller = Engine::Resources::Load<Engine::AnimatorController>(BODY_STATES); });
	body.AddComponent<BodyPose>(
	    [&](BodyPose &pose)
	    {
		    pose.picture = picture;
		    pose.facing = facing;
		    pose.squash = squash;
	    });
}

const Engine::Template &CombatantTemplates::FloatingNumber()
{
	Register();
	return *Engine::Resources::Load<Engine::Template>(FLOATING_NUMBER);
}

void CombatantTemplates::BuildBar(GameObject &bar, CharacterUI &widgets, float width, float intentHeight, bool lazy)
{
	// Overwrites any position the bar already had, so a caller that wants another height, as the
	// player's does, sets it after BuildBar.
	bar.GetTransform().SetLocalPosition(Vector3(0, BAR_Y, 0));
	// The widgets must be set before anything is drawn, because BuildBarDrawings reads them back
	// from the view to attach the status panel. fillWidth is set in both modes and equals the
	// width the fill is drawn with.
	CombatantBarView &view = bar.AddComponent<CombatantBarView>(
	    [&](CombatantBarView &v)
	    {
		    v.SetWidgets(widgets);
		    v.fillWidth = width;
	    });
	// The stored function runs after this call has returned, so it captures width and intentHeight
	// by value and receives the view as its argument. BuildEnemy asks for this because it makes
	// four bars for each enemy.
	if (lazy)
		view.build = [width, intentHeight](CombatantBarView &v) { BuildBarDrawings(v, width, intentHeight); };
	else
		BuildBarDrawings(view, width, intentHeight);
}

void CombatantTemplates::BuildBarDrawings(CombatantBarView &view, float width, float intentHeight)
{
	GameObject &bar = view.GetGameObject();
	// The status panel over the bar (a bar that is never shown needs none).
	if (CharacterUI *widgets = view.Widgets())
		widgets->deBuffPanel = PresentationTemplates::BuildStatusPanel(bar, width);
	// The frame is 0.22 wider and 0.16 higher than the back, which leaves a border of 0.11 at the
	// sides and 0.08 above and below.
	Sliced(bar, "Frame", "Sprites/UI/Panel Sliced", Color::White(), BAR_ORDER, {width + 0.22f, 0.42f});
	Sliced(bar, "Back", "Sprites/UI/Bar Fill Sliced", INK, BAR_ORDER + 1, {width, 0.26f});
	view.fill = Sliced(bar, "Fill", "Sprites/UI/Bar Fill Sliced", BLOOD, BAR_ORDER + 2, {width, 0.26f});
	view.health = WorldLabel(bar, "Health", {0, 0.01f, 0}, {width, 0.4f}, "number", 0.3f, BONE, BAR_ORDER + 3);

	GameObject &shield = GameObject::Create("Shield", bar);
	// Placed from the bar's left end, so the gap is the same at any width: a common enemy's shield
	// sits at -1.1 - 0.32 = -1.42.
	shield.GetTransform().SetLocalPosition(Vector3(-width / 2 - 0.32f, 0.02f, 0));
	WorldPicture(shield, "Icon", SpriteAt("Icons/shield"), SHIELD_BLUE, BAR_ORDER + 4, {}, INTENT_ICON_SCALE * 1.05f);
	view.shieldNumber = WorldLabel(shield, "Number", {0, -0.01f, 0}, {0.6f, 0.4f}, "number", 0.3f, INK, BAR_ORDER + 5);
	shield.SetActive(false);
	view.shield = shield;
	// The player's bar passes 0 and ends here, so the view's intent, poison and multiplier fields
	// stay unset for it.
	if (intentHeight <= 0)
		return;

	GameObject &intent = GameObject::Create("Intent", bar);
	intent.GetTransform().SetLocalPosition(Vector3(-0.2f, intentHeight, 0));
	WorldPicture(intent, "Disc", SpriteAt("Sprites/UI/Intent Disc"), Color::White(), BAR_ORDER, {}, 0.9f);
	view.intentIcon = WorldPicture(intent, "Icon", nullptr, Color::White(), BAR_ORDER + 1, {}, INTENT_ICON_SCALE);
	// Left alignment keeps the first digit in place when the number gains digits, so 7 and 12
	// start at the same x beside the icon.
	view.intentNumber = WorldLabel(intent, "Number", {1.2f, 0.02f, 0}, {1.2f, 0.7f}, "number", 0.66f, BONE, BAR_ORDER + 2,
	                          Engine::TextAnchor::MiddleLeft);
	view.multiplier = WorldLabel(intent, "Repeats", {1.1f, -0.5f, 0}, {1.0f, 0.4f}, "number", 0.36f,
	                        *Color::Parse("#FFD34A"), BAR_ORDER + 2, Engine::TextAnchor::MiddleLeft);
	GameObject &poison = GameObject::Create("Poison", intent);
	poison.GetTransform().SetLocalPosition(Vector3(-1.15f, 0, 0));
	WorldPicture(poison, "Icon", SpriteAt("Icons/poison-bottle"), POISON_GREEN, BAR_ORDER + 1, {}, INTENT_ICON_SCALE * 0.9f);
	view.poisonNumber = WorldLabel(poison, "Number", {0.55f, 0.02f, 0}, {0.8f, 0.6f}, "number", 0.5f, POISON_GREEN,
	                          BAR_ORDER + 2, Engine::TextAnchor::MiddleLeft);
	// Hidden separately from its parent, so that showing the intent does not bring up the poison
	// counter with it.
	poison.SetActive(false);
	view.poison = poison;
	intent.SetActive(false);
	view.intent = intent;
}

void CombatantTemplates::BuildEnemy(GameObject &root)
{
	root.SetLayer(COMBATANT_LAYER);
	static constexpr std::array<const char *, 4> BAR_NAMES = {"Enemy Bar", "Elite Bar", "Boss Bar", "Final Boss Bar"};
	std::array<GameObject *, 4> bars{};
	// The loop index is the rank for the name, the look and the slot in bars. The intent's height
	// follows the picture: 3.33 + 0.9 = 4.23 units above a common enemy's bar, 5.38 + 0.9 = 6.28
	// above a final boss's.
	for (std::size_t rank = 0; rank < bars.size(); ++rank)
	{
		GameObject &bar = GameObject::Create(BAR_NAMES[rank], root);
		CharacterUI &widgets = bar.AddComponent<CharacterUI>();
		const RankLook look = RANK_LOOKS[rank];
		// The bar hangs under the model's feet; the intent floats over its head.
		BuildBar(bar, widgets, look.barWidth, PICTURE_UNITS * look.scale + 0.9f, true);
		bar.SetActive(false);
		bars[rank] = &bar;
	}
	// Where its floating texts rise from; the set-up moves it to the model's status anchor.
	GameObject &statusTexts = GameObject::Create("Status Texts", root);
	root.AddComponent<ControllerHook>(
	    [&](ControllerHook &hook)
	    {
		    hook.enemyHealthBar = *bars[0];
		    hook.eliteHealthBar = *bars[1];
		    hook.bossHealthBar = *bars[2];
		    hook.finalBossHealthBar = *bars[3];
		    // Appended in array order, so an index into intentIcons means the same kind as in
		    // INTENT_ICONS.
		    for (const char *icon : INTENT_ICONS)
			    hook.intentIcons.emplace_back(icon);
		    // Health and shield numbers share one template. FloatingNumber goes through Register
		    // first, so this also holds when the enemy is built before anything else asked for it.
		    hook.dmgNumberTemplate = FloatingNumber();
		    hook.dmgShieldNumberTemplate = FloatingNumber();
		    hook.postAttackDelay = ENEMY_POST_ATTACK;
		    hook.attackOffset = ENEMY_ATTACK_OFFSET;
		    // What the player's hits and the enemy's own end look like on it.
		    hook.damage = PresentationTemplates::At("VFX/Player/Slash Hit");
		    hook.damageFromHuntress = PresentationTemplates::At("VFX/Player/Arrow Hit");
		    hook.death = PresentationTemplates::At("VFX/Enemy/Death");
		    hook.brokenShield = PresentationTemplates::At("VFX/Player/Broken Shield");
		    hook.cureTemplate = PresentationTemplates::At("VFX/Player/Cure");
		    hook.summonedTrail = PresentationTemplates::At(PresentationTemplates::SUMMON_TRAIL);
		    PresentationTemplates::GiveStatusLooks(hook, statusTexts.GetTransform());
	    });
}

void CombatantTemplates::BuildFloatingNumber(GameObject &root)
{
	root.GetTransform().SetLocalPosition(Vector3(0, NUMBER_HEIGHT, 0));
	Engine::TextRenderer &text =
	    root.AddComponent<Engine::TextRenderer>(
	        [](Engine::TextRenderer &t)
	        {
		        t.settings.font = "number";
		        t.settings.fontSize = 0.7f;
		        t.settings.alignment = Engine::TextAnchor::MiddleCenter;
		        // Without wrapping, a number wider than the 2.0 box stays on one line.
		        t.settings.wrap = false;
		        t.size = {2.0f, 0.9f};
		        t.sortingOrder = BAR_ORDER + 10;
	        });
	// Added after the text renderer, because it is given a reference to it.
	root.AddComponent<FloatingDamageNumbers>([&](FloatingDamageNumbers &number) { number.text = text; });
}

void CombatantTemplates::RegisterModels()
{
	for (const Characters *definition : Engine::Resources::LoadAll<Characters>("Enemies"))
	{
		// Definitions without a template name are passed over, and so are names already taken:
		// when two definitions name the same template, the first one's picture, tint and scale
		// serve both.
		if (!definition || definition->modelTemplate.empty() ||
		    Engine::Resources::Load<Engine::Template>(definition->modelTemplate))
			continue;
		// The builder keeps a copy of the path instead of the definition's pointer and loads the
		// definition again when it runs. If that load finds nothing, the model's root stays empty.
		const std::string path = definition->resourcePath;
		Engine::Template::Register(definition->modelTemplate,
		                           [path](GameObject &root)
		                           {
			                           if (const Characters *d = Engine::Resources::Load<Characters>(path))
				                           BuildModel(root, *d);
		                           });
	}
}

} // namespace Rivo
