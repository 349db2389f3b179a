/*
 * Lays out a battle card as a template: pictures under one child, texts under another, two trails
 * beside them, and the tweens and view on the root. Get registers Build under PATH when no
 * template is found there yet. Build makes the child objects first, because the CardHook added
 * last is handed each of them and finds none by name. Layer, Label and Scaling are the helpers for
 * a picture, a text and a scale tween.
 */
#include "scenes/BattleCardTemplate.h"

#include "battle/CardHook.h"
#include "battle/CardMovement.h"
#include "content/FastLookUp.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TextRenderer.h"

namespace Rivo
{

namespace
{

// The frame is 256 x 360 pixels at 100 pixels a unit; positions are in the card's own units.
constexpr float CARD_WIDTH = 2.56f;
constexpr float CARD_HEIGHT = 3.6f;
constexpr Engine::Vector3 ART_OFFSET{0, 0.77f, 0};
constexpr float ART_HOLDER_SCALE = 1.6f;
// Places both the orb and its number. They have different parents, but neither parent is moved or
// scaled here, so one local position serves both.
constexpr Engine::Vector3 COST_POSITION{-1.0f, 1.5f, 0};
constexpr float HAND_SCALE = 1.25f;
constexpr float PREVIEW_SCALE = 1.6f;
constexpr float DISCARD_SCALE = 0.2f;
constexpr float MOVE_SECONDS = 0.35f;
constexpr float PREVIEW_SECONDS = 0.15f;

// The parsed colours are dereferenced unchecked, so each literal must be one that Parse accepts.
const Engine::Color INK = *Engine::Color::Parse("#2B1D14");
const Engine::Color GOLD = *Engine::Color::Parse("#C9A24A");
const Engine::Color BONE = *Engine::Color::Parse("#F3E6C8");
const Engine::Color NAME = *Engine::Color::Parse("#F6EEDC");

// Adds a child that shows one sprite. A null sprite name leaves the renderer empty, as for the
// art, which the view receives to fill. Scale applies to x and y only.
Engine::SpriteRenderer &Layer(Engine::GameObject &parent, const char *name, const char *sprite, int order,
                              Engine::Vector3 position = {}, float scale = 1)
{
	Engine::GameObject &object = Engine::GameObject::Create(name, parent);
	object.GetTransform().SetLocalPosition(position);
	object.GetTransform().SetLocalScale(Engine::Vector3(scale, scale, 1));
	return object.AddComponent<Engine::SpriteRenderer>(
	    [&](Engine::SpriteRenderer &r)
	    {
		    r.sprite = sprite ? Engine::Resources::Load<Engine::Sprite>(sprite) : nullptr;
		    r.sortingLayerName = "Default";
		    r.sortingOrder = order;
	    });
}

Engine::TextRenderer &Label(Engine::GameObject &parent, const char *name, Engine::Vector3 position,
                            Engine::Vector2 size, const char *font, float fontSize, Engine::Color color, int order)
{
	Engine::GameObject &object = Engine::GameObject::Create(name, parent);
	object.GetTransform().SetLocalPosition(position);
	return object.AddComponent<Engine::TextRenderer>(
	    [&](Engine::TextRenderer &t)
	    {
		    t.settings.font = font;
		    t.settings.fontSize = fontSize;
		    t.settings.alignment = Engine::TextAnchor::MiddleCenter;
		    t.settings.wrap = true;
		    t.color = color;
		    t.size = size;
		    t.sortingOrder = order;
	    });
}

// Packs a scale tween into a Movement, whose finalPosition then carries a scale and not a place:
// Scaling(1.25, 0.35) aims at (1.25, 1.25, 1.25) over 0.35 seconds.
CardMovement::Movement Scaling(float scale, float seconds)
{
	CardMovement::Movement m;
	m.finalPosition = Engine::Vector3(scale, scale, scale);
	m.duration = seconds;
	return m;
}

} // namespace

const Engine::Template &BattleCardTemplate::Get()
{
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(PATH))
		return *made;
	return Engine::Template::Register(std::string(PATH), &BattleCardTemplate::Build);
}

