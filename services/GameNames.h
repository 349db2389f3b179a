#pragma once

namespace QEB {

class QEBLibrary;

// Generated player identities under a lock key.
class GameNames
{
public:
	explicit GameNames(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

private:
	QEBLibrary *libReference;
};

} // namespace QEB
