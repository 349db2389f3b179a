#pragma once

#include "services/SocialRecords.h"

#include <mutex>
#include <optional>

namespace QEB {

class QEBLibrary;

// The friends client. Its cache holds the last answered friends state; it is written from the
// network thread, so callers read a copy.
class Friends
{
public:
	explicit Friends(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

	// Null until the first answer is read.
	std::optional<FriendsList> friendsCache() const
	{
		std::lock_guard guard(cacheLock);
		return cache;
	}

private:
	QEBLibrary *libReference;
	mutable std::mutex cacheLock;
	std::optional<FriendsList> cache;
};

} // namespace QEB
