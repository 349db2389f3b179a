/*
 * Draws small scenes off a headless app and checks the colours of single pixels against values
 * worked out by hand. A test builds its objects, then At steps the app and captures a frame on
 * first use; later reads share that frame until Redraw marks it stale. Scene changes made after a
 * read therefore need a Redraw before the next one. Other tests call the radial fan, material
 * mapping and particle code directly and check the numbers, with no capture.
 */
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/PostProcessVolume.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMeasure.h"
#include "engine/Transform.h"
#include "engine/sdl/CanvasPainter.h"
#include "engine/sdl/MaterialLook.h"
#include "engine/sdl/ParticleField.h"
#include "engine/sdl/Screenshot.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

constexpr int WIDTH = 400, HEIGHT = 300; // 100 pixels per world unit with the camera below

struct Rgb
{
	int r, g, b;
};

// A 400 x 300 screen, a black camera at the origin showing 4 x 3 world units, and pictures made
// in code or written as SVG files into a private resource root.
class DrawingTest : public testing::Test
{
protected:
	DrawingTest()
	{
		root.Write("Art/half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
								   R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/></svg>)");
		root.Write("Art/bar.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="20">)"
								  R"(<rect width="200" height="20" fill="#ffffff"/></svg>)");
		// The path and the document are left unfinished on purpose, as a picture that cannot be
		// read.
		root.Write("Art/broken.svg", "<svg width='10' height='10'><path d='M 0 0 L 10'");
		Screen::SetResolution(WIDTH, HEIGHT, false);
		auto square = std::make_unique<Sprite>();
		// A 100 x 100 sprite covers one world unit. It names no texture, so tests see the
		// renderer's tint as a plain colour.
		square->rect = Rect(0, 0, 100, 100);
		square->textureSize = {100, 100};
		Resources::Add("Test/Square", std::move(square));
		GameObject &camera = GameObject::Create("Camera");
		camera.tag = "MainCamera";
		camera.GetTransform().SetPosition({0, 0, -10});
		camera.AddComponent<Camera>([](Camera &c) {
			// Half the visible height: 3 world units over 300 pixels gives the 100 pixels per unit
			// that At relies on.
			c.orthographicSize = 1.5f;
			c.backgroundColor = Color::Black();
		});
	}
	// Resources is shared beyond the fixture, so the sprite added by the constructor is taken out
	// again for the next test.
	~DrawingTest() override { Resources::Remove("Test/Square"); }

	// Places a tinted square centred on a point; size is its side in world units, and a higher
	// order is drawn later within the same layer.
	SpriteRenderer &Square(const char *name, Vector2 at, Color color, int order = 0, float size = 1.0f)
	{
		GameObject &object = GameObject::Create(name);
		object.GetTransform().SetPosition({at.x, at.y, 0});
		object.GetTransform().SetLocalScale({size, size, 1});
		return object.AddComponent<SpriteRenderer>([&](SpriteRenderer &r) {
			r.sprite = Resources::Load<Sprite>("Test/Square");
			r.color = color;
			r.sortingOrder = order;
		});
	}
	// The colour at a world point, after a frame.
	Rgb At(Vector2 world)
	{
		// Steps and captures once, then answers from the stored pixels, so several points can be
		// compared within one frame.
		if (!drawn)
		{
			app.Step();
			pixels = shot.Capture(width, height);
			drawn = true;
		}
		// World y points up while rows count down: (0.8, 0) is pixel (280, 150) and (0, 1.2) is
		// pixel (200, 30). There is no bounds check, so points must stay inside 2 units across and
		// 1.5 units up or down from the centre.
		const int x = static_cast<int>(WIDTH / 2 + world.x * 100), y = static_cast<int>(HEIGHT / 2 - world.y * 100);
		const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
		// Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
		return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
	}
	// Draws nothing itself; the next At steps the app and captures again.
	void Redraw() { drawn = false; }

	// Built before the app and destroyed after it, so the files are there for the app's whole
	// life.
	Rivo::Testing::TempResourceRoot root;
	HeadlessApp app;
	Screenshot shot;
	std::vector<std::uint32_t> pixels;
	int width = 0, height = 0;
	bool drawn = false;
};

// Each channel must be within the tolerance on its own, which leaves room for rounding in
// blending.
bool Near(Rgb c, int r, int g, int b, int tolerance = 6)
{
	return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

} // namespace

TEST_F(DrawingTest, SpritesSortByLayerThenOrderAndTakeTheirTint)
{
	// Layers listed later are drawn over earlier ones. The list is shared state, so the test puts
	// the single Default layer back at its end.
	SortingLayer::SetLayers({"Back", "Default", "Front"});
	// Red spans x from -0.9 to 0.1 and blue from -0.1 to 0.9, so they overlap at 0. Red was
	// created first, so only its order can put it on top there.
	Square("Red", {-0.4f, 0}, Color::Red(), 5);
	Square("Blue", {0.4f, 0}, Color::Blue(), 1);
	SpriteRenderer &green = Square("Green", {0, 0.9f}, Color(0, 1, 0, 0.5f), -3);
	green.sortingLayerName = "Front";
	EXPECT_TRUE(Near(At({0, 0}), 255, 0, 0)) << "the higher order is on top";
	EXPECT_TRUE(Near(At({0.8f, 0}), 0, 0, 255));
	// Half-transparent green over the red and blue (its layer wins over their orders) and black.
	EXPECT_TRUE(Near(At({0, 0.45f}), 128, 128, 0, 8));
	// Above y 0.5 there is nothing but black behind the green, so half of 255 remains.
	EXPECT_TRUE(Near(At({0, 1.2f}), 0, 128, 0, 8));
	SortingLayer::SetLayers({"Default"});
}

TEST_F(DrawingTest, SpritesFlipAndTurn)
{
	GameObject &half = GameObject::Create("Half");
	// The picture spans x from -1.5 to -0.5, with red up to -1. The two points read lie a quarter
	// unit to each side of that middle.
	half.GetTransform().SetPosition({-1, 0, 0});
	SpriteRenderer &halfRenderer = half.AddComponent<SpriteRenderer>([](SpriteRenderer &r) { r.sprite = Resources::Load<Sprite>("Art/half"); });
	EXPECT_TRUE(Near(At({-1.25f, 0}), 255, 0, 0)) << "the red half is on the left";
	EXPECT_TRUE(Near(At({-0.75f, 0}), 0, 0, 0));
	halfRenderer.flipX = true;
	Redraw();
	EXPECT_TRUE(Near(At({-1.25f, 0}), 0, 0, 0));
	EXPECT_TRUE(Near(At({-0.75f, 0}), 255, 0, 0)) << "mirrored";

	// A 2 x 0.2 bar turned a quarter counter-clockwise stands upright.
	GameObject &bar = GameObject::Create("Bar");
	bar.GetTransform().SetPosition({1, 0, 0});
	bar.GetTransform().SetEulerAngles({0, 0, 90});
	bar.AddComponent<SpriteRenderer>([](SpriteRenderer &r) { r.sprite = Resources::Load<Sprite>("Art/bar"); });
	Redraw();
	EXPECT_TRUE(Near(At({1, 0.8f}), 255, 255, 255));
	// An unturned bar would reach from x 0 to 2 and light this point; the upright one covers only
	// 0.9 to 1.1.
	EXPECT_TRUE(Near(At({1.6f, 0}), 0, 0, 0));
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);
}

