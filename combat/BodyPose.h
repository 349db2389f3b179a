#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace Engine
{
class Transform;
}

namespace Rivo
{

// The poses a combatant's body takes when its animation states fire the clip event "Pose":
// 1 recoils from a hit, 2 lunges at the foe, 3 rises with a cast, 4 swells through a
// transformation. It moves and scales only the picture, around where the picture rests, and
// rests again when the pose is over, so nothing the battle places or aims at moves.
class BodyPose : public Engine::Component
{
public:
	enum Pose
	{
		None = 0,
		Recoil = 1,
		Lunge = 2,
		Rise = 3,
		Swell = 4,
	};
	void Play(int pose);

	// Authored.
	Engine::Ref<Engine::Transform> picture;
	float facing = 1; // +1 facing right (the player), -1 facing left (the enemies)
	// Off for a picture that carries its combatant's box: the battle measures that box.
	bool squash = true;

	int current = None; // idle while None
	float elapsed = 0;

protected:
	void Start() override;
	void Update() override;

private:
	bool rested = false;
	Engine::Vector3 restPosition;
	Engine::Vector3 restScale;
	void Rest();
};

} // namespace Rivo
