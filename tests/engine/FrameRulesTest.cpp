#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class Counter : public Component
{
public:
	std::vector<std::uint64_t> updates;

protected:
	void Update() override { updates.push_back(Time::frameCount()); }
};

// Shows another object from its own Update in a chosen frame.
class Revealer : public Component
{
public:
	GameObject *hidden = nullptr; // lives as long as the test
	std::uint64_t frame = 0;

protected:
	void Update() override
	{
		if (Time::frameCount() == frame)
			hidden->SetActive(true);
	}
};

} // namespace

// Presentation components (animators, UI controls, tweened views) are often shown by game code
// in the middle of a frame; they must join the frame's walks from the next frame on.
TEST(FrameRules, ObjectShownDuringUpdateFirstUpdatesNextFrame)
{
	HeadlessApp app;
	GameObject &revealer = GameObject::Create("revealer");
	GameObject &later = GameObject::Create("later");
	Counter &counter = later.AddComponent<Counter>();
	later.SetActive(false);
	revealer.AddComponent<Revealer>([&](Revealer &r) {
		r.hidden = &later;
		r.frame = 3;
	});
	app.Step(5);
	EXPECT_EQ(counter.updates, (std::vector<std::uint64_t>{4, 5}));
}
