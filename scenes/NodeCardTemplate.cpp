/*
 * Builds the card object shown in the deck views and on the rewards screen, and registers it as
 * two templates. Both getters lead to the same Build, whose flag decides whether the face takes
 * taps and whether the root gets its press and click handlers. Build lays the face out in fixed
 * units, scales it to the card's size, and hands the same labels and pictures to a CardHook and a
 * UIRewards, so either can fill the card. The name plate has to be made between those two, because
 * the second takes its plate image and sprites from the first.
 */
#include "scenes/NodeCardTemplate.h"

#include "shell/TextFit.h"

#include "battle/CardHook.h"
#include "battle/UIRewards.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Layers.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/RewardManager.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using SceneParts::Element;
using SceneParts::SpriteAt;

// The same colour as MenuParts::INK, written in hex: 0x2B / 255 = 0.1686. Change both to keep the
// inks alike.
const Color INK = *Color::Parse("#2B1D14");
// Positions and font sizes inside the card body are in this 360 x 504 space, whatever size the
// card is shown at.
constexpr float FACE_WIDTH = 360;
constexpr float FACE_HEIGHT = 504;
const Color SELECTED = *Color::Parse("#FFD25A");
constexpr const char *PLATE = "Sprites/UI/Name Plate";
constexpr const char *LIGHT_PLATE = "Sprites/UI/Name Plate Light";

// Leaves the text empty, since CardHook or UIRewards fills it. Taps pass through, so a press on
// the name or description still reaches the face.
Engine::Text &CardText(GameObject &parent, const char *name, Vector2 position, Vector2 size, const char *font, float fontSize,
                       Color color)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	return object.AddComponent<Engine::Text>(
	    [&](Engine::Text &text)
	    {
		    text.settings.font = font;
		    text.settings.fontSize = fontSize;
		    text.settings.alignment = Engine::TextAnchor::MiddleCenter;
		    text.color = color;
		    text.raycastTarget = false;
	    });
}

Engine::Image &Art(GameObject &object, const char *sprite, Color color, bool taps, bool sliced = false)
{
	return object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = SpriteAt(sprite);
		    image.color = color;
		    image.raycastTarget = taps;
		    // A sliced image is meant to stretch to its rectangle, so it gives up its aspect; a
		    // simple one keeps it and may leave part of the rectangle empty.
		    image.type = sliced ? Engine::ImageType::Sliced : Engine::ImageType::Simple;
		    image.preserveAspect = !sliced;
	    });
}

} // namespace

// A template already found under the path is returned, so the builder is registered only when
// there is none. RewardCard does the same under its own path, which keeps the two variants apart.
const Engine::Template &NodeCardTemplate::Card()
{
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(CARD))
		return *made;
	return Engine::Template::Register(std::string(CARD), [](GameObject &root) { Build(root, false); });
}

const Engine::Template &NodeCardTemplate::RewardCard()
{
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(REWARD_CARD))
		return *made;
	return Engine::Template::Register(std::string(REWARD_CARD), [](GameObject &root) { Build(root, true); });
}

// The plate becomes a sibling of texts rather than a child, placed just before it, so it is drawn
// over the art and under the lettering. In Build the children are Face 0, Art 1, Info 2, so the
// plate takes 2 and Info moves to 3.
void NodeCardTemplate::NamePlate(GameObject &texts, Vector2 position, Vector2 size, CardHook &view)
{
	// With no parent there is nowhere to put the plate; the view's titleColor and frameColors are
	// then left as they were.
	Engine::Transform *parent = texts.GetTransform().Parent();
	if (!parent)
		return;
	GameObject &plate = Element(parent->GetGameObject(), "Name Plate", {0.5f, 0.5f}, position, size);
	plate.GetTransform().SetSiblingIndex(texts.GetTransform().GetSiblingIndex());
	view.titleColor = plate.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt(PLATE);
		    image.raycastTarget = false;
	    });
	// Three entries over two sprites: 0 and 1 share the normal plate the image starts with, and 2
	// is the light one.
	view.frameColors = {SpriteAt(PLATE), SpriteAt(PLATE), SpriteAt(LIGHT_PLATE)};
}

