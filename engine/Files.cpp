#include "engine/Files.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Temporary files are "<target>.tmp-<pid>-<n>": the writer's process id tells a stale one (its
// writer gone) from one another instance is writing right now.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
// Kept-aside copies of one file: more than this many means something keeps damaging it, and
// keeping more would only fill the disk.
constexpr int MAX_KEPT_ASIDE = 1000;
// The data folder's own layout is two levels deep ("Data/saveData.json"); the sweep looks a
// little further and no deeper, so a large downloaded folder is not walked in full at start-up.
constexpr int STALE_SWEEP_DEPTH = 3;

std::string ErrorText(int error)
{
	return std::error_code(error, std::generic_category()).message();
}

template <class Call>
int RetryOnInterrupt(Call call)
{
	int result;
	do
		result = call();
	while (result < 0 && errno == EINTR);
	return result;
}

int CreateTemporary(const std::filesystem::path &target, std::filesystem::path &temporary)
{
	// A name nobody else uses: this process's id and a counter, created exclusively, so two
	// instances (or a stale file of an earlier process with the same id) never share one.
	static std::atomic<unsigned> counter{0};
	const std::string prefix = target.string() + std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-";
	for (int attempt = 0; attempt < 100; ++attempt)
	{
		temporary = prefix + std::to_string(counter++);
		const int fd = RetryOnInterrupt(
			[&] { return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); });
		if (fd >= 0 || errno != EEXIST)
			return fd;
	}
	errno = EEXIST;
	return -1;
}

void SyncFolder(const std::filesystem::path &folder)
{
	const int fd = RetryOnInterrupt([&] {
		return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	});
	if (fd < 0)
		return;
	// Some file systems cannot flush a folder (EINVAL); the file itself is already on disk.
	RetryOnInterrupt([fd] { return ::fsync(fd); });
	::close(fd);
}

// 0, or the errno of the failure; EEXIST when the destination is taken.
int RenameWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to)
{
	if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
		return 0;
	if (errno != EINVAL && errno != ENOSYS)
		return errno;
	// A file system without the no-replace rename: a hard link fails on a taken name as well.
	if (::link(from.c_str(), to.c_str()) != 0)
		return errno;
	if (::unlink(from.c_str()) != 0)
	{
		const int error = errno;
		::unlink(to.c_str());
		return error;
	}
	return 0;
}

// The writer's process id of a temporary file name, if it is one.
std::optional<pid_t> TemporaryWriter(std::string_view name)
{
	const std::size_t mark = name.rfind(TEMPORARY_MARK);
	if (mark == std::string_view::npos || mark == 0)
		return std::nullopt;
	const std::string_view rest = name.substr(mark + TEMPORARY_MARK.size());
	pid_t pid = 0;
	const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
	if (error != std::errc() || pid <= 0 || end == rest.data() + rest.size() || *end != '-')
		return std::nullopt;
	return pid;
}

bool ProcessRuns(pid_t pid)
{
	// This process writes nothing while it sweeps: a file of its own id is an earlier process's.
	if (pid == ::getpid())
		return false;
	return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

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
	ReadResult result = Read(relative);
	if (!result.Ok())
		return std::nullopt;
	return std::move(result.text);
}

Files::ReadResult Files::Read(std::string_view relative, std::uintmax_t maxBytes)
{
	const std::filesystem::path path = FullPath(relative);
	if (path.empty())
		return {ReadResult::Status::unreadable, {}, "refused path"};
	return ReadPath(path, maxBytes);
}

