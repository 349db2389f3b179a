/*
 * Forks the test process and carries text from the child back to the test through a pipe. Run
 * reads everything up to the child's end and then collects its status, while KillableChild keeps
 * the pipe open so the test can take single lines and kill the child between them. In both, each
 * side closes the pipe end it does not use.
 */
#include "support/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <grp.h>
#include <poll.h>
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
		// Groups and group id change before the user id, because after setuid the process no
		// longer has the right to change them.
		if (unprivileged && ::geteuid() == 0 &&
		    (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
			result = std::string("cannot become nobody: ") + std::strerror(errno);
		else
			result = body();
		const char *data = result.data();
		std::size_t left = result.size();
		// A pipe may take only part of a long text, so the rest is sent in further rounds.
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
	// Reads to end of file before waiting: a child with more text than the pipe holds would block
	// in write and never exit.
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
	// An abnormal end is added after any text received, so an empty result also means exit status
	// 0.
	if (WIFSIGNALED(status))
		result += "child ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
	else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
		result += "child exited with status " + std::to_string(WEXITSTATUS(status)) + "\n";
	return result;
}

KillableChild::KillableChild(const std::function<void(KillableChild &)> &body)
{
	int ends[2];
	if (::pipe(ends) != 0)
		return;
	// When pipe or fork fails, pid and channel keep -1, so Kill returns false and NextLine returns
	// none.
	pid = ::fork();
	if (pid < 0)
	{
		::close(ends[0]);
		::close(ends[1]);
		return;
	}
	if (pid == 0)
	{
		::close(ends[0]);
		channel = ends[1];
		body(*this);
		::_exit(0);
	}
	::close(ends[1]);
	channel = ends[0];
}

KillableChild::~KillableChild()
{
	if (pid > 0)
		Kill();
	if (channel >= 0)
		::close(channel);
}

void KillableChild::Say(const std::string &line)
{
	std::string text = line;
	// One call must stay one line, since NextLine splits at line breaks.
	std::replace(text.begin(), text.end(), '\n', ' ');
	text += '\n';
	const char *data = text.data();
	std::size_t left = text.size();
	while (left > 0)
	{
		const ssize_t n = ::write(channel, data, left);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return;
		data += n;
		left -= static_cast<std::size_t>(n);
	}
}

std::optional<std::string> KillableChild::NextLine(double seconds)
{
	const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	for (;;)
	{
		// Buffered lines are served before the deadline is checked, so they arrive even with 0
		// seconds left. One read may bring several lines or part of one; an unfinished line stays
		// in pending.
		if (const std::size_t at = pending.find('\n'); at != std::string::npos)
		{
			std::string line = pending.substr(0, at);
			pending.erase(0, at + 1);
			return line;
		}
		if (channel < 0)
			return std::nullopt;
		// Recomputed each round, so partial reads do not extend the total wait.
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
		if (left.count() <= 0)
			return std::nullopt;
		pollfd ready{channel, POLLIN, 0};
		const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
		if (polled < 0 && errno == EINTR)
			continue;
		if (polled <= 0)
			return std::nullopt;
		char buffer[65536];
		const ssize_t n = ::read(channel, buffer, sizeof buffer);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return std::nullopt; // the child has ended
		pending.append(buffer, static_cast<std::size_t>(n));
	}
}

bool KillableChild::Kill()
{
	if (pid <= 0)
		return false;
	::kill(pid, SIGKILL);
	int status = 0;
	while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
	{
	}
	// Forgetting the pid keeps a second Kill or the destructor from signalling a process that has
	// since received the same number.
	pid = -1;
	return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace Rivo::Testing