// Sorting orders stack the card from back to front: frame 1, orb 2, art 3, texts 4, and the cost
// number 5.
void BattleCardTemplate::Build(Engine::GameObject &root)
{
	Engine::GameObject &container = Engine::GameObject::Create("Container", root);
	Engine::SpriteRenderer &frame = Layer(container, "Frame", "Sprites/UI/Card Frame", 1);
	Layer(container, "Cost Orb", "Sprites/UI/Cost Orb", 2, COST_POSITION, 0.8f);
	Engine::GameObject &artHolder = Engine::GameObject::Create("Art Holder", container);
	artHolder.GetTransform().SetLocalScale(Engine::Vector3(ART_HOLDER_SCALE, ART_HOLDER_SCALE, 1));
	Engine::SpriteRenderer &art = Layer(artHolder, "Art", nullptr, 3);
	art.color = BONE;

	// Info is a sibling of Container, so the view can treat the texts apart from the pictures.
	Engine::GameObject &info = Engine::GameObject::Create("Info", root);
	Engine::TextRenderer &name = Label(info, "Name", {0, -0.1f, 0}, {2.2f, 0.36f}, "heading", 0.25f, NAME, 4);
	Engine::TextRenderer &cost = Label(info, "Cost", COST_POSITION, {0.6f, 0.6f}, "number", 0.42f, Engine::Color::White(), 5);
	Engine::TextRenderer &desc = Label(info, "Description", {0, -0.94f, 0}, {1.98f, 1.04f}, "body", 0.21f, INK, 4);
	Engine::TextRenderer &type = Label(info, "Type", {0, -1.62f, 0}, {1.6f, 0.22f}, "body", 0.15f, GOLD, 4);

	Engine::GameObject &blueTrail = Engine::GameObject::Create("Blue Trail", root);
	Engine::GameObject &redTrail = Engine::GameObject::Create("Red Trail", root);
	// A new card starts with the blue trail active and the red one off.
	redTrail.SetActive(false);

	// The pointer picks cards on their own layer.
	root.SetLayer(FastLookUp::CARDS_LAYER);
	root.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = {CARD_WIDTH, CARD_HEIGHT}; });
	CardMovement &movement = root.AddComponent<CardMovement>(
	    [](CardMovement &m)
	    {
		    m.movement.duration = MOVE_SECONDS;
		    m.positiveScale = Scaling(HAND_SCALE, MOVE_SECONDS);
		    m.addScale = Scaling(HAND_SCALE, MOVE_SECONDS);
		    m.negativeScale = Scaling(DISCARD_SCALE, MOVE_SECONDS);
		    m.previewScale = Scaling(PREVIEW_SCALE, PREVIEW_SECONDS);
		    // Ends a preview: back from 1.6 to the hand's 1.25 in the short preview time.
		    m.descale = Scaling(HAND_SCALE, PREVIEW_SECONDS);
		    // A full turn on the way to the discard pile.
		    m.rotate.finalPosition = Engine::Vector3(0, 0, -360);
		    m.rotate.duration = MOVE_SECONDS;
	    });
	root.AddComponent<CardHook>(
	    [&](CardHook &view)
	    {
		    view.renderer = art;
		    view.cardMovement = movement;
		    view.deck = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/Card Back");
		    // The back covers the whole card: undo the art holder's scale.
		    view.deckScale = 1 / ART_HOLDER_SCALE;
		    // The art sits inside the scaled holder, so its offset is divided first: 0.77 / 1.6 is
		    // about 0.48, which the holder's 1.6 brings back to 0.77.
		    view.artOffset = ART_OFFSET * (1 / ART_HOLDER_SCALE);
		    view.cardName = name;
		    view.cardCost = cost;
		    view.cardDesc = desc;
		    view.cardType = type;
		    view.cardContainer = container;
		    view.cardInfo = info;
		    view.blueTrail = blueTrail;
		    view.redTrail = redTrail;
		    view.frame = frame;
		    view.nameColor = NAME;
		    // The list runs Common, Uncommon, Rare. Keep Common first, since front() below gives
		    // it to the frame as its starting look.
		    for (const char *look : {"Materials/Cards/Frame Common", "Materials/Cards/Frame Uncommon", "Materials/Cards/Frame Rare"})
			    view.frameMaterials.push_back(Engine::Resources::Load<Engine::Material>(look));
		    frame.SetSharedMaterial(view.frameMaterials.front());
	    });
}

} // namespace Rivo
