/*
 * Asks the service for generated names under a lock key and later releases them by that key. The
 * caller has to keep the key, since done sends nothing else to say which names are meant.
 */
#include "services/GameNames.h"

#include "services/QebOperation.h"

namespace QEB {

void GameNames::getNames(int32_t count, const std::string &lockKey, std::optional<int32_t> minLevel,
						 std::optional<int32_t> maxLevel, const Text &region,
						 std::function<void(std::optional<std::vector<GameName>>)> response)
{
	// Limits left out are still sent: a minimum of 5 without a maximum gives "min_level": 5 and
	// "max_level": null.
	QebJson::Json payload = {{"count", count},
							 {"lock_key", lockKey},
							 {"min_level", QebJson::Write(minLevel)},
							 {"max_level", QebJson::Write(maxLevel)},
							 {"region", QebJson::Write(region)}};
	QebOperation::ReadDataOnSuccess<std::vector<GameName>>(
		libReference, QebOperation::Post("/api/game-names", std::move(payload)), std::move(response));
}

void GameNames::done(const std::string &lockKey, std::function<void(bool)> response)
{
	QebOperation::StatusOnly(libReference,
							 QebOperation::Post("/api/game-names/done", QebJson::Json{{"lock_key", lockKey}}),
							 std::move(response));
}

} // namespace QEB
