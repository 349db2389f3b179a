/*
 * Refits the font size late in the frame, and remembers the last text and area so that unchanged
 * frames cost no measuring.
 */
#include "shell/TextFit.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace Rivo
{

void TextFit::LateUpdate()
{
	Engine::Text *text = GetGameObject().GetComponent<Engine::Text>();
	const Engine::RectTransform *rect = GetGameObject().GetComponent<Engine::RectTransform>();
	if (!text || !rect)
		return;
	const Engine::Vector2 area = rect->Size();
	if (text->text() == fitted && area == fittedArea && fullSize > 0)
		return;
	if (fullSize <= 0)
		fullSize = text->settings.fontSize;
	fitted = text->text();
	fittedArea = area;
	text->settings.fontSize = fullSize;
	// The test looks one point ahead, so the loop never goes below minSize: at 12.5 with a minimum
	// of 12 it stops.
	while (text->settings.fontSize - 1 >= minSize && text->PreferredSize(area.x).y > area.y)
		text->settings.fontSize -= 1;
}

} // namespace Rivo
