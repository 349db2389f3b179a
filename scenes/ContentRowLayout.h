#pragma once

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class AzureBlobDownloader;

// The "Content" row of the title's settings, there only when the content service's address and key
// are both in the environment: Download shows the downloader's object, whose start begins the
// download; a label shows its progress and results; Retry starts it again, and is offered only
// after a download has failed.
namespace ContentRowLayout
{

// The row at height y of a settings page, or null (and nothing built) without the service.
AzureBlobDownloader *Build(Engine::GameObject &page, float y);

} // namespace ContentRowLayout

} // namespace Rivo
