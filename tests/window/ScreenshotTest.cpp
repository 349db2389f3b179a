#include "engine/sdl/Screenshot.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/demo/DemoScene.h"
#include "engine/sdl/WindowShowcase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

struct Picture
{
	std::vector<std::uint32_t> pixels;
	int width = 0, height = 0;

	// x, y in pixels from the top-left corner.
	int R(int x, int y) const { return (pixels[y * width + x] >> 16) & 0xFF; }
	int G(int x, int y) const { return (pixels[y * width + x] >> 8) & 0xFF; }
	int B(int x, int y) const { return pixels[y * width + x] & 0xFF; }
	// Pixels of a box (top-left corner, size) that pass the test.
	int Count(int x0, int y0, int w, int h, const std::function<bool(int, int, int)> &test) const
	{
		int count = 0;
		for (int y = y0; y < y0 + h; ++y)
			for (int x = x0; x < x0 + w; ++x)
				count += test(R(x, y), G(x, y), B(x, y)) ? 1 : 0;
		return count;
	}
};

bool Gold(int r, int g, int b)
{
	return r > 200 && g > 140 && g < 210 && b < 110;
}

// The showcase at 1920 x 1080 after a second and a half.
class ShowcaseShot : public testing::Test
{
protected:
	ShowcaseShot()
	{
		WindowShowcase::Register();
		app.Boot(WindowShowcase::NAME);
		app.Step(90);
	}
	Picture Capture()
	{
		Picture picture;
		picture.pixels = shot.Capture(picture.width, picture.height);
		return picture;
	}

	HeadlessApp app;
	Screenshot shot;
};

} // namespace

TEST_F(ShowcaseShot, WritesThePictureWithoutADisplay)
{
	const std::filesystem::path file = Screenshot::Folder() / "showcase.png";
	ASSERT_TRUE(shot.Save(file));
	EXPECT_GT(std::filesystem::file_size(file), 10000u);
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);
	EXPECT_EQ(app.Log().Count(LogLevel::Warning), 0u);
}

TEST_F(ShowcaseShot, ShowsTextABarAMaskedPanelAndARing)
{
	const Picture p = Capture();
	ASSERT_EQ(p.width, 1920);
	ASSERT_EQ(p.height, 1080);
	// The title's ink in its box; the health bar filled to 65 %: red at 30 %, its socket at 85 %.
	EXPECT_GT(p.Count(40, 20, 260, 100, [](int r, int g, int b) { return r > 200 && g > 190 && b > 160; }), 500);
	const int barY = 1080 - 423, barX = 104;
	EXPECT_GT(p.R(barX + 180, barY), 150);
	EXPECT_LT(p.G(barX + 180, barY), 60);
	EXPECT_LT(p.R(barX + 500, barY), 40);
	// The panel (x 1320..1880, y 40..370) cuts its third row of icons at its bottom edge: the
	// icons show above the edge and nothing of them below it.
	const auto notPanel = [](int r, int g, int b) { return r > 60 || g > 60 || b > 80; };
	EXPECT_GT(p.Count(1350, 345, 500, 20, notPanel), 200);
	const auto background = [](int r, int g, int b) { return std::abs(r - 48) + std::abs(g - 77) + std::abs(b - 120) < 12; };
	EXPECT_EQ(p.Count(1350, 372, 500, 40, background), 500 * 40);
	// The ring drawn outside the cooldown's mask: gold just outside its box, none inside.
	const int cx = 880, cy = 1080 - 170;
	EXPECT_GT(p.Count(cx - 72, cy - 3, 6, 6, [](int r, int g, int b) { return Gold(r, g, b); }), 20);
	EXPECT_EQ(p.Count(cx - 60, cy - 60, 120, 120, [](int r, int g, int b) { return Gold(r, g, b); }), 0);
}

TEST_F(ShowcaseShot, ATapOnTheButtonChangesWhatIsDrawn)
{
	const Picture before = Capture();
	Input::Headless().Tap(DemoScene::BUTTON_CENTER);
	app.Step(3);
	const Picture after = Capture();
	// The status line at the top centre counts the click.
	const auto status = [](const Picture &p) {
		std::vector<std::uint32_t> out;
		for (int y = 20; y < 80; ++y)
			for (int x = 660; x < 1260; ++x)
				out.push_back(p.pixels[y * p.width + x]);
		return out;
	};
	EXPECT_NE(status(before), status(after));
}

TEST(Screenshot, TakeDrawsAWorldAtTheSizeAsked)
{
	HeadlessApp app;
	WindowShowcase::Register();
	app.Boot(WindowShowcase::NAME);
	const std::filesystem::path file = Screenshot::Folder() / "showcase-small.png";
	ASSERT_TRUE(Screenshot::Take(app.GetWorld(), file, 640, 360));
	int width = 0, height = 0;
	ASSERT_TRUE(Sprite::ReadImageSize(file, width, height));
	EXPECT_EQ(width, 640);
	EXPECT_EQ(height, 360);
	EXPECT_EQ(Screen::width(), 640);
}

// A sliced picture at a size and place that put its parts' edges between pixels is drawn whole:
// no column or row of the background shows between its nine parts.
TEST(Screenshot, ASlicedPictureHasNoSeamsBetweenItsParts)
{
	HeadlessApp app;
	Screen::SetResolution(1000, 600, false);
	GameObject &root = GameObject::Create("Canvas");
	root.AddComponent<RectTransform>();
	root.AddComponent<Canvas>([](Canvas &canvas) {
		canvas.referenceResolution = {1920, 1080};
		canvas.matchWidthOrHeight = 0;
	});
	GameObject &button = GameObject::Create("Button", root);
	button.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {13.3f, 7.7f}, {433.3f, 97.1f});
	button.AddComponent<Image>([](Image &image) {
		image.sprite = Resources::Load<Sprite>("Sprites/UI/Button Sliced");
		image.type = ImageType::Sliced;
	});
	ASSERT_NE(button.GetComponent<Image>()->sprite, nullptr);
	app.Step();
	Screenshot shot;
	Picture picture;
	picture.pixels = shot.Capture(picture.width, picture.height);
	ASSERT_EQ(picture.width, 1000);
	// At 0.52 px per canvas unit the button spans x 394..620 and y 271..321 on the screen.
	const auto dark = [](int r, int, int) { return r < 60; };
	for (int x = 410; x < 604; ++x)
		for (int y = 280; y < 312; ++y)
			if (dark(picture.R(x, y), 0, 0))
			{
				ADD_FAILURE() << "background at " << x << ", " << y;
				return;
			}
}