Files::ReadResult Files::ReadPath(const std::filesystem::path &path, std::uintmax_t maxBytes)
{
	using Status = ReadResult::Status;
	// Non-blocking, so a pipe put in the file's place cannot hang the game; it is refused below.
	const int fd = RetryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
	if (fd < 0)
	{
		const int error = errno;
		if (error == ENOENT)
			return {Status::missing, {}, {}};
		return {error == EISDIR ? Status::notAFile : Status::unreadable, {}, ErrorText(error)};
	}
	ReadResult result;
	struct stat info = {};
	if (::fstat(fd, &info) != 0)
		result = {Status::unreadable, {}, ErrorText(errno)};
	else if (S_ISDIR(info.st_mode))
		result = {Status::notAFile, {}, ErrorText(EISDIR)};
	else if (!S_ISREG(info.st_mode))
		result = {Status::notAFile, {}, "not a regular file"};
	else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
		result = {Status::tooLarge, {}, "larger than " + std::to_string(maxBytes) + " bytes"};
	else
	{
		result.status = Status::ok;
		result.text.reserve(static_cast<std::size_t>(info.st_size));
		char buffer[65536];
		for (;;)
		{
			const ssize_t n = ::read(fd, buffer, sizeof buffer);
			if (n < 0 && errno == EINTR)
				continue;
			if (n < 0)
			{
				result = {Status::unreadable, {}, ErrorText(errno)};
				break;
			}
			if (n == 0)
				break;
			// The file may grow while it is read.
			if (result.text.size() + static_cast<std::size_t>(n) > maxBytes)
			{
				result = {Status::tooLarge, {}, "larger than " + std::to_string(maxBytes) + " bytes"};
				break;
			}
			result.text.append(buffer, static_cast<std::size_t>(n));
		}
	}
	::close(fd);
	return result;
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
	const std::string reason = TryWriteAtomic(path, text);
	if (reason.empty())
		return true;
	Debug::LogError("Cannot write " + path.string() + ": " + reason);
	return false;
}

std::string Files::TryWriteAtomic(const std::filesystem::path &path, std::string_view text)
{
	std::filesystem::path temporary;
	const int fd = CreateTemporary(path, temporary);
	if (fd < 0)
		return "the temporary file cannot be created (" + ErrorText(errno) + ")";
	std::string reason;
	std::size_t written = 0;
	while (reason.empty() && written < text.size())
	{
		const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0)
			reason = ErrorText(errno);
		else if (n == 0)
			reason = "nothing more could be written";
		else
			written += static_cast<std::size_t>(n);
	}
	if (reason.empty() && RetryOnInterrupt([fd] { return ::fsync(fd); }) != 0)
		reason = "cannot flush it to disk (" + ErrorText(errno) + ")";
	// close is not retried: on Linux the descriptor is gone even when it reports EINTR.
	if (::close(fd) != 0 && reason.empty() && errno != EINTR)
		reason = ErrorText(errno);
	if (reason.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
		reason = "cannot replace it (" + ErrorText(errno) + ")";
	if (!reason.empty())
	{
		::unlink(temporary.c_str());
		return reason;
	}
	// The rename itself is only durable once the folder's entry list is on disk.
	SyncFolder(path.parent_path());
	return {};
}

std::filesystem::path Files::KeepAside(const std::filesystem::path &file, std::string_view tag, std::string &reason)
{
	for (int n = 1; n <= MAX_KEPT_ASIDE; ++n)
	{
		const std::filesystem::path aside = file.string() + "." + std::string(tag) + "-" + std::to_string(n);
		const int error = RenameWithoutReplacing(file, aside);
		if (error == 0)
		{
			SyncFolder(file.parent_path());
			return aside;
		}
		if (error != EEXIST)
		{
			reason = ErrorText(error);
			return {};
		}
	}
	reason = "every name up to " + file.string() + "." + std::string(tag) + "-" + std::to_string(MAX_KEPT_ASIDE) +
		" is taken";
	return {};
}

int Files::RemoveStaleTemporaries(const std::filesystem::path &folder)
{
	int removed = 0;
	std::error_code error;
	if (!std::filesystem::is_directory(folder, error))
		return 0;
	for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
		 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
	{
		if (it.depth() >= STALE_SWEEP_DEPTH)
			it.disable_recursion_pending();
		std::error_code typeError;
		if (!it->is_regular_file(typeError))
			continue;
		const std::optional<pid_t> writer = TemporaryWriter(it->path().filename().string());
		if (!writer || ProcessRuns(*writer))
			continue;
		std::error_code removeError;
		if (std::filesystem::remove(it->path(), removeError))
			++removed;
	}
	return removed;
}

} // namespace Engine
