/*
 * Defines a full-screen black cover as a template that starts fully transparent, so that whoever
 * makes one can fade it in by raising the alpha of its CanvasGroup.
 */
#include "scenes/SceneTransition.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"

#include <string>

namespace Rivo
{

void SceneTransition::Register()
{
	// A template already found under this name is left as it is, so repeated calls are harmless.
	if (!Engine::Resources::Load<Engine::Template>(NAME))
		Engine::Template::Register(std::string(NAME), &SceneTransition::Build);
}

void SceneTransition::Build(Engine::GameObject &root)
{
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    canvas.referenceResolution = {1920, 1080};
		    canvas.sortingOrder = SORTING;
		    canvas.overrideSorting = true;
	    });
	root.AddComponent<Engine::CanvasGroup>([](Engine::CanvasGroup &group) { group.alpha = 0; });
	Engine::GameObject &cover = Engine::GameObject::Create("Cover", root);
	// Stretched, so it fills its canvas.
	cover.AddComponent<Engine::RectTransform>().Stretch();
	cover.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = Engine::Color::Black(); });
}

} // namespace Rivo
