#include "support/TempResourceRoot.h"

#include "content/registerContentTypes.h"
#include "engine/Resources.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace Rivo::Testing
{

namespace
{

std::atomic<int> counter{0};

} // namespace

TempResourceRoot::TempResourceRoot()
{
	RegisterContentTypes();
	root = std::filesystem::temp_directory_path() /
	       ("rivo-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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
	std::ofstream(file, std::ios::binary) << text;
	// New files are only seen once the index is rebuilt.
	Engine::Resources::Reset();
}

} // namespace Rivo::Testing
