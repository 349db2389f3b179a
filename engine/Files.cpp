#include "engine/Files.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {

std::filesystem::path Files::FullPath(std::string_view relative)
{
	if (!Resources::IsValidPath(relative))
	{
		Debug::LogError("Refused data file path \"" + std::string(relative) + "\": it must be relative, without \"..\"");
		return {};
	}
	return Application::persistentDataPath() / std::filesystem::path(std::string(relative));
}

bool Files::Exists(std::string_view relative)
{
	const std::filesystem::path path = FullPath(relative);
	std::error_code error;
	return !path.empty() && std::filesystem::exists(path, error);
}

std::optional<std::string> Files::ReadAllText(std::string_view relative)
{
	const std::filesystem::path path = FullPath(relative);
	if (path.empty())
		return std::nullopt;
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return std::nullopt;
	std::ostringstream text;
	text << in.rdbuf();
	if (in.bad())
		return std::nullopt;
	return text.str();
}

bool Files::WriteAllText(std::string_view relative, std::string_view text)
{
	const std::filesystem::path path = FullPath(relative);
	if (path.empty())
		return false;
	std::error_code error;
	std::filesystem::create_directories(path.parent_path(), error);
	return WriteAtomic(path, text);
}

bool Files::CreateFolder(std::string_view relative)
{
	const std::filesystem::path path = FullPath(relative);
	std::error_code error;
	if (path.empty())
		return false;
	std::filesystem::create_directories(path, error);
	return std::filesystem::is_directory(path, error);
}

bool Files::Delete(std::string_view relative)
{
	const std::filesystem::path path = FullPath(relative);
	std::error_code error;
	if (path.empty() || std::filesystem::is_directory(path, error))
		return false;
	return std::filesystem::remove(path, error);
}

bool Files::DeleteFolder(std::string_view relative)
{
	const std::filesystem::path path = FullPath(relative);
	std::error_code error;
	if (path.empty() || !std::filesystem::is_directory(path, error))
		return false;
	return std::filesystem::remove_all(path, error) > 0 && !error;
}

bool Files::Move(std::string_view from, std::string_view to)
{
	const std::filesystem::path source = FullPath(from);
	const std::filesystem::path target = FullPath(to);
	std::error_code error;
	if (source.empty() || target.empty() || !std::filesystem::exists(source, error))
		return false;
	std::filesystem::create_directories(target.parent_path(), error);
	std::filesystem::rename(source, target, error);
	if (error)
	{
		Debug::LogError("Cannot move " + std::string(from) + " to " + std::string(to) + ": " + error.message());
		return false;
	}
	return true;
}

bool Files::WriteAtomic(const std::filesystem::path &path, std::string_view text)
{
	const std::filesystem::path temporary = path.string() + ".tmp";
	const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0)
	{
		Debug::LogError("Cannot write " + path.string() + ": the temporary file cannot be created");
		return false;
	}
	bool ok = true;
	std::size_t written = 0;
	while (ok && written < text.size())
	{
		const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
		if (n <= 0)
			ok = false;
		else
			written += static_cast<std::size_t>(n);
	}
	ok = ok && ::fsync(fd) == 0;
	ok = ::close(fd) == 0 && ok;
	std::error_code error;
	if (ok)
		std::filesystem::rename(temporary, path, error);
	if (!ok || error)
	{
		std::filesystem::remove(temporary, error);
		Debug::LogError("Cannot write " + path.string());
		return false;
	}
	return true;
}

} // namespace Engine
