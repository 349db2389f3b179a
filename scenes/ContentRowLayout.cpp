/*
 * Builds a settings row that starts, reports and restarts a content download. Download turns
 * itself off and activates the hidden downloader; a failure enables Retry, which turns itself off
 * and calls StartDownload; completion writes a ready message into the label that also shows
 * progress.
 */
#include "scenes/ContentRowLayout.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "scenes/MenuParts.h"
#include "shell/AzureBlobDownloader.h"

namespace Rivo
{

namespace
{

constexpr float CAPTION_X = -330;
// The two buttons are 205 apart and 190 wide, which leaves 15 between them.
constexpr float DOWNLOAD_X = -110;
constexpr float RETRY_X = 95;
constexpr float LABEL_X = 345;
constexpr Engine::Vector2 BUTTON_SIZE{190, 60};

} // namespace

AzureBlobDownloader *ContentRowLayout::Build(Engine::GameObject &page, float y)
{
	if (!AzureBlobDownloader::Configured())
		return nullptr;
	using namespace MenuParts;
	Text(page, "Caption", "L_Settings_Content", true, "body", 26, BONE, {CAPTION_X, y}, {260, 60},
	     Engine::TextAnchor::MiddleLeft);
	Engine::Text &label = Text(page, "Content Status", "", false, "body", 18, GOLD, {LABEL_X, y}, {290, 70});

	// Authored hidden: showing it starts the download.
	Engine::GameObject &object = Engine::GameObject::Create("Content Download", page);
	AzureBlobDownloader &downloader =
	    object.AddComponent<AzureBlobDownloader>([&](AzureBlobDownloader &d) { d.progressText = label; });
	object.SetActive(false);

	// The handlers outlive this call, so they hold Refs and test Get() before use; a widget that
	// is gone is skipped.
	const Engine::Ref<Engine::GameObject> shown(object);
	const Engine::Ref<AzureBlobDownloader> bound(downloader);
	const Engine::Ref<Engine::Text> status(label);
	Engine::Button &download = Button(page, "Content Download Button", "L_Settings_ContentDownload", {DOWNLOAD_X, y},
	                                  BUTTON_SIZE, {}, 22);
	Engine::Button &retry = Button(page, "Content Retry Button", "L_Settings_ContentRetry", {RETRY_X, y}, BUTTON_SIZE,
	                               {}, 22);
	const Engine::Ref<Engine::Button> downloadButton(download), retryButton(retry);
	download.onClick.Subscribe(
	    [shown, downloadButton]
	    {
		    // One object, one start: later attempts go through Retry.
		    if (Engine::Button *button = downloadButton.Get())
			    button->SetInteractable(false);
		    Engine::SetActive(shown, true);
	    });
	retry.SetInteractable(false);
	retry.onClick.Subscribe(
	    [bound, retryButton]
	    {
		    // Turned off before the start, not after: if StartDownload reported a failure at once,
		    // disabling afterwards would undo the handler that offers Retry again.
		    if (Engine::Button *button = retryButton.Get())
			    button->SetInteractable(false);
		    if (AzureBlobDownloader *d = bound.Get())
			    d->StartDownload();
	    });
	downloader.onTaskFailed.Subscribe(
	    [retryButton]
	    {
		    if (Engine::Button *button = retryButton.Get())
			    button->SetInteractable(true);
	    });
	// Download has been off since its press and Retry since its own press or from the beginning,
	// so completion changes just the text.
	downloader.onTaskComplete.Subscribe(
	    [status]
	    {
		    if (Engine::Text *text = status.Get())
			    text->SetText(Engine::Localization::GetString("vandraLocalization", "L_Settings_ContentReady"));
	    });
	return &downloader;
}

} // namespace Rivo
