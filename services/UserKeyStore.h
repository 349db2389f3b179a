#pragma once

namespace QEB {

class QEBLibrary;

// Named values of the signed-in user in the game.
class UserKeyStore
{
public:
	explicit UserKeyStore(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

private:
	QEBLibrary *libReference;
};

} // namespace QEB