TEST_F(DrawingTest, SpriteMasksCutInsideOrOutsideTheirBox)
{
	GameObject &maskObject = GameObject::Create("Mask");
	maskObject.AddComponent<SpriteMask>([](SpriteMask &m) { m.sprite = Resources::Load<Sprite>("Test/Square"); });
	// At twice the size this square covers x from -2 to 0, and the red one covers 0 to 2. Each
	// overlaps half of the mask, so every point read below lies on exactly one square and its
	// colour shows what the mask did.
	SpriteRenderer &inside = Square("Inside", {-1.0f, 0}, Color::White(), 0, 2.0f);
	inside.maskInteraction = MaskInteraction::VisibleInsideMask;
	SpriteRenderer &outside = Square("Outside", {1.0f, 0}, Color::Red(), 0, 2.0f);
	outside.maskInteraction = MaskInteraction::VisibleOutsideMask;
	// The mask's box is x and y within 0.5 of the origin.
	EXPECT_TRUE(Near(At({-0.25f, 0.25f}), 255, 255, 255)) << "inside the mask";
	EXPECT_TRUE(Near(At({-1.5f, 0.25f}), 0, 0, 0)) << "cut away outside it";
	EXPECT_TRUE(Near(At({1.5f, 0.25f}), 255, 0, 0)) << "visible outside";
	EXPECT_TRUE(Near(At({0.25f, -0.25f}), 0, 0, 0)) << "cut away over the mask";
	EXPECT_TRUE(Near(At({0.25f, 0.75f}), 255, 0, 0)) << "the band above the mask";
}

