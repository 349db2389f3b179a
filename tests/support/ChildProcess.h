#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Rivo::Testing
{

// Runs a check in a forked copy of this test process and hands back what it found: the text the
// body returns (empty when every check held), or how the child ended when it did not return.
// Faults that must not touch the test process itself (a file size limit, another user) go there.
//
// Unprivileged: the child first becomes the user "nobody", so file permissions hold even when the
// tests run as root (as they do in containers); folders it must write to need to allow it.
struct ChildProcess
{
	static std::string Run(const std::function<std::string()> &body, bool unprivileged = false);
	// Ids of the unprivileged user and group.
	static constexpr unsigned NOBODY = 65534;
};

// A forked copy of this test process running a body while the test reads the lines it writes, to
// be killed at a moment of the test's choosing, as a crash or a power cut ends a program: no
// handler, no destructor, no flush runs in it. The body writes through Say.
class KillableChild
{
public:
	explicit KillableChild(const std::function<void(KillableChild &)> &body);
	~KillableChild(); // kills the child when it still runs
	KillableChild(const KillableChild &) = delete;
	KillableChild &operator=(const KillableChild &) = delete;

	// In the child: one line to the test (a line break inside is sent as a blank).
	void Say(const std::string &line);
	// In the test: the next line, or none once the child has ended or the seconds have passed.
	std::optional<std::string> NextLine(double seconds);
	// SIGKILL, then waits for the child; true when the signal is what ended it.
	bool Kill();

private:
	int pid = -1;
	int channel = -1; // the test's end for reading, the child's for writing
	std::string pending;
};

// Collects failed checks inside a child, for ChildProcess::Run to hand back.
class ChildChecks
{
public:
	void Expect(bool holds, const std::string &what)
	{
		if (!holds)
			failures += what + "\n";
	}
	const std::string &Failures() const { return failures; }

private:
	std::string failures;
};

} // namespace Rivo::Testing
