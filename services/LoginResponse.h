#pragma once

namespace QEB {

// The result of a login check.
enum class LoginResponse
{
	OK = 0,
	LOGIN_FAILED = 1,
	NO_GAME_ACCESS = 2,
	SERVER_ERROR = 3,
};

} // namespace QEB
