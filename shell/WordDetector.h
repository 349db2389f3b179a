#pragma once

#include "engine/Component.h"
#include "engine/PointerEventData.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Text;
}

namespace Rivo
{

// A debugging probe on a text label: a press on the label logs it, and the target word when the
// word pressed is that word, ignoring case. It changes nothing in play.
class WordDetector : public Engine::Component, public Engine::PointerHandler
{
public:
	unsigned PointerEvents() const override;
	void OnPointerDown(Engine::PointerEventData &data) override;

	Engine::Ref<Engine::Text> text;
	std::string targetWord = "Damage";

protected:
	void Awake() override;
};

} // namespace Rivo
