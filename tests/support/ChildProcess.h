#pragma once

#include <functional>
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
