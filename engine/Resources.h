#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Problems found while loading one asset. Each problem names the field and the reason; the
// resource system writes them to the log once, prefixed with the file.
class AssetReport
{
public:
	// Problems kept for one file; past it one line says more follow.
	static constexpr std::size_t MAX_PROBLEMS = 20;

	explicit AssetReport(std::string file = {});

	void Bad(std::string_view field, std::string_view reason);
	bool HasProblems() const { return !problems.empty(); }
	const std::string &File() const { return file; }
	// Each entry reads "field: reason".
	const std::vector<std::string> &Problems() const { return problems; }

private:
	std::string file;
	std::vector<std::string> problems;
};

// Base of every asset the resource system hands out. A loaded asset is one shared instance for
// the life of the application; code that changes one must work on Resources::Clone.
class Asset
{
public:
	virtual ~Asset() = default;

	// The resource path it was loaded from (empty for an asset made in code).
	std::string resourcePath;
};

// Content assets live under the resource root (resources/ of the source tree by default). Paths
// are relative, '/'-separated and without extension.
//
// A data asset is one JSON file with a "type" field naming a registered asset type. A type T
// derives from Asset, is default-constructible and copyable (a copy is a deep copy of its own
// records and lists; references stay references), and provides
//     static constexpr std::string_view TYPE = "CardBase";
//     bool Load(const nlohmann::json &json, AssetReport &report);
// Load fills the record key by key; it reports each problem and returns false to leave the
// asset out. Problems are logged once per file, whether or not the asset is kept.
//
// Other kinds of files (images, sounds) are served by loaders registered for their extension.
// Main thread only.
class Resources
{
public:
	// The largest data asset read: the biggest real one is tens of kilobytes, so a file this size
	// is not content and is not read into memory.
	static constexpr std::uintmax_t MAX_ASSET_BYTES = 8u << 20;

	template <class T>
	static void RegisterType();

	// The shared instance, or null when the path names no asset of type T (nothing is reported
	// then) or the path is refused (reported once).
	template <class T>
	static T *Load(std::string_view path);

	// Every asset of type T whose path starts with folder + "/", in byte order of the paths.
	template <class T>
	static std::vector<T *> LoadAll(std::string_view folder);

	// A private copy that may be changed without touching the shared instance.
	template <class T>
	static std::shared_ptr<T> Clone(const T &asset)
	{
		return std::make_shared<T>(asset);
	}

	// Registers an asset made in code (for example a template) under a path, as its shared
	// instance. A later Add on the same path replaces it. Added assets survive Reset and SetRoot.
	static void Add(std::string path, std::unique_ptr<Asset> asset);
	static void Remove(std::string_view path);
	// Leaves a loaded asset out from now on: Load and LoadAll no longer return it and references
	// to it read empty (for content found faulty after loading). Undone by Reset and SetRoot.
	static void LeaveOut(std::string path);

	// Loader for files with the given extension (without the dot), such as "png".
	using FileLoader = std::function<std::unique_ptr<Asset>(const std::filesystem::path &file, AssetReport &report)>;
	static void RegisterFileLoader(std::string extension, FileLoader loader);

	// Relative, '/'-separated, no "..", "." or empty segments, no backslash, not absolute.
	static bool IsValidPath(std::string_view path);
	// Whether a file for this path exists under the root (any extension).
	static bool Exists(std::string_view path);
	// Every known resource path under folder + "/" (or all with an empty folder), sorted.
	static std::vector<std::string> PathsUnder(std::string_view folder);

	static const std::filesystem::path &Root();
	// Points the system at another root and forgets every loaded asset (tests, tools).
	static void SetRoot(std::filesystem::path root);
	// Forgets every loaded asset and the file index; AssetRefs resolve afresh afterwards.
	static void Reset();
	// Bumped by SetRoot and Reset, so cached lookups can tell they are stale.
	static std::uint32_t Generation() { return generation; }
	// Bumped by everything that could change an answer of Load or LoadAll (Add, Remove, LeaveOut,
	// a new type or file loader, SetRoot, Reset, a load that left a file out): work that only
	// depends on those answers need not be done again while it stays the same.
	static std::uint64_t AnswersEpoch() { return answersEpoch; }

	// Every problem reported since start (or the last Reset), as "file: field: reason".
	static const std::vector<std::string> &Problems();

private:
	// Kept outside the state, so the two tests above stay inline: asset references and the
	// tuning look-up ask them every frame. Written only in Resources.cpp.
	friend struct ResourceCounters;
	static inline std::uint32_t generation = 1;
	static inline std::uint64_t answersEpoch = 0;

	using Factory = std::function<std::unique_ptr<Asset>()>;
	using Loader = std::function<bool(Asset &, const nlohmann::json &, AssetReport &)>;
	using Matcher = bool (*)(const Asset &);
	static void RegisterFactory(std::string_view typeName, Factory factory, Loader load);
	static Asset *LoadAs(std::string_view path, Matcher matches);
	static std::vector<Asset *> LoadAllAs(std::string_view folder, Matcher matches);

	template <class T>
	static bool Is(const Asset &asset)
	{
		if constexpr (std::is_same_v<T, Asset>)
			return true; // Load<Asset> takes an asset of any type
		else
			return dynamic_cast<const T *>(&asset) != nullptr;
	}
};

// A reference to another asset by resource path, as stored in content files. It resolves to the
// shared instance on first use; copying it copies the reference, not the asset.
template <class T>
class AssetRef
{
public:
	AssetRef() = default;
	explicit AssetRef(std::string path) : path(std::move(path)) {}

	const std::string &Path() const { return path; }
	bool IsSet() const { return !path.empty(); }
	// Null when unset or when the path names no asset of type T.
	T *Get() const
	{
		if (path.empty())
			return nullptr;
		if (generation != Resources::Generation() || !resolved)
		{
			cached = Resources::Load<T>(path);
			generation = Resources::Generation();
			resolved = true;
		}
		return cached;
	}
	T *operator->() const { return Get(); }
	explicit operator bool() const { return Get() != nullptr; }
	bool operator==(const AssetRef &other) const { return path == other.path; }

private:
	std::string path;
	mutable T *cached = nullptr;
	mutable std::uint32_t generation = 0;
	mutable bool resolved = false;
};

template <class T>
void Resources::RegisterType()
{
	RegisterFactory(
		T::TYPE, [] { return std::make_unique<T>(); },
		[](Asset &asset, const nlohmann::json &json, AssetReport &report) {
			return static_cast<T &>(asset).Load(json, report);
		});
}

template <class T>
T *Resources::Load(std::string_view path)
{
	return static_cast<T *>(LoadAs(path, &Is<T>));
}

template <class T>
std::vector<T *> Resources::LoadAll(std::string_view folder)
{
	std::vector<T *> result;
	for (Asset *asset : LoadAllAs(folder, &Is<T>))
		result.push_back(static_cast<T *>(asset));
	return result;
}

} // namespace Engine