TEST_F(DrawingTest, ImagesFillFromTheirOrigin)
{
	struct FillCase
	{
		const char *name;
		FillMethod method;
		int origin;
		float amount;
		Vector2 lit, dark; // fractions of the image's rectangle from its bottom-left corner
	};
	// Each lit and dark pair lies on either side of the fill's edge. In the last case the pivot is
	// the bottom-left corner and the fill sweeps from 90 down to 45 degrees: (0.2, 0.9) is at
	// about 77 degrees and lit, (0.9, 0.2) at about 13 and dark.
	const FillCase cases[] = {
		{"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
		{"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
		{"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {0.5f, 0.3f}, {0.5f, 0.7f}},
		{"vertical from the top", FillMethod::Vertical, 1, 0.5f, {0.5f, 0.7f}, {0.5f, 0.3f}},
		{"a quarter turn from the top, clockwise", FillMethod::Radial360, 2, 0.25f, {0.7f, 0.7f}, {0.3f, 0.7f}},
		{"half of a half turn from the bottom edge, clockwise from the left", FillMethod::Radial180, 0, 0.5f, {0.2f, 0.6f}, {0.8f, 0.6f}},
		{"half of a corner's quarter, clockwise from the top", FillMethod::Radial90, 0, 0.5f, {0.2f, 0.9f}, {0.9f, 0.2f}},
	};
	GameObject &canvasObject = GameObject::Create("Canvas");
	canvasObject.AddComponent<RectTransform>();
	canvasObject.AddComponent<Canvas>([](Canvas &c) { c.scaleMode = CanvasScaleMode::ConstantPixelSize; });
	GameObject &object = GameObject::Create("Fill", canvasObject);
	// The last two arguments put the image's corner at pixel (100, 50) and make it 200 x 200, the
	// same numbers that the world lambda uses.
	object.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 200});
	Image &image = object.AddComponent<Image>([](Image &i) { i.type = ImageType::Filled; });
	for (const FillCase &c : cases)
	{
		SCOPED_TRACE(c.name);
		image.fillMethod = c.method;
		image.fillOrigin = c.origin;
		image.fillAmount = c.amount;
		Redraw();
		// Screen pixel (100 + 200 fx, 50 + 200 fy), as a world point of the 100-pixel camera.
		const auto world = [](Vector2 f) { return Vector2((100 + 200 * f.x - WIDTH / 2) / 100.0f, (50 + 200 * f.y - HEIGHT / 2) / 100.0f); };
		// For the first case (0.1, 0.5) is screen pixel (120, 150), which is world (-0.8, 0), and
		// At turns that back into column 120.
		EXPECT_TRUE(Near(At(world(c.lit)), 255, 255, 255));
		EXPECT_TRUE(Near(At(world(c.dark)), 0, 0, 0));
	}
}

// A sliced frame at screen scales that put its slice edges between pixels (a 1920 x 1080 layout on
// 1600 x 1200 and 1920 x 1200 screens among them) stays whole: no dark column or row where two
// slices meet, inside the frame.
TEST_F(DrawingTest, SlicedImagesHaveNoSeamsAtFractionalScales)
{
	// The frame is plain white on a black background, so any darker pixel inside it can only come
	// from a gap or a blended slice edge. Both files must be written before the sprite is loaded.
	root.Write("Art/frameImage.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
									 R"(<rect width="40" height="40" fill="#ffffff"/></svg>)");
	root.Write("Art/frame.json", R"({"type": "Sprite", "texture": "Art/frameImage", "border": [13, 11, 13, 11]})");
	const float scales[] = {1600.0f / 1920.0f, 1200.0f / 1080.0f, 0.7f, 1.37f};
	GameObject &canvasObject = GameObject::Create("Canvas");
	canvasObject.AddComponent<RectTransform>();
	Canvas &canvas = canvasObject.AddComponent<Canvas>([](Canvas &c) { c.scaleMode = CanvasScaleMode::ConstantPixelSize; });
	GameObject &object = GameObject::Create("Frame", canvasObject);
	// Fractional position and size keep the outer edges off whole pixels as well.
	const Vector2 at(37.3f, 21.7f), size(231.1f, 150.9f);
	object.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, at, size);
	object.AddComponent<Image>([](Image &i) {
		i.sprite = Resources::Load<Sprite>("Art/frame");
		i.type = ImageType::Sliced;
	});
	for (float scale : scales)
	{
		SCOPED_TRACE(scale);
		canvas.scaleFactor = scale;
		Redraw();
		// Called for its side effect: it steps the app and fills pixels, which the loops below
		// read directly. The colour is ignored.
		At({0, 0});
		// The frame's pixels, less one at each side for the rounding of its outer edges.
		const int left = static_cast<int>(std::ceil(at.x * scale)) + 1;
		// At scale 0.7 the frame spans x from 26.11 to 187.88, so columns 27 to 186 are wholly
		// covered and 28 to 185 are checked. In the same way rows 181 to 282 are checked.
		const int right = static_cast<int>((at.x + size.x) * scale) - 2;
		const int top = HEIGHT - static_cast<int>((at.y + size.y) * scale) + 1;
		const int bottom = HEIGHT - static_cast<int>(std::ceil(at.y * scale)) - 2;
		// Guards the direct reads below against a scale that pushes the frame off the screen. At
		// 1.37, the largest, right is 365 and top is 65.
		ASSERT_LT(right, WIDTH);
		ASSERT_GE(top, 0);
		// Counts every dark pixel but reports the place of the first three only, so a full-length
		// seam does not flood the output.
		int dark = 0;
		for (int y = top; y <= bottom; ++y)
			for (int x = left; x <= right; ++x)
				if (((pixels[static_cast<std::size_t>(y) * width + x] >> 8) & 0xFF) < 250 && dark++ < 3)
					ADD_FAILURE() << "seam at pixel " << x << ", " << y;
		EXPECT_EQ(dark, 0);
	}
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);
}

