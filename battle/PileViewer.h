#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class RectTransform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class CardHook;

// The cards of a pile in the HUD's pile panel: one face-up card widget per card, in rows of five
// from the top of the content, the content as tall as its rows.
class PileViewer : public Engine::Component
{
public:
	// Replaces what is shown by a preview of each card, in the order given.
	void Show(const std::vector<Engine::Ref<CardHook>> &cards);
	// The same with card definitions (the run deck).
	void Show(const std::vector<std::shared_ptr<CardBase>> &definitions);
	void Clear();
	// The names of the cards shown, in order.
	std::vector<std::string> ShownNames() const;

	// Authored.
	Engine::Ref<Engine::RectTransform> content;
	Engine::Template cardTemplate; // a UI card widget (a CardHook with UI set)
	int columns = 5;
	float columnWidth = 300;
	float rowHeight = 420;
	float cardScale = 0.65f; // the mobile layout's preview scale

private:
	std::vector<Engine::Ref<Engine::GameObject>> previews;
};

} // namespace Rivo
