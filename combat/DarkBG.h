#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine
{
class SpriteRenderer;
}

namespace Rivo
{

// The darkening drawn behind the combatants during an attack: a sprite whose alpha fades over
// darknessDuration seconds, up to 0.85 (DarknessSequence(false): the darkness comes) or down to 0
// (DarknessSequence(true): it goes). A fade asked for while one runs goes on from the time
// already run.
class DarkBG : public Engine::Component
{
public:
	void DarknessSequence(bool visible);
	// The alpha written last.
	float Alpha() const { return c.a; }

	static constexpr float FULL_ALPHA = 0.85f;

	// Authored.
	Engine::Ref<Engine::SpriteRenderer> darknessBG;
	float darknessDuration = 1;

	bool darknessSequence = false; // a fade runs
	bool darknessVisible = false;  // true: the fade takes the darkness away
	float darknessTime = 0;
	Engine::Color c = Engine::Color::Clear();

protected:
	void Start() override;
	void Update() override;

private:
	void Write();
};

} // namespace Rivo
