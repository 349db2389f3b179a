#pragma once

namespace QEB {

class QEBLibrary;

// The achievements client: the game's achievement list and the user's state of each.
class Achievements
{
public:
	explicit Achievements(QEBLibrary *lib = nullptr) : libRef(lib) {}
	void setLibReference(QEBLibrary *lib) { libRef = lib; }

private:
	QEBLibrary *libRef;
};

} // namespace QEB
