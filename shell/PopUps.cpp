/*
 * Swaps the info text's font by list position, checking text and index before touching either.
 */
#include "shell/PopUps.h"

#include "engine/Text.h"

namespace Rivo
{

void PopUps::SetFont(int index)
{
	Engine::Text *label = infoText.Get();
	if (!label || index < 0 || index >= static_cast<int>(fonts.size()))
		return;
	label->settings.font = fonts[static_cast<std::size_t>(index)];
	label->SetDirty();
}

} // namespace Rivo