TEST(CanvasPainter, RadialFansFollowTheRectangleEdge)
{
	std::vector<Vector2> fan;
	const Rect square(0, 0, 2, 2);
	// Angles are in degrees, counter-clockwise from the right, and a negative sweep goes
	// clockwise: from straight up (1, 2) past the corner (2, 2) at 45 degrees to (2, 1).
	CanvasPainter::RadialFan(square, {1, 1}, 90.0f, -90.0f, fan);
	ASSERT_EQ(fan.size(), 4u) << "centre, start, the corner passed, end";
	EXPECT_EQ(fan[0], Vector2(1, 1));
	EXPECT_NEAR(fan[1].x, 1.0f, 1e-5f);
	EXPECT_NEAR(fan[1].y, 2.0f, 1e-5f);
	EXPECT_NEAR(fan[2].x, 2.0f, 1e-5f);
	EXPECT_NEAR(fan[2].y, 2.0f, 1e-5f);
	EXPECT_NEAR(fan[3].x, 2.0f, 1e-5f);
	EXPECT_NEAR(fan[3].y, 1.0f, 1e-5f);
	// Centre, start, four corners and end make seven. The end point is kept although it falls on
	// the start.
	CanvasPainter::RadialFan(square, {1, 1}, -90.0f, 360.0f, fan);
	EXPECT_EQ(fan.size(), 7u) << "a whole turn passes all four corners";
	// The vector still holds seven points from the call before, so this also shows that a zero
	// sweep clears it.
	CanvasPainter::RadialFan(square, {1, 1}, 0.0f, 0.0f, fan);
	EXPECT_TRUE(fan.empty());
}

TEST_F(DrawingTest, CanvasGroupsFadeWhatIsUnderThem)
{
	GameObject &canvasObject = GameObject::Create("Canvas");
	canvasObject.AddComponent<RectTransform>();
	canvasObject.AddComponent<Canvas>([](Canvas &c) { c.scaleMode = CanvasScaleMode::ConstantPixelSize; });
	canvasObject.AddComponent<CanvasGroup>([](CanvasGroup &g) { g.alpha = 0.5f; });
	GameObject &panel = GameObject::Create("Panel", canvasObject);
	panel.AddComponent<RectTransform>().Stretch();
	panel.AddComponent<Image>();
	// White at the group's half alpha over the black background gives 128.
	EXPECT_TRUE(Near(At({0, 0}), 128, 128, 128, 3));
}

