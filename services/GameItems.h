#pragma once

namespace QEB {

class QEBLibrary;

// The item client: the game's items, loot boxes and battle passes.
class GameItems
{
public:
	explicit GameItems(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

private:
	QEBLibrary *libReference;
};

} // namespace QEB
