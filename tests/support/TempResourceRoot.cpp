/*
 * Swaps the resource root for an empty temporary folder and puts the old one back at the end.
 */
#include "support/TempResourceRoot.h"

#include "support/TempPath.h"

#include "content/registerContentTypes.h"
#include "engine/Resources.h"

#include <fstream>

namespace Rivo::Testing
{

TempResourceRoot::TempResourceRoot()
{
	RegisterContentTypes();
	root = UniqueTempPath("rivo-content");
	// An ended process with the same id may have left this folder behind.
	std::filesystem::remove_all(root);
	std::filesystem::create_directories(root);
	previous = Engine::Resources::Root();
	Engine::Resources::SetRoot(root);
}

TempResourceRoot::~TempResourceRoot()
{
	Engine::Resources::SetRoot(previous);
	std::error_code error;
	std::filesystem::remove_all(root, error);
}

void TempResourceRoot::Write(const std::string &relative, const std::string &text)
{
	const std::filesystem::path file = root / relative;
	std::filesystem::create_directories(file.parent_path());
	// The unnamed stream closes at the end of this statement, so the text is on disk before the
	// reset.
	std::ofstream(file, std::ios::binary) << text;
	// New files are only seen once the index is rebuilt.
	Engine::Resources::Reset();
}

} // namespace Rivo::Testing
