#pragma once

#include "engine/Renderer.h"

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
