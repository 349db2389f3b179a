#pragma once

#include "services/MessageRecords.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;

// Generated player identities under a lock key. Every answer reaches its callback once, on the main
// thread: null or false when the service refused.
class GameNames
{
public:
	explicit GameNames(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

	// Up to `count` identities, locked under the key; levels and region not given are sent as null.
	void getNames(int32_t count, const std::string &lockKey, std::optional<int32_t> minLevel,
				  std::optional<int32_t> maxLevel, const Text &region,
				  std::function<void(std::optional<std::vector<GameName>>)> response);
	// Releases the identities locked under the key.
	void done(const std::string &lockKey, std::function<void(bool)> response);

private:
	QEBLibrary *libReference;
};

} // namespace QEB
