#pragma once

namespace QEB {

// A marker a scene may carry to show that it uses the games-service client. It has no state and
// does nothing: the facade is created by whoever needs it, never by the marker.
class QebLibraryHook
{
};

} // namespace QEB
