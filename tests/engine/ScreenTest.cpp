#include "engine/HeadlessApp.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Screen, SettingsArePlainValuesWithAVersionForTheBackEnd)
{
	HeadlessApp app;
	EXPECT_EQ(Screen::width(), 1920);
	EXPECT_EQ(Screen::height(), 1080);
	EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
	const auto version = Screen::Version();
	Screen::SetResolution(1280, 720, true);
	EXPECT_EQ(Screen::currentResolution(), (Resolution{1280, 720, 60}));
	EXPECT_TRUE(Screen::fullScreen());
	EXPECT_GT(Screen::Version(), version);
	// Setting the same value again is no change.
	const auto after = Screen::Version();
	Screen::SetFullScreen(true);
	EXPECT_EQ(Screen::Version(), after);
	Screen::SetTargetFrameRate(60);
	Screen::SetVSyncCount(9);
	EXPECT_EQ(Screen::vSyncCount(), 4);
	Screen::SetQualityLevel(7);
	EXPECT_EQ(Screen::qualityLevel(), static_cast<int>(Screen::qualityNames().size()) - 1);
	Screen::SetQualityLevel(-2);
	EXPECT_EQ(Screen::qualityLevel(), 0);
	Screen::SetPostEffects(false);
	EXPECT_FALSE(Screen::postEffects());
	EXPECT_FALSE(Screen::resolutions().empty());
}

TEST(Screen, EachWorldStartsFromTheDefaults)
{
	std::uint32_t before = 0;
	{
		HeadlessApp app;
		Screen::SetResolution(640, 480, false);
		before = Screen::Version();
	}
	HeadlessApp app;
	EXPECT_EQ(Screen::width(), 1920);
	// Back to the defaults is a change too: what was worked out from the old size is not kept.
	EXPECT_NE(Screen::Version(), before);
}
