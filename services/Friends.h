#pragma once

#include "services/QebJson.h"
#include "services/SocialRecords.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace QEB {

class QEBLibrary;
class QebOperation;

// The friends client. Its cache holds the last answered friends state: every readable answer
// replaces it whole, and accept and remove also change it before their request is sent. It is
// written from the network thread, so callers read a copy.
//
// Send, accept and remove count a validation answer (422) as success as well: its body is the
// friends state too (the transport still reports it as an error text).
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

	// The friends state on 200, else null.
	void GetFriends(std::function<void(std::optional<FriendsList>)> response);
	void SendFriendRequest(const User &toUser, std::function<void(bool)> response);
	void SendFriendRequest(int32_t toUserId, std::function<void(bool)> response);
	void SendFriendRequest(const std::string &usernameOrEmail, std::function<void(bool)> response);
	// Marks the friendship accepted and moves it from the incoming requests to the friends at once.
	void AcceptFriendRequest(const Friend &friendship, std::function<void(bool)> response);
	void AcceptFriendRequest(int32_t friendShipId, std::function<void(bool)> response);
	// Takes the friendship out of the cache at once (friends first, then incoming, then sent).
	void RemoveFriendRequest(const Friend &friendship, std::function<void(bool)> response);
	void RemoveFriendRequest(int32_t friendShipId, std::function<void(bool)> response);

private:
	void SendAndHandle(const std::string &path, QebJson::Json payload, std::function<void(bool)> response);
	void SetCache(FriendsList list);

	QEBLibrary *libReference;
	mutable std::mutex cacheLock;
	std::optional<FriendsList> cache;
};

} // namespace QEB