TEST_F(DrawingTest, TextIsAsWideAsItsLayoutSays)
{
	GameObject &canvasObject = GameObject::Create("Canvas");
	canvasObject.AddComponent<RectTransform>();
	canvasObject.AddComponent<Canvas>([](Canvas &c) { c.scaleMode = CanvasScaleMode::ConstantPixelSize; });
	GameObject &label = GameObject::Create("Label", canvasObject);
	label.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {50, 100}, {340, 100});
	Text &text = label.AddComponent<Text>([](Text &t) {
		t.settings.fontSize = 40;
		// Without wrapping the six letters stay on one line, so one pixel row crosses them all.
		t.settings.wrap = false;
		t.SetText("HHHHHH");
	});
	// The frame is stepped before the width is asked for, so the measurement belongs to a finished
	// layout.
	app.Step();
	const float measured = text.MeasuredSize().x;
	// The headless measure gives each letter half the font size, 120 in all for six letters at
	// size 40. A width close to that would mean that the real font was not in use.
	EXPECT_GT(std::fabs(measured - 6 * 20.0f), 10.0f) << "the real font's metric, not the headless one";
	At({0, 0});
	// The ink's extent along the row through the letters' middle.
	int first = -1, last = -1;
	// The rectangle's top is 200 pixels above the bottom of the screen, which is row 100, so this
	// reads row 120.
	const int row = HEIGHT - 200 + 20; // 20 pixels under the rectangle's top
	for (int x = 0; x < WIDTH; ++x)
		if (((pixels[static_cast<std::size_t>(row) * width + x] >> 8) & 0xFF) > 128)
		{
			// first is set once, at the leftmost bright pixel, while last moves on to the
			// rightmost. Gaps between the letters do not matter.
			if (first < 0)
				first = x;
			last = x;
		}
	ASSERT_GE(first, 0);
	// The margin allows for the blank space a font leaves beside a letter.
	EXPECT_NEAR(first, 50, 6);
	EXPECT_NEAR(last - 50, measured, 8) << "drawn as wide as laid out";
}

TEST(MaterialLook, MapsParametersToTheNearestEffect)
{
	// A null material is accepted and means no effects.
	EXPECT_FALSE(MaterialLook::From(nullptr).HasEffects());
	Material material("Sprites/Default");
	// This shader is not a dissolve shader by name, so the value is the share that remains and
	// becomes the alpha unchanged.
	material.SetFloat("_Dissolve", 0.25f);
	material.SetColor("_Main_Color", Color(1, 0.5f, 0.5f, 1));
	material.SetFloat("_Intensity", 0.6f);
	MaterialLook look = MaterialLook::From(&material);
	EXPECT_FLOAT_EQ(look.tint.a, 0.25f) << "dissolve: how much is left";
	EXPECT_FLOAT_EQ(look.tint.g, 0.5f);
	EXPECT_FLOAT_EQ(look.flash, 0.6f);
	EXPECT_EQ(look.outline.a, 0.0f);

	Material frame("Sprites/Outline Glow");
	frame.SetColor("_ColorOutline", Color(1, 0.92f, 0.016f, 1));
	// This spelling of the parameter is read as well. The value 3 is held to 1, so the tint is
	// never more than opaque.
	frame.SetFloat("_Disolve", 3.0f);
	look = MaterialLook::From(&frame);
	EXPECT_EQ(look.outline, Color(1, 0.92f, 0.016f, 1));
	EXPECT_TRUE(look.outlineGlows);
	EXPECT_FLOAT_EQ(look.tint.a, 1.0f) << "clamped";
	EXPECT_EQ(MaterialLook::From(&frame).blend, DrawBlend::Alpha);
	Material reveal("UI/Dissolve");
	// The meaning turns round with the shader's name: 0.25 has gone, so 1 - 0.25 = 0.75 is left.
	reveal.SetFloat("_Disolve", 0.25f);
	EXPECT_FLOAT_EQ(MaterialLook::From(&reveal).tint.a, 0.75f) << "a dissolve shader: how much has gone";
	const Material additive("Particles/Additive");
	// The blend mode follows from the shader name alone, as no parameter is set.
	EXPECT_EQ(MaterialLook::From(&additive).blend, DrawBlend::Add);
}

