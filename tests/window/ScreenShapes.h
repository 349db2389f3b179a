#pragma once

#include "engine/World.h"
#include "engine/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Rivo::Testing
{

// Draws the world into build/screenshots/<name>.png at 1920 x 1080 and <name>-4x3.png at
// 1600 x 1200, the two screen shapes every screen is looked at in.
inline void ShootBothShapes(Engine::World &world, const std::string &name)
{
	const struct
	{
		const char *suffix;
		int width, height;
	} SHAPES[] = {{"", 1920, 1080}, {"-4x3", 1600, 1200}};
	for (const auto &shape : SHAPES)
	{
		const std::filesystem::path file = Engine::Screenshot::Folder() / (name + shape.suffix + ".png");
		ASSERT_TRUE(Engine::Screenshot::Take(world, file, shape.width, shape.height)) << file;
		EXPECT_GT(std::filesystem::file_size(file), 10000u);
	}
}

} // namespace Rivo::Testing
