#include "combat/BodyPose.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;
using Engine::GameObject;
using Engine::Vector3;

namespace
{

constexpr const char *BODY_STATES = "Animators/Combatants/Body";

// An enemy's body (facing left) with the shipped state machine and its picture at rest.
struct Body
{
	explicit Body(bool squash = true)
	{
		controller = Engine::Resources::Load<Engine::AnimatorController>(BODY_STATES);
		animator = &root.AddComponent<Engine::Animator>([&](Engine::Animator &a) { a.controller = controller; });
		root.AddComponent<BodyPose>(
		    [&](BodyPose &p)
		    {
			    p.picture = picture.GetTransform();
			    p.facing = -1;
			    p.squash = squash;
		    });
		picture.GetTransform().SetLocalPosition(REST);
		picture.GetTransform().SetLocalScale(SCALE);
		app.Step();
	}
	Vector3 At() const { return picture.GetTransform().LocalPosition(); }
	Vector3 Scale() const { return picture.GetTransform().LocalScale(); }

	static constexpr Vector3 REST{0, 1.3f, 0};
	static constexpr Vector3 SCALE{1.5f, 1.5f, 1};
	Engine::HeadlessApp app;
	const Engine::AnimatorController *controller = nullptr;
	GameObject &root = GameObject::Create("Enemy");
	GameObject &picture = GameObject::Create("Body", root);
	Engine::Animator *animator = nullptr;
};

} // namespace

// Every state the battle plays on a body exists, and each moves the picture its own way (a hit
// away from the foe, an attack toward it, a cast upward, a transformation swells) and returns it
// exactly to rest, the state machine back in "Idle".
TEST(BodyPose, EachStatePosesThePictureAndComesBackToRest)
{
	struct Case
	{
		std::string state;
		int forward; // along the facing: -1 back, 0 none, +1 toward the foe
		bool up;
		bool grows;
	};
	const Case cases[] = {
	    {"get hit", -1, false, false},      {"GET HIT PHASE 2", -1, false, false}, {"attack", 1, true, true},
	    {"attack 2", 1, true, true},        {"ATACK PHASE 1", 1, true, true},      {"Front Dash", 1, true, true},
	    {"AOE Attack", 1, true, true},      {"cast", 0, true, true},               {"shield", 0, true, true},
	    {"BUFF PHASE 3", 0, true, true},    {"TRANSFORMATION", 0, true, true},     {"Idle", 0, false, false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.state);
		Body body;
		ASSERT_NE(body.controller, nullptr);
		ASSERT_NE(body.controller->FindState(c.state), -1);
		body.animator->CrossFade(c.state, 0.2f);
		body.app.RunFor(0.12f);
		const float toward = -(body.At().x - Body::REST.x); // the enemy faces left
		if (c.forward == 0)
			EXPECT_NEAR(toward, 0, 1e-5f);
		else
			EXPECT_GT(toward * static_cast<float>(c.forward), 0.05f);
		EXPECT_EQ(body.At().y > Body::REST.y + 0.01f, c.up);
		EXPECT_EQ(body.Scale().y > Body::SCALE.y + 0.01f, c.grows);
		body.app.RunFor(1.5f);
		EXPECT_EQ(body.At(), Body::REST);
		EXPECT_EQ(body.Scale(), Body::SCALE);
		EXPECT_EQ(body.animator->CurrentStateName(), "Idle");
	}
}

// A second hit during the recoil starts it again from the same rest, and a body whose picture
// carries its combatant's box is moved but never resized.
TEST(BodyPose, ARepeatedHitKeepsTheRestAndAnUnsquashedBodyKeepsItsSize)
{
	Body body(false);
	body.animator->CrossFade("get hit", 0.2f);
	body.app.RunFor(0.15f);
	EXPECT_NE(body.At(), Body::REST);
	body.animator->Play("get hit");
	body.app.RunFor(0.1f);
	EXPECT_EQ(body.Scale(), Body::SCALE);
	body.app.RunFor(1);
	EXPECT_EQ(body.At(), Body::REST);
}
