#pragma once

#include "engine/Component.h"
#include "engine/PointerEventData.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

#include <string>

namespace Engine
{
class Camera;
class Canvas;
class Text;
} // namespace Engine

namespace Rivo
{

// A debugging probe on a text label: while the pointer is over the label it logs the word under
// it, and on a click the word clicked. It changes nothing in play.
class MouseOverWord : public Engine::Component, public Engine::PointerHandler
{
public:
	// The word of the label under a world point and its index among the label's words; false when
	// the point is on no word.
	static bool WordUnder(const Engine::Text &label, Engine::Vector2 world, int &index, std::string &word);
	// The zoom's hand-over: the word under a point, compared with wordToFind ignoring case.
	void CheckPoint(Engine::Vector2 world);

	unsigned PointerEvents() const override;
	void OnPointerEnter(Engine::PointerEventData &data) override;
	void OnPointerExit(Engine::PointerEventData &data) override;
	void OnPointerClick(Engine::PointerEventData &data) override;

	Engine::Ref<Engine::Text> text;
	std::string wordToFind = "Damage";
	Engine::PointerEventData eventData;
	Engine::Ref<Engine::Camera> ovelayCamera;
	Engine::Ref<Engine::Canvas> canvas;
	Engine::Vector2 currentMousePosition;
	bool enter = false;

protected:
	void Awake() override;
	void Update() override;
};

} // namespace Rivo
