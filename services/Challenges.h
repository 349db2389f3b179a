#pragma once

namespace QEB {

class QEBLibrary;

// The challenges client: the user's current challenges with counters, re-rolls and expiry.
class Challenges
{
public:
	explicit Challenges(QEBLibrary *lib = nullptr) : libRef(lib) {}
	void setLibReference(QEBLibrary *lib) { libRef = lib; }

private:
	QEBLibrary *libRef;
};

} // namespace QEB
