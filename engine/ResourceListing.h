#pragma once

#include "engine/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// Which listing of a folder Resources::LoadAll gives now, for work done once per listing instead of
// once per scene.
namespace ResourceListing {

// Nonzero once a LoadAll of folder (spelt the same way) has been kept: the same serial later means
// no asset under the folder was added, removed, left out or loaded afresh in between, so every
// LoadAll of it gives the same asset objects it gave then. 0 when no listing of it is kept.
std::uint64_t Serial(std::string_view folder);

// Copies of every T under folder (LoadAll's order), made once per listing and handed to every
// caller until the listing changes. For pools nobody writes into (what leaves such a pool is
// copied again): unlike the definitions themselves they outlive a Reset or an Add of them.
template <class T>
const std::vector<std::shared_ptr<T>> &SharedCopies(const std::string &folder)
{
	struct Kept
	{
		std::uint64_t serial = 0;
		std::vector<std::shared_ptr<T>> copies;
	};
	static std::unordered_map<std::string, Kept> kept;
	const std::vector<T *> definitions = Resources::LoadAll<T>(folder);
	const std::uint64_t serial = Serial(folder);
	Kept &pool = kept[folder];
	if (serial == 0 || serial != pool.serial)
	{
		pool.copies.clear();
		for (const T *definition : definitions)
			pool.copies.push_back(Resources::Clone(*definition));
		pool.serial = serial;
	}
	return pool.copies;
}

} // namespace ResourceListing

} // namespace Engine
