#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class Animator;
}

namespace Rivo
{

// Picks one of two attack animations at random each time one of its states is entered: the
// X
class RandomizeAnimation : public Engine::Component
{
public:
	static constexpr const char *PARAMETER = "AttackAnimation";

	// Authored.
	Engine::Ref<Engine::Animator> animator; // its own object's when unset
	std::vector<std::string> states;        // the states it sits on

protected:
	void Start() override;
	void OnDestroy() override;

private:
	int handler = 0;
};

} // namespace Rivo
