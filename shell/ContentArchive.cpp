/*
 * Prepares the request for a content archive, decides where each archive entry goes, and swaps an
 * unpacked folder in as the current content. RequestAddress builds the address, and Destination
 * turns an entry's name into a relative path or a reason to skip it. Install expects the unpacked
 * files in a folder inside the data folder and exchanges folders by renaming. The state of a swap
 * lives on disk alone, in the content folder and the old one, and RecoverInterruptedInstall reads
 * it from there. It belongs before Install, which starts by deleting a leftover old folder.
 */
#include "shell/ContentArchive.h"

#include <algorithm>
#include <cctype>

#include <system_error>
#include <vector>

namespace Rivo::ContentArchive
{

namespace
{

bool SameIgnoringCase(const std::string &a, const std::string &b)
{
	if (a.size() != b.size())
		return false;
	// The casts matter: tolower is undefined for a negative char.
	for (std::size_t i = 0; i < a.size(); ++i)
		if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
			return false;
	return true;
}

void ReplaceAll(std::string &text, const std::string &placeholder, const std::string &value)
{
	// The search resumes behind the inserted value, so a value that contains the placeholder
	// cannot loop forever.
	for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
		text.replace(at, placeholder.size(), value);
}

} // namespace

std::string PercentEncoded(const std::string &text)
{
	static const char *HEX = "0123456789ABCDEF";
	std::string out;
	// Works on bytes as unsigned, which keeps c >> 4 within the 16 digits. A space (0x20) becomes
	// "%20" and a "/" becomes "%2F".
	for (unsigned char c : text)
		if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
			out += static_cast<char>(c);
		else
		{
			out += '%';
			out += HEX[c >> 4];
			out += HEX[c & 15];
		}
	return out;
}

std::optional<std::string> RequestAddress(const Settings &settings)
{
	const std::string &folder = settings.folderName;
	if (settings.azureFunctionUrl.empty() || settings.functionKey.empty() || folder.empty())
		return std::nullopt;
	if (settings.azureFunctionUrl.rfind("https://", 0) != 0)
		return std::nullopt;
	// Install joins this name to the data folder, so it must be a single folder name and differ
	// from the two folders the swap uses. Case is ignored because some file systems treat such
	// names as the same folder.
	if (folder.find_first_of("/\\") != std::string::npos || folder.find("..") != std::string::npos || folder == "." ||
		SameIgnoringCase(folder, CONTENT_FOLDER) || SameIgnoringCase(folder, OLD_CONTENT_FOLDER) ||
		folder.find('\0') != std::string::npos)
		return std::nullopt;
	std::string address = settings.azureFunctionUrl;
	// Encoding turns braces into "%7B" and "%7D", so a container name cannot introduce a
	// placeholder for the second replacement.
	ReplaceAll(address, "{containerName}", PercentEncoded(settings.containerName));
	ReplaceAll(address, "{folderName}", PercentEncoded(folder));
	return address + "?code=" + PercentEncoded(settings.functionKey);
}

std::string WithoutKey(const std::string &address)
{
	// Must match the "?code=" that RequestAddress appends, or the key would stay in the text.
	const std::size_t at = address.find("?code=");
	return at == std::string::npos ? address : address.substr(0, at) + "?code=(hidden)";
}

std::optional<std::filesystem::path> Destination(const std::string &fullName, std::string *reason)
{
	// The reason is optional and is written just when an entry is skipped.
	auto skip = [&](const char *why) -> std::optional<std::filesystem::path> {
		if (reason)
			*reason = why;
		return std::nullopt;
	};
	const std::size_t lastSlash = fullName.rfind('/');
	// Also catches an empty name, which the call to front() below relies on.
	if ((lastSlash == std::string::npos ? fullName : fullName.substr(lastSlash + 1)).empty())
		return skip("a folder entry");
	if (fullName.find('\0') != std::string::npos)
		return skip("a NUL in its name");
	if (fullName.find('\\') != std::string::npos)
		return skip("a backslash in its name");
	if (fullName.front() == '/' || (fullName.size() >= 2 && fullName[1] == ':'))
		return skip("an absolute name");
	// The archive's top folder is cut off: "pack/cards/a.txt" gives "cards/a.txt". A name without
	// a slash is kept whole.
	const std::size_t firstSlash = fullName.find('/');
	const std::string rest = firstSlash == std::string::npos ? fullName : fullName.substr(firstSlash + 1);
	if (rest.empty())
		return skip("nothing left after its top folder");
	// Checked again because the cut can expose such a name: "pack//a" leaves "/a".
	if (rest.front() == '/' || (rest.size() >= 2 && rest[1] == ':'))
		return skip("an absolute name");
	std::filesystem::path out;
	for (std::size_t at = 0; at <= rest.size();)
	{
		const std::size_t end = std::min(rest.find('/', at), rest.size());
		const std::string part = rest.substr(at, end - at);
		if (part == "." || part == "..")
			return skip("a \".\" or \"..\" part");
		// Empty parts are passed over, so "pack/a//b" gives "a/b".
		if (!part.empty())
			out /= part;
		at = end + 1;
	}
	if (out.empty())
		return skip("nothing left after its top folder");
	return out;
}

bool Install(const std::filesystem::path &dataFolder, const std::string &folderName, std::string &error, bool deleteOld)
{
	namespace fs = std::filesystem;
	const fs::path extracted = dataFolder / folderName, content = dataFolder / CONTENT_FOLDER,
				   old = dataFolder / OLD_CONTENT_FOLDER;
	std::error_code failure;
	// Cleared first because a folder cannot be renamed onto one that still has files in it. An
	// error here is not reported; the rename below then fails and is.
	fs::remove_all(old, failure);
	// symlink_status looks at the link itself, so a link with a missing target still counts as
	// content and is moved aside.
	const bool hadContent = fs::exists(fs::symlink_status(content, failure));
	if (hadContent)
	{
		fs::rename(content, old, failure);
		if (failure)
		{
			error = "cannot move the old content aside: " + failure.message();
			return false;
		}
	}
	fs::rename(extracted, content, failure);
	if (failure)
	{
		error = "cannot put the new content in place: " + failure.message();
		// A separate code keeps the undo from overwriting the first failure; the undo's own result
		// is not reported.
		std::error_code ignored;
		if (hadContent)
			fs::rename(old, content, ignored);
		return false;
	}
	if (!deleteOld)
		return true;
	// The new content is already in place, so false from here on does not mean that the previous
	// content is back.
	fs::remove_all(old, failure);
	if (failure)
	{
		error = "cannot delete the old content: " + failure.message();
		return false;
	}
	return true;
}

bool RecoverInterruptedInstall(const std::filesystem::path &dataFolder)
{
	namespace fs = std::filesystem;
	const fs::path content = dataFolder / CONTENT_FOLDER, old = dataFolder / OLD_CONTENT_FOLDER;
	std::error_code failure;
	if (!fs::exists(fs::symlink_status(old, failure)))
		return false;
	// No content folder means the swap stopped between its two renames, so the old folder goes
	// back. If both exist, the new content had arrived and the old folder is a leftover.
	if (!fs::exists(fs::symlink_status(content, failure)))
		fs::rename(old, content, failure);
	else
		fs::remove_all(old, failure);
	// Tells that an old folder was found, not that the rename or the deletion succeeded.
	return true;
}

} // namespace Rivo::ContentArchive