TEST(ParticleField, ParticlesAreAPureFunctionOfSeedAndTime)
{
	HeadlessApp app;
	GameObject &object = GameObject::Create("Sparks");
	ParticleSystem &system = object.AddComponent<ParticleSystem>([](ParticleSystem &p) {
		p.loop = true;
		p.emissionRate = 10;
		p.startLifetime = 1;
		p.maxParticles = 100;
		p.seed = 3;
	});
	Random::InitState(9);
	// Kept for comparison at the end of the first part: asking for particles must not draw from
	// the shared random sequence, or effects would change what the game rolls.
	const auto randomBefore = Random::state();
	// Two separate fields are asked about the same system, so equal answers show that nothing
	// depends on what a field has done before.
	ParticleField field, other;
	std::vector<ParticleField::Particle> a, b;
	app.RunFor(2.5f);
	field.Live(system, a);
	other.Live(system, b);
	// 10 a second, each living 1 second, leaves 10 alive once the first second has passed.
	EXPECT_EQ(a.size(), 10u) << "a second's worth of particles alive";
	ASSERT_EQ(a.size(), b.size());
	for (std::size_t i = 0; i < a.size(); ++i)
		EXPECT_EQ(a[i].position, b[i].position);
	// No particle can be further out than its speed times its whole lifetime.
	for (const ParticleField::Particle &p : a)
		EXPECT_LE(p.position.Magnitude(), system.startSpeed * system.startLifetime + 1e-4f);
	EXPECT_EQ(Random::state(), randomBefore);

	// The cap applies at the next call, with no time stepped in between.
	system.maxParticles = 4;
	field.Live(system, a);
	EXPECT_EQ(a.size(), 4u);
	// Stop ends the emission but lets living particles finish. After 0.5 seconds some may remain;
	// after 1.1 seconds none can, as each lives for 1.
	system.Stop();
	app.RunFor(0.5f);
	field.Live(system, a);
	EXPECT_LE(a.size(), 4u);
	app.RunFor(0.6f);
	field.Live(system, a);
	EXPECT_TRUE(a.empty()) << "stopped a second ago: all died";
}

// The burst leaves at once and the rate goes on; particles head within the emission arc from the
// emission disc, fall with gravity, shrink or grow to their end share and turn to their end
// colour; a stretched particle points along its motion.
TEST(ParticleField, EmissionShapeBurstGravityAndLife)
{
	HeadlessApp app;
	GameObject &object = GameObject::Create("Burst");
	ParticleSystem &system = object.AddComponent<ParticleSystem>([](ParticleSystem &p) {
		p.burst = 20;
		// With no steady rate and no speed jitter, all particles come from the burst, share one
		// age and one speed, and can be checked against exact formulas.
		p.emissionRate = 0;
		p.duration = 0.2f;
		p.startLifetime = 1;
		p.startSpeed = 4;
		p.speedJitter = 0;
		p.shapeAngle = 0;
		p.shapeArc = 60;
		p.shapeRadius = 0.5f;
		p.startSize = 1;
		p.endSize = 3;
		p.colorOverLifetime = true;
		p.startColor = Color(1, 1, 1, 1);
		p.endColor = Color(1, 0, 0, 1);
		p.stretch = 0.1f;
		p.seed = 7;
	});
	ParticleField field;
	std::vector<ParticleField::Particle> live;
	app.Step();
	field.Live(system, live);
	EXPECT_EQ(live.size(), 20u) << "the whole burst at once";
	app.RunFor(0.5f);
	field.Live(system, live);
	ASSERT_EQ(live.size(), 20u);
	// The burst leaves at time 0, so the system's time is also the age of each particle.
	const float age = system.time();
	for (const ParticleField::Particle &particle : live)
	{
		// 4 units a second along the arc, from within half a unit of the origin.
		EXPECT_GT(particle.position.x, 4 * age * std::cos(30 * 3.14159265f / 180) - 0.5f - 1e-3f);
		// An arc of 60 degrees around 0 allows 30 to either side. At age 0.5 a particle has gone 2
		// units, so x is above 2 x 0.866 - 0.5 = 1.23 and y within 2 x 0.5 + 0.5 = 1.5.
		EXPECT_LE(std::abs(particle.position.y), 4 * age * std::sin(30 * 3.14159265f / 180) + 0.5f + 1e-3f);
		// Size runs from 1 to 3 and green from 1 to 0 over the 1 second life: at age 0.5 they are
		// 2 and 0.5.
		EXPECT_NEAR(particle.size, 1 + 2 * age, 1e-3f);
		EXPECT_NEAR(particle.color.g, 1 - age, 1e-3f);
		EXPECT_LE(std::abs(particle.angle), 30 + 1e-3f) << "along its motion";
		// Stretch adds speed times 0.1 to the size, so at age 0.5 the length is 2 + 0.4 = 2.4.
		EXPECT_NEAR(particle.length, particle.size + 4 * 0.1f, 1e-3f);
	}
	app.RunFor(0.6f);
	field.Live(system, live);
	EXPECT_TRUE(live.empty()) << "all died after their second";

	// Gravity pulls a still particle down by half g t squared.
	system.burst = 1;
	// No speed and no emission radius keep the particle at the origin, so gravity is the one thing
	// that moves it.
	system.startSpeed = 0;
	system.shapeRadius = 0;
	system.gravity = Vector2(0, -10);
	// Starts the system again with the new values; its time counts from here, so at 0.4 seconds
	// the fall is 5 x 0.16 = 0.8.
	system.Play();
	app.RunFor(0.4f);
	field.Live(system, live);
	ASSERT_EQ(live.size(), 1u);
	EXPECT_NEAR(live[0].position.y, -5 * system.time() * system.time(), 1e-3f);
}

