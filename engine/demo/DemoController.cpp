/*
 * Wires a button, a slider and an animation event to counters at start, then checks the pointer on
 * each update. A press on the target raises the animator's trigger; the animation later calls back
 * through the "Flash" event, which changes the sprite's colour. Clicks, slider moves and hits end
 * in ShowStatus, the one place that writes the text.
 */
#include "engine/demo/DemoController.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

#include <cmath>

namespace Engine {

void DemoController::Start()
{
	if (Button *pressed = button.Get())
		pressed->onClick.Subscribe([this] {
			++clicks;
			// Scripted window runs check their clicks landed by this line.
			Debug::Log("Demo: button clicked (" + std::to_string(clicks) + ")");
			ShowStatus();
		});
	if (Slider *bar = slider.Get())
		bar->onValueChanged.Subscribe([this](float value) {
			sliderValue = value;
			ShowStatus();
		});
	if (Animator *animator = targetAnimator.Get())
		animator->AddEventHandler("Flash", this, [this](int) {
			++flashes;
			if (SpriteRenderer *renderer = targetRenderer.Get())
				renderer->color = flashes % 2 ? Color(1.0f, 0.85f, 0.3f) : Color::White();
		});
	ShowStatus();
}

void DemoController::Update()
{
	// A touch that starts on the world (not on the UI) hits what is under it.
	if (!Input::GetMouseButtonDown(0) || EventSystem::current().IsPointerOverGameObject())
		return;
	const Camera *camera = Camera::main();
	if (!camera)
		return;
	const Vector3 world = camera->ScreenToWorldPoint(Vector3(Input::mousePosition().x, Input::mousePosition().y, 10.0f));
	Collider2D *hit = Physics2D::OverlapPoint(world.XY());
	// The query gives a collider and the reference is a sprite renderer, so their owning objects
	// are compared.
	if (!hit || !targetRenderer || &hit->GetGameObject() != &targetRenderer->GetGameObject())
		return;
	++hits;
	if (Animator *animator = targetAnimator.Get())
		animator->SetTrigger("Hit");
	ShowStatus();
}

void DemoController::ShowStatus()
{
	Text *text = status.Get();
	if (!text)
		return;
	const std::string line = "Clicks <color=yellow>" + std::to_string(clicks) + "</color>  Hits <color=orange>" +
		std::to_string(hits) + "</color>  Slider <b>" + std::to_string(static_cast<int>(std::lround(sliderValue * 100))) + "%</b>";
	// Slider moves within one rounded percent give the same line and skip SetText: 0.501 and 0.504
	// both show 50%.
	if (line != shown)
	{
		shown = line;
		text->SetText(line);
	}
}

} // namespace Engine
