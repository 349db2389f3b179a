/*
 * Builds a sample scene in code, for looking at the renderer's output. Register makes the scene
 * loadable by name with Build as its builder; Build lays down the demo scene, then adds sprites, a
 * line, particles and text in the world, then a canvas with panels, bars and masks. Place, Box and
 * Words are the helpers that create the canvas elements, each a child of the object passed in.
 */
#include "engine/sdl/WindowShowcase.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Mask.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "engine/demo/DemoScene.h"

#include <string>

namespace Engine {

namespace {

const Color INK(0.96f, 0.92f, 0.84f);
const Color PANEL(0.10f, 0.08f, 0.12f, 0.92f);
const Color GOLD(0.95f, 0.72f, 0.25f);

// Uses one point for both anchors, so the rectangle keeps the given size instead of stretching
// with its parent.
RectTransform &Place(GameObject &object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size)
{
	RectTransform &rect = object.AddComponent<RectTransform>();
	rect.Set(anchor, anchor, pivot, position, size);
	return rect;
}

// Without a sprite the image is a plain coloured rectangle. Raycasts are off here and in Words so
// that the decoration does not take clicks meant for the demo's controls. The returned image lets
// the caller set fill or mask options afterwards.
Image &Box(GameObject &parent, const std::string &name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
	Color color, const Sprite *sprite = nullptr)
{
	GameObject &object = GameObject::Create(name, parent);
	Place(object, anchor, pivot, position, size);
	return object.AddComponent<Image>([&](Image &image) {
		image.color = color;
		image.sprite = sprite;
		image.raycastTarget = false;
	});
}

// Settings are in place before SetText is called. The text may hold markup such as <i> or <color>.
Text &Words(GameObject &parent, const std::string &name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
	const std::string &text, const std::string &font, float fontSize, TextAnchor alignment, Color color = INK)
{
	GameObject &object = GameObject::Create(name, parent);
	Place(object, anchor, pivot, position, size);
	return object.AddComponent<Text>([&](Text &label) {
		label.settings.font = font;
		label.settings.fontSize = fontSize;
		label.settings.alignment = alignment;
		label.color = color;
		label.raycastTarget = false;
		label.SetText(text);
	});
}

// Positions and sizes here are in world units, unlike the canvas units of BuildInterface.
void BuildWorld()
{
	// An icon sprite with the card frame's outline parameter set.
	GameObject &blade = GameObject::Create("Blade");
	blade.GetTransform().SetPosition({0.0f, 1.2f, 0.0f});
	blade.GetTransform().SetEulerAngles({0, 0, -20});
	blade.GetTransform().SetLocalScale({0.3f, 0.3f, 1.0f});
	SpriteRenderer &bladeRenderer = blade.AddComponent<SpriteRenderer>([](SpriteRenderer &r) {
		r.sprite = Resources::Load<Sprite>("Icons/katana");
		r.color = INK;
		r.sortingOrder = 2;
	});
	bladeRenderer.material().SetColor("_ColorOutline", Color(1.0f, 0.92f, 0.016f, 1.0f));
	bladeRenderer.material().SetFloat("_OutlineWidth", 4.0f);

	GameObject &oni = GameObject::Create("Oni");
	oni.GetTransform().SetPosition({2.6f, 2.6f, 0.0f});
	oni.GetTransform().SetLocalScale({0.22f, 0.22f, 1.0f});
	oni.AddComponent<SpriteRenderer>([](SpriteRenderer &r) {
		r.sprite = Resources::Load<Sprite>("Sprites/Icons/Cards/oni");
		r.color = Color(0.9f, 0.3f, 0.25f);
	});

	GameObject &label = GameObject::Create("Oni Label");
	// Shares the sprite's x of 2.6 and sits 1.15 below its centre at y 2.6.
	label.GetTransform().SetPosition({2.6f, 1.45f, 0.0f});
	label.AddComponent<TextRenderer>([](TextRenderer &text) {
		text.settings.font = "heading";
		// World units again: a 0.45 font in a box 3 wide and 0.7 high.
		text.settings.fontSize = 0.45f;
		text.settings.alignment = TextAnchor::MiddleCenter;
		text.size = {3.0f, 0.7f};
		text.color = INK;
		text.SetText("Red <i>Oni</i>");
	});

	// A targeting arrow's line, thinning towards its end.
	GameObject &arrow = GameObject::Create("Arrow");
	arrow.AddComponent<LineRenderer>([](LineRenderer &line) {
		line.SetPositions({{-7.8f, -1.6f, 0}, {-6.8f, -0.5f, 0}, {-5.6f, 0.0f, 0}, {-4.3f, -0.1f, 0}});
		line.startWidth = 0.22f;
		line.endWidth = 0.06f;
		line.startColor = GOLD;
		line.endColor = Color(1.0f, 0.4f, 0.2f, 0.6f);
	});

	GameObject &embers = GameObject::Create("Embers");
	embers.GetTransform().SetPosition({1.2f, -0.9f, 0.0f});
	ParticleSystem &particles = embers.AddComponent<ParticleSystem>([](ParticleSystem &p) {
		p.loop = true;
		p.startLifetime = 1.6f;
		p.startSpeed = 1.4f;
		p.startSize = 0.35f;
		// At 24 particles a second living 1.6 seconds, about 38 are alive at once, so the cap of
		// 60 is not reached.
		p.emissionRate = 24.0f;
		p.maxParticles = 60;
		p.startColor = Color(1.0f, 0.55f, 0.15f, 0.9f);
		// A fixed seed makes the random pattern repeat, which helps when comparing screenshots.
		p.seed = 7;
	});
	particles.material().shader = "Particles/Additive";
}

// Offsets are measured from each element's anchor: {0, 1} is the parent's top left and {1, 0} its
// bottom right, so negative offsets move in from the top or right edge.
void BuildInterface()
{
	GameObject &canvasObject = GameObject::Create("Showcase Canvas");
	canvasObject.AddComponent<RectTransform>();
	canvasObject.AddComponent<Canvas>([](Canvas &canvas) {
		// The layout numbers below are in units of this resolution.
		canvas.referenceResolution = {1920, 1080};
		canvas.sortingOrder = 1;
	});

	Words(canvasObject, "Title", {0, 1}, {0, 1}, {40, -10}, {640, 120}, "Rivo", "title", 96, TextAnchor::UpperLeft);
	Words(canvasObject, "Subtitle", {0, 1}, {0, 1}, {44, -128}, {720, 50}, "<i>a deck of blades under a red moon</i>",
		"heading", 34, TextAnchor::UpperLeft, Color(0.85f, 0.8f, 0.7f));

	// Health: a filled bar over its socket, the numbers on top.
	Image &socket = Box(canvasObject, "Health", {0, 0}, {0, 0}, {100, 400}, {600, 46}, Color(0.08f, 0.05f, 0.06f, 0.9f));
	// 592 by 38 inside 600 by 46 leaves a rim of 4 units of the socket on each side.
	Image &fill = Box(socket.GetGameObject(), "Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {592, 38},
		Color(0.78f, 0.12f, 0.15f));
	fill.type = ImageType::Filled;
	fill.fillMethod = FillMethod::Horizontal;
	// Matches the label: 26 / 40 is 0.65. The two are set separately, so change them together.
	fill.fillAmount = 0.65f;
	Words(socket.GetGameObject(), "Health Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {600, 46}, "26 / 40", "number",
		36, TextAnchor::MiddleCenter);

	// A relic panel: its mask cuts the third row of icons at the panel's edge.
	Image &panel = Box(canvasObject, "Relics", {1, 1}, {1, 1}, {-40, -40}, {560, 330}, PANEL);
	panel.GetGameObject().AddComponent<Mask>();
	Words(panel.GetGameObject(), "Relics Title", {0, 1}, {0, 1}, {24, -8}, {400, 64}, "Relics", "title", 44,
		TextAnchor::UpperLeft, GOLD);
	const char *icons[] = {"Icons/katana", "Icons/oni", "Icons/paper-lantern", "Icons/bonsai-tree", "Icons/shuriken",
		"Icons/sake-bottle", "Icons/fox-head", "Icons/yin-yang", "Icons/samurai-helmet", "Icons/gong", "Icons/lotus-flower",
		"Icons/pagoda"};
	// The count must match the length of the icon list.
	for (int i = 0; i < 12; ++i)
	{
		// Four columns, 130 apart, with rows 110 apart. Icon 6 is column 2, row 1, at x 290, y
		// -190. The third row starts at y -300 in a panel 330 high, so the top 30 of its 100 units
		// stay visible.
		const float x = 30.0f + (i % 4) * 130.0f, y = -80.0f - (i / 4) * 110.0f;
		// Three tints over four columns shift by one place per row, so neighbours differ both
		// across and down.
		const Color tint = i % 3 == 0 ? GOLD : (i % 3 == 1 ? INK : Color(0.55f, 0.8f, 0.95f));
		Box(panel.GetGameObject(), "Relic", {0, 1}, {0, 1}, {x, y}, {100, 100}, tint, Resources::Load<Sprite>(icons[i]));
	}

	// A card's rules text: colours, bold, italic and a size change, wrapped in its box.
	Image &card = Box(canvasObject, "Card Text", {1, 0}, {1, 0}, {-40, 40}, {560, 250}, PANEL);
	// Centred in the 560 by 250 card, the 510 by 220 box leaves margins of 25 at the sides and 15
	// above and below.
	Words(card.GetGameObject(), "Rules", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {510, 220},
		"<b>Strike</b>  deal <color=#FF8040>6</color> damage.\n<i>Vulnerable</i> enemies take <size=44><color=#FFD24A>50%</color></size> more "
		"damage this turn. <color=#9AD0FF>Draw 1 card.</color>",
		"body", 30, TextAnchor::MiddleLeft);

	// A cooldown: a radial fill over an icon, framed by a ring drawn outside its mask.
	GameObject &frame = GameObject::Create("Cooldown", canvasObject);
	// The pivot is the centre, so {880, 170} is the middle of the square, measured from the
	// canvas's bottom left corner.
	Place(frame, {0, 0}, {0.5f, 0.5f}, {880, 170}, {130, 130});
	frame.AddComponent<Image>([](Image &image) {
		image.color = Color(0.12f, 0.1f, 0.14f);
		image.raycastTarget = false;
	});
	// The square shapes the mask and is also drawn itself, as the dark ground behind the icon.
	frame.AddComponent<Mask>([](Mask &mask) { mask.showMaskGraphic = true; });
	Box(frame, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 104}, INK, Resources::Load<Sprite>("Icons/hourglass"));
	Image &shade = Box(frame, "Shade", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130}, Color(0, 0, 0, 0.6f));
	shade.type = ImageType::Filled;
	shade.fillMethod = FillMethod::Radial360;
	shade.fillOrigin = 2;
	// 0.35 of a full turn shades 126 degrees.
	shade.fillAmount = 0.35f;
	Image &ring = Box(frame, "Ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {146, 146}, GOLD);
	// At 146 against the mask's 130, the ring reaches 8 units past each edge. Inverting the mask
	// keeps that rim and hides the middle, which would otherwise cover the icon.
	ring.maskInverted = true;
}

} // namespace

// Must run before the scene is loaded by name.
void WindowShowcase::Register()
{
	DemoScene::Register();
	SceneManager::RegisterScene(std::string(NAME), &WindowShowcase::Build);
}

// The demo scene comes first because the other two steps only add to it.
void WindowShowcase::Build()
{
	DemoScene::Build();
	BuildWorld();
	BuildInterface();
}

} // namespace Engine