TEST_F(DrawingTest, PostEffectsDarkenAndMissingPicturesAreReportedOnce)
{
	Square("White", {0, 0}, Color::White(), 0, 3.0f);
	GameObject &volume = GameObject::Create("Volume");
	volume.AddComponent<PostProcessVolume>([](PostProcessVolume &v) { v.profile = "Battle Dark"; });
	// 255 x 0.6 = 153.
	EXPECT_TRUE(Near(At({0, 0}), 153, 153, 153, 3)) << "40 % darker at weight 1";

	GameObject &missing = GameObject::Create("Missing");
	missing.AddComponent<SpriteRenderer>([](SpriteRenderer &r) {
		auto *sprite = new Sprite();
		sprite->texture = "Art/none";
		sprite->rect = Rect(0, 0, 10, 10);
		// Resources takes ownership here, so the raw pointer given to the renderer stays valid
		// until the Remove at the end of the test, after the last frame is drawn.
		Resources::Add("Test/Missing", std::unique_ptr<Asset>(sprite));
		r.sprite = sprite;
	});
	GameObject &broken = GameObject::Create("Broken");
	broken.AddComponent<SpriteRenderer>([](SpriteRenderer &r) { r.sprite = Resources::Load<Sprite>("Art/broken"); });
	// Two full frames are drawn with both bad pictures in view, so a report made on every frame
	// would be counted twice.
	Redraw();
	At({0, 0});
	Redraw();
	At({0, 0});
	EXPECT_EQ(app.Log().CountContaining("Art/none"), 1u);
	// At most one error for each of the two bad pictures.
	EXPECT_LE(app.Log().Count(LogLevel::Error), 2u);
	Resources::Remove("Test/Missing");
}

TEST_F(DrawingTest, SkeletonsDrawTheirSkinsPartsWhereTheBonesAre)
{
	root.Write("Art/rig.json", R"({"type": "SkeletonData",
		"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90}],
		"skins": [{"name": "default", "parts": [{"slot": "arm", "bone": "arm", "sprite": "Test/Square", "x": 0.5, "scaleY": 0.2}]}]})");
	// The rig stands at x -1 and the arm bone is 1 unit to its right, so the arm starts at the
	// world origin.
	GameObject &object = GameObject::Create("Rig");
	object.GetTransform().SetPosition({-1, 0, 0});
	object.AddComponent<SkeletonAnimation>([](SkeletonAnimation &s) { s.skeletonData = Resources::Load<SkeletonData>("Art/rig"); });
	// The part sits half a unit along the arm, which points up from (0, 0): a thin upright bar.
	EXPECT_TRUE(Near(At({0.0f, 0.5f}), 255, 255, 255));
	// Scaled to 0.2 across the arm, the bar covers x from -0.1 to 0.1 and y from 0 to 1. At full
	// width it would have lit this point.
	EXPECT_TRUE(Near(At({0.3f, 0.5f}), 0, 0, 0));
	// The root bone is here, but no part hangs on it, so nothing is drawn.
	EXPECT_TRUE(Near(At({-1.0f, 0.0f}), 0, 0, 0));
	EXPECT_TRUE(Resources::Problems().empty());
}