void NodeCardTemplate::Build(GameObject &root, bool rewardButton)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({WIDTH, HEIGHT});
	root.SetLayer(PICK_LAYER);
	// The box matches the root's rectangle, so picking covers the card but not the wider selection
	// frame.
	root.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = {WIDTH, HEIGHT}; });

	// The selection frame of the deck-edit panel, behind the face.
	GameObject &frame = Element(root, "Frame", {0.5f, 0.5f}, {0, 0}, {WIDTH + 44, HEIGHT + 44});
	// No sprite is set, so this is a plain coloured rectangle. Its 44 extra units leave a rim of
	// 22 on each side of the card.
	frame.AddComponent<Engine::Image>([](Engine::Image &image) {
		image.color = SELECTED;
		image.raycastTarget = false;
	});
	frame.SetActive(false);

	// The card, laid out at 360 x 504 and grown to the view's size; its face catches taps for the
	// rewards' button (the deck views pick through the box).
	GameObject &body = Element(root, "Card", {0.5f, 0.5f}, {0, 0}, {FACE_WIDTH, FACE_HEIGHT});
	// Both axes use the width's ratio, so the face is never distorted. It fills the root exactly
	// only while HEIGHT is 1.4 times WIDTH, as 504 is to 360.
	body.GetTransform().SetLocalScale(Engine::Vector3(WIDTH / FACE_WIDTH, WIDTH / FACE_WIDTH, 1));
	GameObject &face = Element(body, "Face", {0.5f, 0.5f}, {0, 0}, {FACE_WIDTH, FACE_HEIGHT});
	// The face only offers the surface to hit; the handlers for it are on the root, added at the
	// end.
	Art(face, "Sprites/UI/Card Frame", Color::White(), rewardButton);

	GameObject &artArea = Element(body, "Art", {0.5f, 0.5f}, {0, 108}, {210, 210});
	Engine::Image &art = Art(artArea, "", MenuParts::BONE, false);
	GameObject &info = Element(body, "Info", {0.5f, 0.5f}, {0, 0}, {FACE_WIDTH, FACE_HEIGHT});
	Engine::Text &name = CardText(info, "Name", {0, -14}, {310, 50}, "heading", 34, MenuParts::BONE);
	Engine::Text &description = CardText(info, "Description", {0, -132}, {278, 146}, "body", 26, INK);
	description.GetGameObject().AddComponent<TextFit>();
	Engine::Text &type = CardText(info, "Type", {0, -227}, {224, 30}, "body", 21, MenuParts::GOLD);
	GameObject &orb = Element(body, "Cost Orb", {0.5f, 0.5f}, {-140, 210}, {90, 90});
	Art(orb, "Sprites/UI/Cost Orb", Color::White(), false);
	Engine::Text &cost = CardText(orb, "Cost", {0, 0}, {84, 84}, "number", 56, Color::White());

	// The zoom button of mobile devices, at the top right.
	GameObject &zoom = Element(body, "Zoom", {0.5f, 0.5f}, {138, 212}, {72, 72});
	Art(zoom, "Sprites/UI/Cost Orb", Color::White(), true);
	GameObject &glass = Element(zoom, "Icon", {0.5f, 0.5f}, {0, 0}, {40, 40});
	Art(glass, "Icons/magnifying-glass", MenuParts::BONE, false);
	Engine::Button &zoomButton = zoom.AddComponent<Engine::Button>();
	// Starts hidden in both variants; UIRewards receives the object as zoomButton.
	zoom.SetActive(false);

	CardHook &view = root.AddComponent<CardHook>(
	    [&](CardHook &hook)
	    {
		    hook.UI = true;
		    hook.UIrenderer = art;
		    hook.UIcardName = name;
		    hook.UIcardCost = cost;
		    hook.UIcardDesc = description;
		    hook.UIcardType = type;
		    hook.UIcardInfo = info;
	    });
	// Must come before UIRewards is set up, which copies titleColor and frameColors from the view.
	NamePlate(info, {0, -15}, {322, 48}, view);
	UIRewards &widget = root.AddComponent<UIRewards>(
	    [&](UIRewards &ui)
	    {
		    ui.card = art;
		    ui.cardName = name;
		    ui.cardCost = cost;
		    ui.cardDesc = description;
		    ui.cardType = type;
		    ui.frame = frame;
		    ui.zoomButton = zoom;
		    ui.titleColor = view.titleColor;
		    ui.frameColors = view.frameColors;
	    });

	const Engine::Ref<CardHook> boundView(view);
	zoomButton.onClick.Subscribe(
	    [boundView]
	    {
		    CardHook *card = boundView.Get();
		    // The manager is looked up at the moment of the tap, not while building, so the card
		    // can be made without one; a tap then does nothing.
		    RewardManager *rewards = Engine::GameObject::FindFirst<RewardManager>();
		    if (card && rewards)
			    rewards->ActivateZoom(*card);
	    });
	// The zoom handler above belongs to both variants; what follows is for the reward card alone.
	if (!rewardButton)
		return;
	// The rewards screen's card: the press remembers its button, the click takes the card.
	const Engine::Ref<UIRewards> boundWidget(widget);
	// The click callback below carries no pointer data, so the button has to be passed on at the
	// press, which comes before the click.
	root.AddComponent<Engine::EventTrigger>().Add(Engine::EventTriggerType::PointerDown,
	                                              [](Engine::PointerEventData &data)
	                                              {
		                                              if (RewardManager *rewards = Engine::GameObject::FindFirst<RewardManager>())
			                                              rewards->PointerPressed(data.button);
	                                              });
	root.AddComponent<Engine::Button>().onClick.Subscribe(
	    [boundWidget]
	    {
		    UIRewards *ui = boundWidget.Get();
		    RewardManager *rewards = Engine::GameObject::FindFirst<RewardManager>();
		    if (ui && rewards)
			    rewards->AddRewardFromUIIndex(*ui);
	    });
}

} // namespace Rivo
