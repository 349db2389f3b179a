#include "shell/TooltipHook.h"

namespace Rivo
{

void TooltipHook::SetInfo(const std::string &newTitle, const std::string &newInfo)
{
	title = newTitle;
	info = newInfo;
}

} // namespace Rivo
