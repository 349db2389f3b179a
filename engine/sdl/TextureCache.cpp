#include "engine/sdl/TextureCache.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/sdl/ImageLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// An SVG is drawn at most four times its own size, and never past what textures allow.
constexpr int MIN_SVG_LEVEL = -2;
constexpr int MAX_TEXTURE_SIDE = 4096;
constexpr int STEPS_PER_OCTAVE = 4;

// The size of a level against the image's own.
float Scale(int level)
{
	return std::exp2(-static_cast<float>(level) / STEPS_PER_OCTAVE);
}

} // namespace

TextureCache::TextureCache(SDL_Renderer *renderer, std::size_t budgetBytes)
	: renderer(renderer), budgetBytes(budgetBytes)
{
}

TextureCache::~TextureCache()
{
	Clear();
}

void TextureCache::Clear()
{
	for (auto &[path, image] : images)
		for (Level &level : image.levels)
			SDL_DestroyTexture(level.texture);
	images.clear();
	lastImage = nullptr;
	liveBytes = 0;
	liveTextures = 0;
}

void TextureCache::Free(Level &level)
{
	SDL_DestroyTexture(level.texture);
	level.texture = nullptr;
	liveBytes -= static_cast<std::size_t>(level.width) * level.height * 4;
	--liveTextures;
}

void TextureCache::Trim()
{
	if (budgetBytes == 0 || liveBytes <= budgetBytes)
		return;
	// Down to seven eighths of the budget, so a working set just over it does not free and make
	// one texture every frame.
	const std::size_t goal = budgetBytes - budgetBytes / 8;
	std::vector<Level *> old;
	for (auto &[path, image] : images)
		for (Level &level : image.levels)
			if (level.texture && level.lastUsed < frame)
				old.push_back(&level);
	std::sort(old.begin(), old.end(), [](const Level *a, const Level *b) { return a->lastUsed < b->lastUsed; });
	for (Level *level : old)
	{
		if (liveBytes <= goal)
			break;
		Free(*level);
		++evictedTextures;
	}
}

TextureCache::Image &TextureCache::Find(std::string_view path)
{
	if (resourceGeneration != Resources::Generation())
	{
		Clear();
		resourceGeneration = Resources::Generation();
	}
	if (lastImage && path == lastPath)
		return *lastImage;
	auto found = images.find(path);
	if (found == images.end())
	{
		found = images.emplace(std::string(path), Image{}).first;
		Image &image = found->second;
		const std::filesystem::path file = Sprite::FindImageFile(path);
		image.file = file.string();
		image.svg = file.extension() == ".svg";
		// A missing file is the caller's to report (a sprite made in code has none on purpose).
		if (file.empty())
			image.failed = true;
		else if (!Sprite::ReadImageSize(file, image.width, image.height))
		{
			image.failed = true;
			Debug::LogError("Image " + image.file + ": not a readable PNG or SVG image");
		}
		const int side = std::max(image.width, image.height);
		while (side * Scale(image.maxLevel + 1) >= 4.0f)
			++image.maxLevel;
		if (image.svg)
			while (image.minLevel > MIN_SVG_LEVEL * STEPS_PER_OCTAVE && side * Scale(image.minLevel - 1) <= MAX_TEXTURE_SIDE)
				--image.minLevel;
		if (!image.failed)
			image.levels.resize(static_cast<std::size_t>(3 * (image.maxLevel - image.minLevel + 1)));
	}
	lastImage = &found->second;
	lastPath.assign(path);
	return found->second;
}

bool TextureCache::Exists(std::string_view path)
{
	return !Find(path).failed;
}

TextureCache::View TextureCache::Size(std::string_view path)
{
	const Image &image = Find(path);
	return {nullptr, 0, 0, image.failed ? 0 : image.width, image.failed ? 0 : image.height};
}

