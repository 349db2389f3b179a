#pragma once

#include <string>
#include <vector>

namespace Rivo
{

// One fault of the content: the file, the field (may be empty) and the reason.
struct ContentProblem
{
	std::string file;
	std::string field;
	std::string reason;
	// The asset would break a rule as it stands (an empty list drawn from, a zero divisor, a
	// missing state), so a running game leaves it out. Unresolved references are only reported:
	// they read as no reference.
	bool leaveOut = false;
	std::string assetPath; // the resource path of the asset to leave out

	// "file: field: reason", the form of the resource system's reports.
	std::string ToString() const;
};

// Checks the whole content under the resource root: every asset loads, every reference resolves
// to an asset of its type, every index the rules read by position exists (status displays by
// position, per-level scaling, the tuning asset's per-level table, the act battle tables), no
// divisor the rules use is zero, no list the rules draw from at random is empty, and identity
// names are unique.
class ContentValidator
{
public:
	// Every problem, load problems included. Logs nothing itself beyond what loading logs.
	static std::vector<ContentProblem> Validate();

	// For the game's start: validates, writes each problem to the log once (load problems are
	// already logged by the resource system), and leaves out the assets that would break a rule.
	// Returns the number of problems.
	static int CheckAtStart();
	// The same for problems Validate found earlier (the window validates while it opens).
	static int ApplyAtStart(const std::vector<ContentProblem> &problems);
};

} // namespace Rivo
