#pragma once

namespace QEB {

class QEBLibrary;

// The players' marketplace of the game.
class MarketPlace
{
public:
	explicit MarketPlace(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }
	// The two kinds of item a sale can carry.
	static constexpr const char *TYPE_USER_LOOTBOX = "userLootbox";
	static constexpr const char *TYPE_GAME_ITEM = "gameItem";

private:
	QEBLibrary *libReference;
};

} // namespace QEB