TextureCache::View TextureCache::Get(std::string_view path, float texelsPerPixel, Variant variant, bool octaves)
{
	Image &image = Find(path);
	if (image.failed)
		return {};
	if (static_cast<unsigned>(variant) > static_cast<unsigned>(Variant::Greyscale))
		variant = Variant::Normal;
	// Levels go down in quarter octaves: the level whose pixels come closest to one per target
	// pixel without going under it, so even a renderer that samples the nearest pixel looks smooth.
	int level = 0;
	if (texelsPerPixel > 0.0f && std::isfinite(texelsPerPixel))
		level = static_cast<int>(std::floor(std::log2(texelsPerPixel) * STEPS_PER_OCTAVE + 1e-3f));
	// Octaves: the whole one at or above the asked level (up to twice the pixels needed).
	if (octaves)
		level -= ((level % STEPS_PER_OCTAVE) + STEPS_PER_OCTAVE) % STEPS_PER_OCTAVE;
	level = std::clamp(level, image.minLevel, image.maxLevel);

	Level &made = image.At(variant, level);
	if (!made.texture && !Make(image, level, variant, octaves))
	{
		image.failed = true;
		return {};
	}
	made.lastUsed = frame;
	return {made.texture, made.width, made.height, image.width, image.height};
}

bool TextureCache::Make(Image &image, int level, Variant variant, bool smallerOctaves)
{
	std::string error;
	// An SVG is drawn at the level's size; a PNG is halved down to the octave, then scaled the rest
	// of the way smoothly.
	const float scale = Scale(level);
	SDL_Surface *surface = ImageLoader::Load(image.file, image.svg ? scale : 1.0f, error);
	++decodedFiles;
	for (int step = 0; surface && !image.svg && step < level / STEPS_PER_OCTAVE; ++step)
	{
		SDL_Surface *half = ImageLoader::HalfSize(*surface);
		SDL_FreeSurface(surface);
		surface = half;
	}
	if (surface && !image.svg && level % STEPS_PER_OCTAVE != 0)
	{
		const int width = std::max(1, static_cast<int>(std::lround(image.width * scale)));
		const int height = std::max(1, static_cast<int>(std::lround(image.height * scale)));
		SDL_Surface *scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
		if (scaled && SDL_SoftStretchLinear(surface, nullptr, scaled, nullptr) == 0)
		{
			SDL_FreeSurface(surface);
			surface = scaled;
		}
		else if (scaled)
			SDL_FreeSurface(scaled);
	}
	if (surface && !image.svg && level > 0)
		ImageLoader::BleedEdges(*surface);
	if (!surface)
	{
		Debug::LogError("Image " + image.file + ": " + error);
		return false;
	}
	if (variant == Variant::Silhouette)
		ImageLoader::MakeSilhouette(*surface);
	else if (variant == Variant::Greyscale)
		ImageLoader::MakeGreyscale(*surface);
	bool made = false;
	for (int at = level; surface; at += STEPS_PER_OCTAVE)
	{
		Level &slot = image.At(variant, at);
		if (!slot.texture)
		{
			slot.texture = SDL_CreateTextureFromSurface(renderer, surface);
			if (!slot.texture)
			{
				Debug::LogError("Image " + image.file + ": " + SDL_GetError());
				break;
			}
			slot.width = surface->w;
			slot.height = surface->h;
			slot.lastUsed = frame;
			SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
			SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
			liveBytes += static_cast<std::size_t>(slot.width) * slot.height * 4;
			++liveTextures;
			++createdTextures;
		}
		made = made || at == level;
		if (!smallerOctaves || at + STEPS_PER_OCTAVE > image.maxLevel)
			break;
		// Each octave below is a halving of this one: pixels already decoded, a third more at most.
		SDL_Surface *half = ImageLoader::HalfSize(*surface);
		SDL_FreeSurface(surface);
		surface = half;
		if (surface)
			ImageLoader::BleedEdges(*surface);
	}
	if (surface)
		SDL_FreeSurface(surface);
	// The new levels are marked as drawn this frame, so they are not the ones to go.
	Trim();
	return made;
}

} // namespace Engine
