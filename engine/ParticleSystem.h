#pragma once

#include "engine/Renderer.h"
#include "engine/Vector2.h"

#include <cstdint>

namespace Engine {

// A particle effect as state: played, stopped and cleared by code, playing for its duration (or
// looping) and then until its last particles die. The engine simulates no particles (and never
// draws from the game's random generator): a back end draws them from these settings and the
// time since the effect started. Hidden, it stops and clears; with playOnAwake it starts again
// when shown. Under a canvas it draws among the UI in hierarchy order.
class ParticleSystem : public Renderer
{
public:
	RendererKind Kind() const override { return RendererKind::Particles; }
	Rect Bounds() const override;

	void Play();
	// Emission stops; particles already out live on.
	void Stop();
	// Removes the particles out; a stopped effect then stops playing at once.
	void Clear();
	bool isPlaying() const;
	bool isEmitting() const;
	// Seconds since Play.
	float time() const;
	// Bumped by Play, Stop and Clear, so a back end can restart what it draws.
	std::uint32_t Version() const { return version; }

	// Authored.
	float duration = 1.0f;      // seconds of emission
	bool loop = false;
	bool playOnAwake = true;
	float startLifetime = 1.0f; // seconds each particle lives
	float startSpeed = 1.0f;
	float startSize = 0.2f;
	Color startColor = Color::White();
	float emissionRate = 10.0f; // particles per second
	int maxParticles = 100;
	std::uint32_t seed = 0;     // the back end's own randomness; 0 picks one per play
	// Where particles leave from and where they head, in the effect's own frame: from a disc of
	// shapeRadius around the origin, in directions spread over shapeArc degrees around
	// shapeAngle (0 along +x, 90 up); 360 sends them all around.
	float shapeAngle = 90.0f;
	float shapeArc = 360.0f;
	float shapeRadius = 0.0f;
	int burst = 0;              // particles that leave at once when it plays, besides the rate
	float speedJitter = 0.4f;   // share of startSpeed a particle may lose (0..1)
	float sizeJitter = 0.0f;    // share of startSize a particle may lose (0..1)
	float endSize = 0.5f;       // size at the end of a life, as a share of the start size
	bool colorOverLifetime = false; // startColor turns into endColor over a life
	Color endColor = Color::White();
	Vector2 gravity;            // units per second squared
	float drag = 0.0f;          // speed lost per second, as a share (0..1 per second)
	float stretch = 0.0f;       // a particle is drawn longer along its motion by speed x stretch
	float spin = 0.0f;          // most degrees per second a particle turns (either way)
	// The picture of each particle is the material's "_MainTex" (a sprite's resource path); without
	// one a soft round dot.

protected:
	void OnEnable() override;
	void OnDisable() override;

private:
	double Elapsed() const;

	bool playing = false;
	bool cleared = false;
	std::int64_t startUs = 0;
	std::int64_t stopUs = -1;
	std::uint32_t version = 0;
};

} // namespace Engine
