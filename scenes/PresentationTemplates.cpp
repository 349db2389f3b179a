#include "scenes/PresentationTemplates.h"

#include "battle/StatusPanelView.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/SummonParticleMovement.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "scenes/SceneParts.h"
#include "shell/FloatingText.h"
#include "shell/UIEffect.h"

#include <functional>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using SceneParts::SpriteAt;

// Status icons draw over the bars (60 to 65), the floating texts over everything of the field.
constexpr int ENTRY_ORDER = 66;
constexpr int TEXT_ORDER = 75;
constexpr int POP_ORDER = 74;
// An entry: a 512-pixel disc and a 256-pixel icon at 100 pixels a unit.
constexpr float DISC_SCALE = 0.52f;
constexpr float ICON_SCALE = 0.2f;
// Wide enough that an entry's number, at its disc's lower right, stays clear of the next disc.
constexpr float ENTRY_SPACING = 0.96f;
constexpr float ROW_STEP = 0.74f;
constexpr int ENTRIES_PER_ROW = 4;
// The row sits just over the bar, starting at its left end: its discs and numbers clear the
// bar's top edge.
constexpr float PANEL_RISE = 0.66f;

const Color BONE = *Color::Parse("#F3E6C8");
const Color BUFF_GOLD = *Color::Parse("#FFD86A");
const Color DEBUFF_RED = *Color::Parse("#FF6B6B");
const Color INK = *Color::Parse("#140C0A");

Engine::SpriteRenderer &Picture(GameObject &parent, const char *name, const char *sprite, Color colour, int order,
                                float scale)
{
	return SceneParts::WorldPicture(parent, name, sprite ? SpriteAt(sprite) : nullptr, colour, order, {}, scale);
}

Engine::TextRenderer &Words(GameObject &parent, const char *name, Vector3 position, const char *font, float size,
                            Color colour, int order, Engine::Vector2 box)
{
	return SceneParts::WorldLabel(parent, name, position, box, font, size, colour, order);
}

// One status: the icon on a dark disc ringed in the side's colour, the number at its lower right.
void BuildStatusEntry(GameObject &root)
{
	Engine::SpriteRenderer &disc = Picture(root, "Disc", "Sprites/UI/Intent Disc", INK, ENTRY_ORDER, DISC_SCALE);
	Engine::SpriteRenderer &icon = Picture(root, "Icon", nullptr, Color::White(), ENTRY_ORDER + 1, ICON_SCALE);
	// The number on a shadow, so it reads over any body.
	Words(root, "Number Shadow", Vector3(0.27f, -0.22f, 0), "number", 0.44f, Color(0, 0, 0, 0.9f), ENTRY_ORDER + 2,
	      {0.8f, 0.5f});
	Engine::TextRenderer &number =
	    Words(root, "Number", Vector3(0.24f, -0.19f, 0), "number", 0.44f, BONE, ENTRY_ORDER + 3, {0.8f, 0.5f});
	root.AddComponent<UIEffect>(
	    [&](UIEffect &entry)
	    {
		    entry.iconRenderer = icon;
		    entry.discRenderer = disc;
		    entry.numberRenderer = number;
	    });
}

void BuildFloatingText(GameObject &root, Color colour)
{
	Words(root, "Shadow", Vector3(0.03f, -0.03f, 0), "heading", 0.46f, Color(0, 0, 0, 0.8f), TEXT_ORDER, {6, 0.7f});
	Words(root, "Text", Vector3(), "heading", 0.46f, colour, TEXT_ORDER + 1, {6, 0.7f});
	root.AddComponent<FloatingText>(
	    [](FloatingText &f)
	    {
		    f.lifetime = 1.4f;
		    f.riseSpeed = 0.7f;
	    });
}

// The pop of a status icon over the combatant: a glow behind the icon, both given the icon.
void BuildIconPop(GameObject &root)
{
	root.GetTransform().SetLocalPosition(Vector3(0, 1.2f, 0));
	GameObject &layers = GameObject::Create("Icon", root);
	Engine::SpriteRenderer &glow = Picture(layers, "Glow", nullptr, Color(1, 0.85f, 0.45f, 0.45f), POP_ORDER, 0.5f);
	glow.material().shader = "Sprites/Additive";
	Picture(layers, "Front", nullptr, BONE, POP_ORDER + 1, 0.32f);
	root.AddComponent<FloatingText>(
	    [](FloatingText &f)
	    {
		    f.lifetime = 1.0f;
		    f.riseSpeed = 0.5f;
		    f.popScale = 1.5f;
		    f.popSeconds = 0.25f;
		    f.fadeShare = 0.4f;
	    });
}

// The trail of a summon flies to where the summoned enemy appears.
void BuildSummonTrail(GameObject &root)
{
	if (const Engine::Template *wisp = Engine::Resources::Load<Engine::Template>("VFX/Enemy/Summon Trail"))
		Engine::Instantiate(*wisp, &root.GetTransform());
	root.AddComponent<SummonParticleMovement>(
	    [](SummonParticleMovement &m)
	    {
		    m.amplitudY = 0.3f;
		    m.frecuenciaY = 9;
	    });
}

void RegisterOnce(std::string_view path, std::function<void(GameObject &)> build)
{
	if (!Engine::Resources::Load<Engine::Template>(path))
		Engine::Template::Register(std::string(path), std::move(build));
}

} // namespace

void PresentationTemplates::Register()
{
	RegisterOnce(STATUS_ENTRY, &BuildStatusEntry);
	RegisterOnce(BUFF_TEXT, [](GameObject &root) { BuildFloatingText(root, BUFF_GOLD); });
	RegisterOnce(DEBUFF_TEXT, [](GameObject &root) { BuildFloatingText(root, DEBUFF_RED); });
	RegisterOnce(ICON_POP, &BuildIconPop);
	RegisterOnce(SUMMON_TRAIL, &BuildSummonTrail);
}

Engine::Template PresentationTemplates::At(std::string_view path)
{
	if (const Engine::Template *found = Engine::Resources::Load<Engine::Template>(path))
		return *found;
	Engine::Debug::LogWarning("No effect template at " + std::string(path) + " (the asset build makes them)");
	return {};
}

GameObject &PresentationTemplates::BuildStatusPanel(GameObject &bar, float barWidth)
{
	GameObject &panel = GameObject::Create("Statuses", bar);
	panel.GetTransform().SetLocalPosition(Vector3(-barWidth / 2 + ENTRY_SPACING / 2, PANEL_RISE, 0));
	panel.AddComponent<StatusPanelView>(
	    [](StatusPanelView &view)
	    {
		    view.spacing = ENTRY_SPACING;
		    view.rowStep = ROW_STEP;
		    view.perRow = ENTRIES_PER_ROW;
	    });
	return panel;
}

void PresentationTemplates::GiveStatusLooks(ControllerHook &c, Engine::Transform &textAnchor)
{
	c.deBuffTemplate = At(STATUS_ENTRY);
	c.buffText = At(BUFF_TEXT);
	c.debuffText = At(DEBUFF_TEXT);
	c.iconState = At(ICON_POP);
	c.de_BuffParent = textAnchor;
}

GameObject *PresentationTemplates::HiddenEffect(std::string_view path, Engine::Transform &parent, const char *name)
{
	const Engine::Template effect = At(path);
	if (!effect.IsSet())
		return nullptr;
	GameObject &copy = Engine::Instantiate(effect, &parent);
	copy.name = name;
	copy.SetActive(false);
	return &copy;
}

} // namespace Rivo
