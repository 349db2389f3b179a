#include "engine/sdl/RenderQueue.h"

#include "engine/sdl/StretchCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

SDL_BlendMode ToSdl(DrawBlend blend)
{
	switch (blend)
	{
	case DrawBlend::Add:
		return SDL_BLENDMODE_ADD;
	case DrawBlend::Multiply:
		return SDL_BLENDMODE_MOD;
	default:
		return SDL_BLENDMODE_BLEND;
	}
}

struct Hasher
{
	std::uint64_t value = 1469598103934665603ull;
	void Bytes(const void *data, std::size_t size)
	{
		const auto *bytes = static_cast<const unsigned char *>(data);
		for (std::size_t i = 0; i < size; ++i)
			value = (value ^ bytes[i]) * 1099511628211ull;
	}
	template <class T>
	void Value(const T &v)
	{
		Bytes(&v, sizeof v);
	}
};

// An upright rectangle with each edge moved to the nearest pixel edge. Renderers cut a float
// rectangle's position and size to whole pixels apart (the software one truncates both), so two
// pictures meeting at a fractional edge could leave a column of background between them; edges
// rounded alone land on the same pixel edge for both sides. One thinner than a pixel that would
// vanish keeps its own rectangle.
SDL_FRect Snapped(const SDL_FRect &unsnapped, float left, float top, float right, float bottom)
{
	const float x0 = std::round(left), y0 = std::round(top), x1 = std::round(right), y1 = std::round(bottom);
	if (x1 <= x0 || y1 <= y0)
		return unsnapped;
	return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void RenderQueue::Clear()
{
	commands.clear();
	vertices.clear();
	indices.clear();
	currentClip = {};
}

void RenderQueue::Fill(const SDL_FRect &rect, SDL_Color color, DrawBlend blend)
{
	if (color.a == 0 && blend != DrawBlend::Multiply)
		return;
	Command command;
	command.kind = Kind::Fill;
	command.blend = blend;
	command.color = color;
	command.clip = currentClip;
	command.dest = Snapped(rect, rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
	commands.push_back(command);
}

void RenderQueue::Quad(SDL_Texture *texture, const SDL_Rect &source, int textureWidth, int textureHeight,
	const SDL_FPoint corners[4], SDL_Color color, DrawBlend blend)
{
	if (!texture || color.a == 0 || source.w <= 0 || source.h <= 0)
		return;
	const float ex = corners[1].x - corners[0].x, ey = corners[1].y - corners[0].y; // along the source's rows
	const float fx = corners[3].x - corners[0].x, fy = corners[3].y - corners[0].y; // down its columns
	const float width = std::sqrt(ex * ex + ey * ey), height = std::sqrt(fx * fx + fy * fy);
	if (width < 1e-4f || height < 1e-4f)
		return;
	const float cross = ex * fy - ey * fx;
	// Rectangles become copies, mirrored or not; turned ones only when asked for, as a software
	// renderer draws them smoothly but far slower than triangles.
	const bool square = std::fabs(ex * fx + ey * fy) <= 1e-3f * width * height;
	const bool upright = std::fabs(ey) < 1e-3f && std::fabs(fx) < 1e-3f;
	const bool rectangle = (upright || (turnedCopies && square)) &&
		std::fabs(corners[2].x - (corners[1].x + fx)) < 0.01f && std::fabs(corners[2].y - (corners[1].y + fy)) < 0.01f;
	if (rectangle)
	{
		// A mirrored rectangle is a horizontal flip of one turned the other way.
		Command command;
		command.kind = Kind::Copy;
		command.blend = blend;
		command.color = color;
		command.texture = texture;
		command.clip = currentClip;
		command.source = source;
		command.flip = cross < 0.0f ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
		const float ax = cross < 0.0f ? -ex : ex, ay = cross < 0.0f ? -ey : ey;
		command.angle = std::atan2(ay, ax) * (180.0 / M_PI);
		if (std::fabs(command.angle) < 1e-4)
			command.angle = 0.0;
		const float cx = (corners[0].x + corners[2].x) * 0.5f, cy = (corners[0].y + corners[2].y) * 0.5f;
		command.dest = {cx - width * 0.5f, cy - height * 0.5f, width, height};
		// An upright copy (mirrored or not) lands on whole pixels, each edge rounded on its own from
		// the corners themselves, so pieces that share an edge (the nine parts of a sliced picture)
		// meet on the same pixel edge.
		if (upright)
			command.dest = Snapped(command.dest, std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
				std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
		commands.push_back(command);
		return;
	}
	const float u0 = static_cast<float>(source.x) / textureWidth, u1 = static_cast<float>(source.x + source.w) / textureWidth;
	const float v0 = static_cast<float>(source.y) / textureHeight, v1 = static_cast<float>(source.y + source.h) / textureHeight;
	const SDL_Vertex quad[4] = {
		{corners[0], color, {u0, v0}},
		{corners[1], color, {u1, v0}},
		{corners[2], color, {u1, v1}},
		{corners[3], color, {u0, v1}},
	};
	static const int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
	Triangles(texture, quad, 4, QUAD_INDICES, 6, blend);
}

void RenderQueue::Triangles(SDL_Texture *texture, const SDL_Vertex *added, int vertexCount, const int *addedIndices,
	int indexCount, DrawBlend blend)
{
	if (vertexCount <= 0 || indexCount <= 0)
		return;
	Command *last = commands.empty() ? nullptr : &commands.back();
	int base = 0;
	if (last && last->kind == Kind::Geometry && last->texture == texture && last->blend == blend &&
		last->clip == currentClip)
	{
		base = last->vertexCount;
		last->vertexCount += vertexCount;
		last->indexCount += indexCount;
	}
	else
	{
		Command command;
		command.kind = Kind::Geometry;
		command.blend = blend;
		command.texture = texture;
		command.clip = currentClip;
		command.firstVertex = static_cast<int>(vertices.size());
		command.vertexCount = vertexCount;
		command.firstIndex = static_cast<int>(indices.size());
		command.indexCount = indexCount;
		commands.push_back(command);
	}
	vertices.insert(vertices.end(), added, added + vertexCount);
	for (int i = 0; i < indexCount; ++i)
		indices.push_back(base + addedIndices[i]);
}

void RenderQueue::Submit(SDL_Renderer *renderer, std::size_t first, std::size_t last, StretchCache *stretches) const
{
	last = std::min(last, commands.size());
	const auto stretchable = [&](const Command &command) {
		return stretches && command.kind == Kind::Copy && command.angle == 0.0 && command.flip == SDL_FLIP_NONE &&
			stretches->Wanted(command.texture, command.source, command.dest);
	};
	// Stretches are made before drawing starts: making one changes the renderer's target.
	for (std::size_t i = first; i < last; ++i)
		if (stretchable(commands[i]))
			stretches->Prepare(commands[i].texture, commands[i].source, commands[i].dest);
	DrawClip applied;
	SDL_RenderSetClipRect(renderer, nullptr);
	for (std::size_t i = first; i < last; ++i)
	{
		const Command &command = commands[i];
		if (!(command.clip == applied))
		{
			SDL_RenderSetClipRect(renderer, command.clip.enabled ? &command.clip.rect : nullptr);
			applied = command.clip;
		}
		const SDL_BlendMode blend = ToSdl(command.blend);
		switch (command.kind)
		{
		case Kind::Fill:
			// An opaque fill is a plain copy of the colour, far cheaper for a software renderer.
			SDL_SetRenderDrawBlendMode(renderer,
				command.color.a == 255 && command.blend == DrawBlend::Alpha ? SDL_BLENDMODE_NONE : blend);
			SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
			SDL_RenderFillRectF(renderer, &command.dest);
			break;
		case Kind::Copy:
			if (SDL_Texture *stretched = stretchable(command) ? stretches->Find(command.texture, command.source, command.dest) : nullptr)
			{
				const SDL_Rect at{static_cast<int>(command.dest.x), static_cast<int>(command.dest.y),
					static_cast<int>(command.dest.w), static_cast<int>(command.dest.h)};
				SDL_SetTextureBlendMode(stretched, blend);
				SDL_SetTextureColorMod(stretched, command.color.r, command.color.g, command.color.b);
				SDL_SetTextureAlphaMod(stretched, command.color.a);
				SDL_RenderCopy(renderer, stretched, nullptr, &at);
				break;
			}
			SDL_SetTextureBlendMode(command.texture, blend);
			SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
			SDL_SetTextureAlphaMod(command.texture, command.color.a);
			SDL_RenderCopyExF(renderer, command.texture, &command.source, &command.dest, command.angle, nullptr,
				command.flip);
			break;
		case Kind::Geometry:
			if (command.texture)
			{
				SDL_SetTextureBlendMode(command.texture, blend);
				SDL_SetTextureColorMod(command.texture, 255, 255, 255);
				SDL_SetTextureAlphaMod(command.texture, 255);
			}
			else
				SDL_SetRenderDrawBlendMode(renderer, blend);
			SDL_RenderGeometry(renderer, command.texture, vertices.data() + command.firstVertex, command.vertexCount,
				indices.data() + command.firstIndex, command.indexCount);
			break;
		}
	}
	SDL_RenderSetClipRect(renderer, nullptr);
}

std::uint64_t RenderQueue::Hash(const Command &command) const
{
	Hasher hash;
	hash.Value(command.kind);
	hash.Value(command.blend);
	hash.Value(command.flip);
	hash.Value(command.color);
	hash.Value(command.texture);
	hash.Value(command.clip.enabled);
	if (command.clip.enabled)
		hash.Value(command.clip.rect);
	hash.Value(command.source);
	hash.Value(command.dest);
	hash.Value(command.angle);
	hash.Value(command.vertexCount);
	hash.Value(command.indexCount);
	if (command.kind == Kind::Geometry)
	{
		hash.Bytes(vertices.data() + command.firstVertex, static_cast<std::size_t>(command.vertexCount) * sizeof(SDL_Vertex));
		hash.Bytes(indices.data() + command.firstIndex, static_cast<std::size_t>(command.indexCount) * sizeof(int));
	}
	return hash.value;
}

std::uint64_t RenderQueue::Fingerprint() const
{
	Hasher hash;
	for (const Command &command : commands)
		hash.Value(Hash(command));
	return hash.value;
}

void RenderQueue::CommandHashes(std::vector<std::uint64_t> &out) const
{
	out.clear();
	for (const Command &command : commands)
		out.push_back(Hash(command));
}

} // namespace Engine
