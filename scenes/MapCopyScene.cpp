#include "scenes/MapCopyScene.h"

namespace Rivo
{

MapGenerationValues MapCopyScene::GenerationValues()
{
	MapGenerationValues values;
	values.startingPoints = {1, 4};
	values.minNodesPerLine = 11;
	values.maxNodesPerLine = 14;
	// Unknown, Merchant, Rest, Enemy, Elite: the nodes every path must get, and the most it may.
	values.range = {Engine::Vector2{2, 4}, {1, 2}, {1, 2}, {4, 7}, {1, 2}};
	return values;
}

MapLayoutValues MapCopyScene::LayoutValues()
{
	MapLayoutValues values;
	values.basePoint = {-4.5f, -6.5f, 0};
	values.areaSize = {9, 15.5f};
	values.minJointDistance = 0.7f;
	values.maxJointDistance = 1.6f;
	return values;
}

void MapCopyScene::Register()
{
}

void MapCopyScene::Build()
{
}

} // namespace Rivo
