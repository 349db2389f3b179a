/*
 * Guards whole maps against unnoticed change. Each of two value sets is built with four seeds,
 * written out as text and compared with a stored file, so a difference in nodes, links, roads or
 * number of draws shows up as a changed line. In update mode the same text is written to the files
 * instead.
 */
#include "run/MapFixtures.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Rivo;
using Rivo::Testing::ActValues;
using Rivo::Testing::BuildMap;
using Rivo::Testing::WideLayout;
using Rivo::Testing::WideValues;

namespace
{

// Four decimals keep tiny float differences out of the comparison: 1.50001 and 1.5 both give
// 1.5000. A value such as -0.00001 rounds to "-0.0000" and loses its sign.
std::string Fixed(float value)
{
	char text[32];
	std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
	// "-0.0000" and "0.0000" are the same position.
	return std::string(text) == "-0.0000" ? "0.0000" : text;
}

// Leaves out z, so a change in depth alone does not show in the files.
std::string Point(Engine::Vector3 p)
{
	return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")";
}

// An empty list gives "-", so that the words around it in a line stay readable.
std::string Join(const std::vector<std::string> &ids)
{
	std::string out;
	for (const std::string &id : ids)
		out += (out.empty() ? "" : " ") + id;
	return out.empty() ? "-" : out;
}

// One line per node and per road, in generation and drawing order, then the draw count.
std::string Describe(const Rivo::Testing::BuiltMap &built)
{
	const MapPlan &plan = built.plan;
	std::ostringstream out;
	out << "paths " << plan.paths.size() << " (P " << plan.P << ")\n";
	for (const MapPathRecord &path : plan.paths)
		for (const MapNodeRecord &node : path.points)
		{
			// These numbers are indexes into the plan's roads and match the "road" lines further
			// down.
			std::vector<std::string> roads;
			for (int r : node.roads)
				roads.push_back(std::to_string(r));
			out << node.mapId << " " << node.type << " " << node.battleId << " at " << Point(node.position3)
			    << " unlocks " << Join(node.unlocks) << " joined " << Join(node.joinedPoints) << " roads "
			    << Join(roads) << (node.unlocked ? " available" : "") << "\n";
		}
	out << plan.boss.mapId << " " << plan.boss.type << " " << plan.boss.battleId << "\n";
	for (std::size_t i = 0; i < plan.roads.size(); ++i)
	{
		const MapRoadRecord &road = plan.roads[i];
		out << "road " << i << (road.crossLink ? " cross " : " ") << road.from << " -> " << road.to << " on "
		    << road.owner << " at " << Point(road.position) << " first " << Point(road.firstPoint) << " h "
		    << Fixed(road.firstHeight) << " last " << Point(road.lastPoint) << " h " << Fixed(road.lastHeight)
		    << "\n";
	}
	// Catches an added or dropped draw even where the map itself came out the same.
	out << "draws " << built.draws << "\n";
	return out.str();
}

std::filesystem::path GoldenFolder()
{
	// Relative to the working directory, so the test has to be started from the folder that
	// contains tests.
	return std::filesystem::path("tests/run/golden");
}

} // namespace

// The same seed must give the same map on every build: a continued run rebuilds its map from the
// seed alone. RIVO_UPDATE_GOLDEN=1 rewrites the files (check the difference by hand first).
TEST(MapGolden, SeedsGiveTheStoredMaps)
{
	Engine::LogCapture quiet(true);
	const struct
	{
		const char *name;
		MapGenerationValues values;
		MapLayoutValues layout;
	} sets[] = {{"act", ActValues(), MapCopyScene::LayoutValues()}, {"wide", WideValues(), WideLayout()}};
	// Only the presence of the variable counts; a value of 0 also turns updating on.
	const bool update = std::getenv("RIVO_UPDATE_GOLDEN") != nullptr;
	for (const auto &set : sets)
		for (int seed : {0, 1, -1, 123456789})
		{
			// A negative seed keeps its sign, as in map-act--1.txt.
			const std::string name = std::string("map-") + set.name + "-" + std::to_string(seed) + ".txt";
			SCOPED_TRACE(name);
			const std::string text = Describe(BuildMap(seed, set.values, set.layout));
			const std::filesystem::path file = GoldenFolder() / name;
			if (update)
			{
				std::filesystem::create_directories(GoldenFolder());
				// Binary here and when reading keeps line ends as they are on every platform. The
				// temporary stream closes at the end of the statement.
				std::ofstream(file, std::ios::binary) << text;
				// Nothing is compared in update mode.
				continue;
			}
			std::ifstream in(file, std::ios::binary);
			// A file that cannot be opened ends the test, so the seeds and sets after it are not
			// checked in that run.
			ASSERT_TRUE(in) << "missing " << file;
			std::stringstream stored;
			stored << in.rdbuf();
			EXPECT_EQ(text, stored.str());
		}
}
