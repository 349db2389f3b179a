/*
 * Assembles the parts that battle input works with: two height markers, a targeting arrow, click
 * areas for the card piles, a target ring for a combatant, and an enlarged card face. Build
 * creates the scene-wide pieces and stores the markers and the arrow in the BattleManager, while
 * MakeTargetable prepares one combatant at a time and stores its ring in the ControllerHook. The
 * card face is a named template, looked up or registered by Preview and filled in by BuildPreview.
 * World objects use battle camera units, whereas the arrow and the card face are sized in canvas
 * units, so numbers from one group don't fit the other.
 */
#include "scenes/CardInputLayout.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ArrowGenerator.h"
#include "combat/ControllerHook.h"
#include "content/FastLookUp.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "scenes/NodeCardTemplate.h"
#include "scenes/SceneParts.h"
#include "shell/TextFit.h"
#include "shell/InterfaceHook.h"

namespace Rivo
{

namespace
{

using SceneParts::SpriteAt;
using SceneParts::Element;

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// World lines of the battle camera (16 units high, the hand at its bottom).
constexpr float PLAY_LINE_Y = -1.6f;
constexpr float CANCEL_LINE_Y = -3.6f;
// The HUD's pile counters in world units: 120 x 96 canvas units at 67.5 a unit.
constexpr Vector2 PILE_BUTTON_SIZE{1.8f, 1.45f};
constexpr Vector3 DRAW_BUTTON{-12.9f, -5.04f, 0};
constexpr Vector3 DISCARD_BUTTON{12.9f, -5.04f, 0};
// Shares its x with the discard button and sits 1.63 higher. With boxes 1.45 tall, that leaves a
// gap of 0.18, so a taller PILE_BUTTON_SIZE soon makes the two overlap.
constexpr Vector3 VANISH_BUTTON{12.9f, -3.41f, 0};
constexpr int ARROW_NODES = 12;

// The parse result is dereferenced at once with no fallback, so these literals must stay
// well-formed.
const Color BONE = *Color::Parse("#F3E6C8");
const Color GOLD = *Color::Parse("#E8C66A");
const Color INK = *Color::Parse("#2B1D14");
Engine::Text &Label(GameObject &parent, const char *name, Vector2 position, Vector2 size, const char *font,
                    float fontSize, Color color,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	return object.AddComponent<Engine::Text>(
	    [&](Engine::Text &text)
	    {
		    text.settings.font = font;
		    text.settings.fontSize = fontSize;
		    text.settings.alignment = alignment;
		    text.color = color;
		    // Labels are display only; as raycast targets they could take pointer hits meant for
		    // what lies beneath.
		    text.raycastTarget = false;
	    });
}

void ArrowNode(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({56, 56});
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Arrow Node");
		    image.raycastTarget = false;
	    });
}

void ArrowHead(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({104, 104});
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Arrow Head");
		    image.raycastTarget = false;
	    });
	// Has a rectangle but no graphic, so it adds nothing visible to the head.
	GameObject &pointer = GameObject::Create("Pointer", root);
	pointer.AddComponent<Engine::RectTransform>().SetSizeDelta({16, 16});
}

// Makes an invisible world-space click area, with a collider and a hook but no sprite. The hook
// gets the bare name, such as "Deck", while the object itself is called "Deck Button".
void PileButton(const char *name, Vector3 at)
{
	GameObject &button = GameObject::Create(std::string(name) + " Button");
	button.SetLayer(FastLookUp::CARDS_LAYER);
	button.GetTransform().SetPosition(at);
	button.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box)
	                                           { box.size = PILE_BUTTON_SIZE; });
	button.AddComponent<InterfaceHook>([&](InterfaceHook &hook) { hook.objectName = name; });
}

} // namespace

void CardInputLayout::Build(GameObject &canvas, BattleManager &bm)
{
	GameObject &limit = GameObject::Create("Play Line");
	limit.GetTransform().SetPosition({0, PLAY_LINE_Y, 0});
	GameObject &lowerLimit = GameObject::Create("Cancel Line");
	lowerLimit.GetTransform().SetPosition({0, CANCEL_LINE_Y, 0});
	bm.limit = limit.GetTransform();
	bm.lowerLimit = lowerLimit.GetTransform();

	// The arrow: its own rectangle is where the aimed card waits; the battle start puts it there.
	GameObject &arrow = GameObject::Create("Targeting Arrow", canvas);
	arrow.AddComponent<Engine::RectTransform>().SetSizeDelta({10, 10});
	ArrowGenerator &generator = arrow.AddComponent<ArrowGenerator>(
	    [](ArrowGenerator &a)
	    {
		    a.arrowNodeNum = ARROW_NODES;
		    a.arrowNodeTemplate = Engine::Template("Arrow Node", &ArrowNode);
		    a.arrowHeadTemplate = Engine::Template("Arrow Head", &ArrowHead);
		    // The normal sprites repeat the ones ArrowNode and ArrowHead start with, so change
		    // both places together or a fresh arrow will differ from its unselected look.
		    a.normalNode = SpriteAt("Sprites/UI/Arrow Node");
		    a.selectedNode = SpriteAt("Sprites/UI/Arrow Node Selected");
		    a.normalHead = SpriteAt("Sprites/UI/Arrow Head");
		    a.selectedHead = SpriteAt("Sprites/UI/Arrow Head Selected");
	    });
	// Starts hidden; the references stored next let the battle code reach it while it is inactive.
	arrow.SetActive(false);
	bm.arrow = arrow;
	bm.arrowGen = generator;

	PileButton("Deck", DRAW_BUTTON);
	PileButton("Discard", DISCARD_BUTTON);
	PileButton("Exhausted", VANISH_BUTTON);

}

