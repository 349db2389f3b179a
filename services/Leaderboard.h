#pragma once

namespace QEB {

class QEBLibrary;

// Score boards per mode and level, ranks, rating changes, group boards and replay uploads.
class Leaderboard
{
public:
	explicit Leaderboard(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

private:
	QEBLibrary *libReference;
};

} // namespace QEB
