#pragma once

namespace QEB {

class QEBLibrary;

// Named values shared by every player of the game.
class GlobalKeyStore
{
public:
	explicit GlobalKeyStore(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

private:
	QEBLibrary *libReference;
};

} // namespace QEB
