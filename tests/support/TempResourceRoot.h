#pragma once

#include <filesystem>
#include <string>

namespace Rivo::Testing
{

// A resource root in a fresh temporary folder, pointed at while the object lives; the previous
// root is restored and the folder removed afterwards. Content types are registered.
class TempResourceRoot
{
public:
	TempResourceRoot();
	~TempResourceRoot();
	TempResourceRoot(const TempResourceRoot &) = delete;
	TempResourceRoot &operator=(const TempResourceRoot &) = delete;

	// Writes a file under the root (relative path with extension, such as "Cards/A.json") and
	// makes the resource system index the folder afresh (assets loaded before are forgotten).
	void Write(const std::string &relative, const std::string &text);
	const std::filesystem::path &Path() const { return root; }

private:
	std::filesystem::path root;
	std::filesystem::path previous;
};

} // namespace Rivo::Testing
