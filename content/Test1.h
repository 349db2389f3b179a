#pragma once

#include "engine/Resources.h"

#include <string_view>

namespace Rivo
{

class ContentReader;

// An editor option holder kept as data, with no behaviour; the game never reads it.
class Test1 : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "Test1";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	bool opcion1Foldout = false;
	bool opcion1 = false;
	bool opcion2Foldout = false;
	bool opcion2 = false;
};

} // namespace Rivo
