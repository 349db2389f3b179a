#pragma once

namespace QEB {

// The request runner of browser builds. It is created at start-up on every platform and stays idle
// here: this program has no browser build, so no transport ever hands it a request.
class QebWebGL
{
public:
	// Start-up hook: creates the one persistent runner.
	static void Initialize();
	static QebWebGL *getInstance();

private:
	QebWebGL() = default;
};

} // namespace QEB
