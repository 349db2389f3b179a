#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Engine {

class StretchCache;

enum class DrawBlend : std::uint8_t
{
	Alpha,    // ordinary see-through drawing
	Add,      // light: glows, flashes, additive particles
	Multiply, // darkening
};

// A clip rectangle in target pixels, or none.
struct DrawClip
{
	bool enabled = false;
	SDL_Rect rect{0, 0, 0, 0};

	bool operator==(const DrawClip &o) const
	{
		return enabled == o.enabled && (!enabled || SDL_RectEquals(&rect, &o.rect));
	}
};

// One frame of drawing for an SDL renderer, in target pixels (y down from the top-left), in the
// order things must appear. Quads that are rectangles (any rotation, mirrored or not) become
// texture copies, which every renderer draws well; other shapes become triangles, and runs of
// triangles with the same texture, blend and clip are merged into one call. The fingerprint tells
// whether a frame draws exactly what the last one drew (an idle window need not present again).
class RenderQueue
{
public:
	void Clear();
	// Whether turned rectangles are drawn as turned copies (smooth with SDL's software renderer,
	// but slow) or as triangles (fast, sampled without filtering there). Any GPU renderer draws
	// both alike.
	void SetTurnedCopies(bool value) { turnedCopies = value; }

	// Applies to what is added after it.
	void SetClip(const DrawClip &clip) { currentClip = clip; }
	const DrawClip &Clip() const { return currentClip; }

	void Fill(const SDL_FRect &rect, SDL_Color color, DrawBlend blend = DrawBlend::Alpha);
	// A part of a texture on a four-cornered shape: the corners are where the source's top-left,
	// top-right, bottom-right and bottom-left land. textureWidth/Height: the texture's size.
	void Quad(SDL_Texture *texture, const SDL_Rect &source, int textureWidth, int textureHeight,
		const SDL_FPoint corners[4], SDL_Color color, DrawBlend blend = DrawBlend::Alpha);
	// Triangles by index into vertices; texture may be null for flat colour.
	void Triangles(SDL_Texture *texture, const SDL_Vertex *vertices, int vertexCount, const int *indices,
		int indexCount, DrawBlend blend = DrawBlend::Alpha);

	void Submit(SDL_Renderer *renderer) const { Submit(renderer, 0, commands.size()); }
	// Only the commands first up to (not including) last; upright copies the software renderer
	// would stretch through a temporary come from stretches when given.
	void Submit(SDL_Renderer *renderer, std::size_t first, std::size_t last, StretchCache *stretches = nullptr) const;

	// Changes with anything that would change the picture, given the same textures.
	std::uint64_t Fingerprint() const;
	// One value per command, in drawing order: equal for commands that draw the same, given
	// the same textures.
	void CommandHashes(std::vector<std::uint64_t> &out) const;
	std::size_t CommandCount() const { return commands.size(); }
	std::size_t VertexCount() const { return vertices.size(); }

private:
	enum class Kind : std::uint8_t
	{
		Fill,
		Copy,
		Geometry,
	};
	struct Command
	{
		Kind kind = Kind::Fill;
		DrawBlend blend = DrawBlend::Alpha;
		SDL_RendererFlip flip = SDL_FLIP_NONE;
		SDL_Color color{255, 255, 255, 255};
		SDL_Texture *texture = nullptr;
		DrawClip clip;
		SDL_Rect source{0, 0, 0, 0};
		SDL_FRect dest{0, 0, 0, 0};
		double angle = 0.0;
		int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
	};

	std::uint64_t Hash(const Command &command) const;

	std::vector<Command> commands;
	std::vector<SDL_Vertex> vertices;
	std::vector<int> indices; // relative to their command's first vertex
	DrawClip currentClip;
	bool turnedCopies = true;
};

} // namespace Engine
