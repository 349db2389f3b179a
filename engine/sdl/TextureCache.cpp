#include "engine/sdl/TextureCache.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/sdl/ImageLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

TextureCache::TextureCache(SDL_Renderer *renderer) : renderer(renderer) {}

TextureCache::~TextureCache()
{
	Clear();
}

void TextureCache::Clear()
{
	for (auto &[path, image] : images)
		for (auto &[key, level] : image.levels)
			SDL_DestroyTexture(level.texture);
	images.clear();
}

std::size_t TextureCache::TextureCount() const
{
	std::size_t count = 0;
	for (const auto &[path, image] : images)
		count += image.levels.size();
	return count;
}

TextureCache::Image &TextureCache::Find(std::string_view path)
{
	if (resourceGeneration != Resources::Generation())
	{
		Clear();
		resourceGeneration = Resources::Generation();
	}
	auto found = images.find(std::string(path));
	if (found != images.end())
		return found->second;
	Image &image = images[std::string(path)];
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
	return image;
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

TextureCache::View TextureCache::Get(std::string_view path, float texelsPerPixel, Variant variant)
{
	Image &image = Find(path);
	if (image.failed)
		return {};
	// Levels go down in quarter octaves: the level whose pixels come closest to one per target
	// pixel without going under it, so even a renderer that samples the nearest pixel looks smooth.
	int level = 0;
	if (texelsPerPixel > 0.0f && std::isfinite(texelsPerPixel))
		level = static_cast<int>(std::floor(std::log2(texelsPerPixel) * STEPS_PER_OCTAVE + 1e-3f));
	const int side = std::max(image.width, image.height);
	int maxLevel = 0;
	while (side * Scale(maxLevel + 1) >= 4.0f)
		++maxLevel;
	int minLevel = 0;
	if (image.svg)
		while (minLevel > MIN_SVG_LEVEL * STEPS_PER_OCTAVE && side * Scale(minLevel - 1) <= MAX_TEXTURE_SIDE)
			--minLevel;
	level = std::clamp(level, minLevel, maxLevel);

	const std::pair<int, int> key(static_cast<int>(variant), level);
	Image::Level made;
	if (auto found = image.levels.find(key); found != image.levels.end())
		made = found->second;
	else
	{
		made = MakeLevel(image, level, variant);
		if (!made.texture)
		{
			image.failed = true;
			return {};
		}
		image.levels[key] = made;
	}
	return {made.texture, made.width, made.height, image.width, image.height};
}

TextureCache::Image::Level TextureCache::MakeLevel(Image &image, int level, Variant variant)
{
	std::string error;
	// An SVG is drawn at the level's size; a PNG is halved down to the octave, then scaled the rest
	// of the way smoothly.
	const float scale = Scale(level);
	SDL_Surface *surface = ImageLoader::Load(image.file, image.svg ? scale : 1.0f, error);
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
		return {};
	}
	if (variant == Variant::Silhouette)
		ImageLoader::MakeSilhouette(*surface);
	else if (variant == Variant::Greyscale)
		ImageLoader::MakeGreyscale(*surface);
	Image::Level made{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
	SDL_FreeSurface(surface);
	if (!made.texture)
	{
		Debug::LogError("Image " + image.file + ": " + SDL_GetError());
		return {};
	}
	SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
	SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
	++createdTextures;
	return made;
}

} // namespace Engine
