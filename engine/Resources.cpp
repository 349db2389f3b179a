#include "engine/Resources.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResourceListing.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

namespace Engine {

// The writers of the counters Resources reads inline.
struct ResourceCounters
{
	static void AnswersChanged() { ++Resources::answersEpoch; }
	static void GenerationChanged() { ++Resources::generation; }
};

namespace {

struct TypeInfo
{
	std::function<std::unique_ptr<Asset>()> factory;
	std::function<bool(Asset &, const nlohmann::json &, AssetReport &)> load;
};

// One file of a resource path: loaded at most once, then kept (or remembered as left out).
struct FileEntry
{
	bool attempted = false;
	std::unique_ptr<Asset> asset;
};

struct PathHash
{
	using is_transparent = void;
	std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

struct ResourceState
{
	std::filesystem::path root;
	std::unordered_map<std::string, TypeInfo> types;
	std::unordered_map<std::string, Resources::FileLoader> fileLoaders;

	bool indexed = false;
	// Resource path -> extensions of the files found for it (byte-ordered paths).
	std::map<std::string, std::vector<std::string>> index;
	std::unordered_map<std::string, FileEntry> files; // keyed by path + "." + extension
	std::map<std::string, std::unique_ptr<Asset>> added;
	std::set<std::string> refused;
	std::set<std::string> leftOut;
	std::vector<std::string> problems;
	// Answers of LoadAs by path and type: game code loads the same settings every frame, and a
	// full look-up is several map searches. Anything that could change an answer drops the
	// answers it could change (an added or removed asset those of its path, the rest all of them)
	// and moves Resources::AnswersEpoch().
	std::unordered_map<std::string, std::vector<std::pair<bool (*)(const Asset &), Asset *>>, PathHash, std::equal_to<>> answers;
	// The same for LoadAllAs by folder: a battle's start lists whole folders many times. Each
	// folder's answers carry a serial given when the first of them is kept; they are dropped
	// together, so a serial stands for the same listings of the same assets.
	struct FolderAnswers
	{
		std::uint64_t serial = 0;
		std::vector<std::pair<bool (*)(const Asset &), std::vector<Asset *>>> byType;
	};
	std::unordered_map<std::string, FolderAnswers, PathHash, std::equal_to<>> folderAnswers;
	std::uint64_t lastListingSerial = 0;
};

void ForgetAnswers(ResourceState &state)
{
	state.answers.clear();
	state.folderAnswers.clear();
	ResourceCounters::AnswersChanged();
}

std::string FolderPrefix(std::string_view folder)
{
	std::string prefix(folder);
	if (!prefix.empty() && prefix.back() != '/')
		prefix += '/';
	return prefix;
}

// An asset added or removed under path changes the answers for that path and the listings of the
// folders it lies in, nothing else: a harness adds assets for every battle, and forgetting all the
// answers made each battle find every asset it asks for again.
void ForgetAnswersFor(ResourceState &state, std::string_view path)
{
	if (const auto known = state.answers.find(path); known != state.answers.end())
		state.answers.erase(known);
	std::erase_if(state.folderAnswers, [&](const auto &entry) { return path.starts_with(FolderPrefix(entry.first)); });
	ResourceCounters::AnswersChanged();
}

std::filesystem::path DefaultRoot()
{
	if (const char *env = std::getenv("RIVO_RESOURCE_DIR"); env && *env)
		return env;
#ifdef RIVO_SOURCE_DIR
	return std::filesystem::path(RIVO_SOURCE_DIR) / "resources";
#else
	return "resources";
#endif
}

ResourceState &State()
{
	static ResourceState state = [] {
		ResourceState s;
		s.root = DefaultRoot();
		return s;
	}();
	return state;
}

void Forget(ResourceState &state)
{
	ForgetAnswers(state);
	state.indexed = false;
	state.index.clear();
	state.files.clear();
	state.refused.clear();
	state.leftOut.clear();
	state.problems.clear();
	ResourceCounters::GenerationChanged();
}

void BuildIndex(ResourceState &state)
{
	if (state.indexed)
		return;
	state.indexed = true;
	std::error_code error;
	if (!std::filesystem::is_directory(state.root, error))
		return;
	for (auto it = std::filesystem::recursive_directory_iterator(state.root, error);
		 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
	{
		if (!it->is_regular_file(error))
			continue;
		// The walk's paths all start with the root: a lexical relative path is exact and asks the
		// file system nothing more per file.
		const std::string relative = it->path().lexically_relative(state.root).generic_string();
		const std::size_t slash = relative.rfind('/');
		const std::size_t dot = relative.rfind('.');
		if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
			continue;
		const std::string path = relative.substr(0, dot);
		if (!Resources::IsValidPath(path))
			continue;
		state.index[path].push_back(relative.substr(dot + 1));
	}
	for (auto &[path, extensions] : state.index)
		std::sort(extensions.begin(), extensions.end());
}

void Report(ResourceState &state, const AssetReport &report)
{
	for (const std::string &problem : report.Problems())
	{
		std::string line = report.File() + ": " + problem;
		Debug::LogError(line);
		state.problems.push_back(std::move(line));
	}
}

std::unique_ptr<Asset> LoadJsonFile(ResourceState &state, const std::filesystem::path &file, AssetReport &report)
{
	const Files::ReadResult read = Files::ReadPath(file, Resources::MAX_ASSET_BYTES);
	if (!read.Ok())
	{
		report.Bad("", "cannot be read (" + read.reason + ")");
		return nullptr;
	}
	std::string error;
	std::optional<nlohmann::json> parsed = Json::Parse(read.text, &error);
	if (!parsed)
	{
		report.Bad("", "malformed JSON: " + error);
		return nullptr;
	}
	const nlohmann::json &json = *parsed;
	if (!json.is_object())
	{
		report.Bad("", "expected a JSON object");
		return nullptr;
	}
	const auto type = json.find("type");
	if (type == json.end() || !type->is_string())
	{
		report.Bad("type", "missing or not a text");
		return nullptr;
	}
	const auto info = state.types.find(type->get<std::string>());
	if (info == state.types.end())
	{
		report.Bad("type", "unknown asset type \"" + type->get<std::string>() + "\"");
		return nullptr;
	}
	std::unique_ptr<Asset> asset = info->second.factory();
	bool kept = false;
	try
	{
		kept = info->second.load(*asset, json, report);
	}
	catch (const std::exception &error)
	{
		// A loader should report rather than throw; a stray JSON type error still leaves the asset out.
		report.Bad("", std::string("load failed: ") + error.what());
		kept = false;
	}
	if (!kept)
		return nullptr;
	return asset;
}

Asset *LoadFile(ResourceState &state, const std::string &path, const std::string &extension)
{
	FileEntry &entry = state.files[path + "." + extension];
	if (entry.attempted)
		return entry.asset.get();
	entry.attempted = true;

	const std::filesystem::path file = state.root / (path + "." + extension);
	AssetReport report(path + "." + extension);
	if (extension == "json")
		entry.asset = LoadJsonFile(state, file, report);
	else if (const auto loader = state.fileLoaders.find(extension); loader != state.fileLoaders.end())
		entry.asset = loader->second(file, report);
	if (entry.asset)
		entry.asset->resourcePath = path;
	Report(state, report);
	return entry.asset.get();
}

Asset *Find(ResourceState &state, const std::string &path, bool (*matches)(const Asset &))
{
	if (const auto added = state.added.find(path); added != state.added.end())
		if (added->second && matches(*added->second))
			return added->second.get();
	if (state.leftOut.count(path))
		return nullptr;
	BuildIndex(state);
	const auto found = state.index.find(path);
	if (found == state.index.end())
		return nullptr;
	for (const std::string &extension : found->second)
		if (Asset *asset = LoadFile(state, path, extension); asset && matches(*asset))
			return asset;
	return nullptr;
}

} // namespace

AssetReport::AssetReport(std::string file) : file(std::move(file)) {}

void AssetReport::Bad(std::string_view field, std::string_view reason)
{
	// One broken asset can hold a million bad entries; the first few say what is wrong.
	if (problems.size() > MAX_PROBLEMS)
		return;
	if (problems.size() == MAX_PROBLEMS)
	{
		problems.emplace_back("more problems follow; only the first " + std::to_string(MAX_PROBLEMS) + " are listed");
		return;
	}
	if (field.empty())
		problems.emplace_back(reason);
	else
		problems.push_back(std::string(field) + ": " + std::string(reason));
}

void Resources::RegisterFactory(std::string_view typeName, Factory factory, Loader load)
{
	ResourceState &state = State();
	// Harnesses register the same types again for every world; that changes no answer.
	if (!state.types.contains(std::string(typeName)))
		ForgetAnswers(state);
	state.types.insert_or_assign(std::string(typeName), TypeInfo{std::move(factory), std::move(load)});
}

Asset *Resources::LoadAs(std::string_view path, Matcher matches)
{
	ResourceState &state = State();
	// Only valid paths have answers, so a known answer needs no second look at the path.
	if (const auto known = state.answers.find(path); known != state.answers.end())
		for (const auto &[matcher, asset] : known->second)
			if (matcher == matches)
				return asset;
	if (!IsValidPath(path))
	{
		// Paths may come from a save file: refuse anything that could leave the resource root.
		if (state.refused.insert(std::string(path)).second)
			Debug::LogWarning("Refused resource path \"" + std::string(path) + "\": it must be relative, without \"..\"");
		return nullptr;
	}
	// Loading may itself change what is known (a loader leaving a path out): then the answer
	// is not kept.
	const std::uint64_t epoch = Resources::AnswersEpoch();
	Asset *asset = Find(state, std::string(path), matches);
	if (epoch == Resources::AnswersEpoch())
		state.answers[std::string(path)].emplace_back(matches, asset);
	return asset;
}

std::vector<Asset *> Resources::LoadAllAs(std::string_view folder, Matcher matches)
{
	std::vector<Asset *> result;
	if (!folder.empty() && !IsValidPath(folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder))
	{
		LoadAs(folder, matches); // reports the refusal
		return result;
	}
	ResourceState &state = State();
	if (const auto known = state.folderAnswers.find(folder); known != state.folderAnswers.end())
		for (const auto &[matcher, assets] : known->second.byType)
			if (matcher == matches)
				return assets;
	const std::uint64_t epoch = Resources::AnswersEpoch();
	for (const std::string &path : PathsUnder(folder))
		if (Asset *asset = Find(state, path, matches))
			result.push_back(asset);
	if (epoch == Resources::AnswersEpoch())
	{
		ResourceState::FolderAnswers &kept = state.folderAnswers[std::string(folder)];
		if (kept.serial == 0)
			kept.serial = ++state.lastListingSerial;
		kept.byType.emplace_back(matches, result);
	}
	return result;
}

void Resources::Add(std::string path, std::unique_ptr<Asset> asset)
{
	if (asset)
		asset->resourcePath = path;
	ResourceState &state = State();
	ForgetAnswersFor(state, path);
	state.added.insert_or_assign(std::move(path), std::move(asset));
}

void Resources::Remove(std::string_view path)
{
	ResourceState &state = State();
	ForgetAnswersFor(state, path);
	state.added.erase(std::string(path));
}

void Resources::LeaveOut(std::string path)
{
	ResourceState &state = State();
	ForgetAnswers(state);
	if (state.leftOut.insert(std::move(path)).second)
		ResourceCounters::GenerationChanged(); // cached references resolve afresh and find nothing
}

void Resources::RegisterFileLoader(std::string extension, FileLoader loader)
{
	ResourceState &state = State();
	ForgetAnswers(state);
	state.fileLoaders.insert_or_assign(std::move(extension), std::move(loader));
}

bool Resources::IsValidPath(std::string_view path)
{
	if (path.empty() || path.front() == '/')
		return false;
	std::size_t start = 0;
	while (start <= path.size())
	{
		const std::size_t end = std::min(path.find('/', start), path.size());
		const std::string_view segment = path.substr(start, end - start);
		if (segment.empty() || segment == "." || segment == "..")
			return false;
		start = end + 1;
	}
	for (const char c : path)
		if (c == '\\' || c == '\0')
			return false;
	// "C:" at the start would be a drive on some systems.
	if (path.size() >= 2 && path[1] == ':')
		return false;
	return true;
}

bool Resources::Exists(std::string_view path)
{
	if (!IsValidPath(path))
		return false;
	ResourceState &state = State();
	if (state.added.count(std::string(path)))
		return true;
	BuildIndex(state);
	return state.index.count(std::string(path)) > 0;
}

std::vector<std::string> Resources::PathsUnder(std::string_view folder)
{
	ResourceState &state = State();
	BuildIndex(state);
	const std::string prefix = FolderPrefix(folder);
	std::set<std::string> paths;
	for (auto it = state.index.lower_bound(prefix); it != state.index.end() && it->first.starts_with(prefix); ++it)
		paths.insert(it->first);
	for (auto it = state.added.lower_bound(prefix); it != state.added.end() && it->first.starts_with(prefix); ++it)
		paths.insert(it->first);
	return {paths.begin(), paths.end()};
}

std::uint64_t ResourceListing::Serial(std::string_view folder)
{
	const ResourceState &state = State();
	const auto known = state.folderAnswers.find(folder);
	return known == state.folderAnswers.end() ? 0 : known->second.serial;
}

const std::filesystem::path &Resources::Root()
{
	return State().root;
}

void Resources::SetRoot(std::filesystem::path root)
{
	ResourceState &state = State();
	state.root = std::move(root);
	Forget(state);
}

void Resources::Reset()
{
	Forget(State());
}

const std::vector<std::string> &Resources::Problems()
{
	return State().problems;
}

} // namespace Engine