// Call once per combatant, since each call adds another ring and points targetIndicator at the
// newest. Width and height always shape the ring, but size the collider only when the object has
// none yet.
void CardInputLayout::MakeTargetable(ControllerHook &combatant, float width, float height)
{
	GameObject &object = combatant.GetGameObject();
	object.SetLayer(FastLookUp::TARGETS_LAYER);
	if (!object.GetComponent<Engine::BoxCollider2D>())
		object.AddComponent<Engine::BoxCollider2D>(
		    [&](Engine::BoxCollider2D &box) {
			    box.size = {width, height};
		    });
	GameObject &marker = GameObject::Create("Target Indicator", object);
	// Half the height below the object's origin, which is the feet when the origin is at mid-body.
	// For width 2 and height 3 the ring sits at y = -1.5 with scale 1.6 on both axes.
	marker.GetTransform().SetLocalPosition({0, -0.5f * height, 0});
	marker.GetTransform().SetLocalScale(Vector3(width * 0.8f, width * 0.8f, 1));
	marker.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt("Sprites/UI/Target Ring");
		    r.sortingOrder = 5;
	    });
	marker.SetActive(false);
	combatant.targetIndicator = marker;
}

const Engine::Template &CardInputLayout::Preview()
{
	// Looking the template up first keeps repeated calls from registering the same name again.
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(PREVIEW))
		return *made;
	return Engine::Template::Register(std::string(PREVIEW), &CardInputLayout::BuildPreview);
}

void CardInputLayout::BuildPreview(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({256, 360});
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Card Frame");
		    image.raycastTarget = false;
	    });
	GameObject &artArea = Element(root, "Art", {0.5f, 0.5f}, {0, 77}, {150, 150});
	Engine::Image &art = artArea.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.color = BONE;
		    image.preserveAspect = true;
		    image.raycastTarget = false;
	    });
	// Same size and centre as the root, so label positions inside it read as card coordinates,
	// from -180 to 180 vertically.
	GameObject &info = Element(root, "Info", {0.5f, 0.5f}, {0, 0}, {256, 360});
	Engine::Text &name = Label(info, "Name", {0, -10}, {220, 36}, "heading", 24, BONE);
	Engine::Text &cost = Label(info, "Cost", {-100, 150}, {60, 60}, "number", 40, Color::White());
	// Spans y from -42 to -146, ending 5 units above the type line, whose top is at -151.
	Engine::Text &desc = Label(info, "Description", {0, -94}, {198, 104}, "body", 19, INK);
	desc.GetGameObject().AddComponent<TextFit>();
	Engine::Text &type = Label(info, "Type", {0, -162}, {160, 22}, "body", 15, GOLD);
	Element(root, "Cost Orb", {0.5f, 0.5f}, {-100, 150}, {64, 64})
	    .AddComponent<Engine::Image>(
	        [](Engine::Image &image)
	        {
		        image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		        image.raycastTarget = false;
	        })
	    .GetTransform()
	    .SetSiblingIndex(1);
	// Index 1 moves the orb between Art and Info. Siblings draw in order, so left last it would
	// cover the cost number, which has the same centre.
	root.AddComponent<CardHook>(
	    [&](CardHook &view)
	    {
		    view.UI = true;
		    view.UIrenderer = art;
		    view.UIcardName = name;
		    view.UIcardCost = cost;
		    view.UIcardDesc = desc;
		    view.UIcardType = type;
		    view.UIcardInfo = info;
	    });
	// Must come after the CardHook is added, because the lookup result is dereferenced unchecked.
	// The plate shares the name label's centre at y = -10.
	NodeCardTemplate::NamePlate(info, {0, -10}, {230, 34}, *root.GetComponent<CardHook>());
}

} // namespace Rivo
