#include "support/ChildProcess.h"

#include <cerrno>
#include <cstring>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Rivo::Testing
{

std::string ChildProcess::Run(const std::function<std::string()> &body, bool unprivileged)
{
	int channel[2];
	if (::pipe(channel) != 0)
		return std::string("pipe: ") + std::strerror(errno);
	const pid_t pid = ::fork();
	if (pid < 0)
		return std::string("fork: ") + std::strerror(errno);
	if (pid == 0)
	{
		::close(channel[0]);
		std::string result;
		if (unprivileged && ::geteuid() == 0 &&
		    (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
			result = std::string("cannot become nobody: ") + std::strerror(errno);
		else
			result = body();
		const char *data = result.data();
		std::size_t left = result.size();
		while (left > 0)
		{
			const ssize_t n = ::write(channel[1], data, left);
			if (n <= 0)
				break;
			data += n;
			left -= static_cast<std::size_t>(n);
		}
		// No destructors or exit handlers: they belong to the parent's test run.
		::_exit(0);
	}
	::close(channel[1]);
	std::string result;
	char buffer[4096];
	for (;;)
	{
		const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			break;
		result.append(buffer, static_cast<std::size_t>(n));
	}
	::close(channel[0]);
	int status = 0;
	while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
	{
	}
	if (WIFSIGNALED(status))
		result += "child ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
	else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
		result += "child exited with status " + std::to_string(WEXITSTATUS(status)) + "\n";
	return result;
}

} // namespace Rivo::Testing
