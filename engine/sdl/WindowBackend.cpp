#include "engine/sdl/WindowBackend.h"

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/FrameTime.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FontMetrics.h"
#include "engine/sdl/FramePainter.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/MixerAudioEngine.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/WindowInput.h"
#include "engine/sdl/WindowScript.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

// Behind real time by more than this (a stall, a dragged window), pacing starts afresh from now
// instead of rushing frames to catch up.
constexpr auto MAX_LAG = std::chrono::milliseconds(250);
// Behind by more than a frame, drawing waits (at most this many frames in a row) while the game
// steps on, so animation keeps real time with fewer pictures instead of slowing down.
constexpr auto LATE = std::chrono::microseconds(16667);
constexpr int MAX_LATE_SKIPS = 3;

bool HasText(const char *variable);

// Whether OpenGL here could only draw on the processor: Mesa without a graphics device (no DRM
// node, no NVIDIA device) falls back to llvmpipe or softpipe, which load about 65 MB of code and
// keep a frame-sized heap of their own. Asked for or not, the window then draws with SDL's
// software renderer straight into its surface, which looks the same and keeps up (the unchanged
// part of the picture is kept, see FrameBackdrop).
bool OnlySoftwareOpenGl()
{
#if defined(__linux__)
	if (HasText("LIBGL_ALWAYS_SOFTWARE"))
		return true;
	if (const char *gallium = std::getenv("GALLIUM_DRIVER"))
		for (const std::string_view name : {"llvmpipe", "softpipe", "swr"})
			if (std::string_view(gallium) == name)
				return true;
	std::error_code ignored;
	for (const auto &entry : std::filesystem::directory_iterator("/dev/dri", ignored))
	{
		const std::string name = entry.path().filename().string();
		if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
			return false;
	}
	return !std::filesystem::exists("/dev/nvidia0", ignored) && !std::filesystem::exists("/dev/nvidiactl", ignored);
#else
	return false;
#endif
}

// SDL_RENDER_DRIVER=software asks for the software renderer, any other name for that one (SDL
// reads the variable itself); without it the software renderer is chosen where OpenGL could only
// draw on the processor anyway.
bool SoftwareWanted()
{
	const char *driver = std::getenv("SDL_RENDER_DRIVER");
	if (driver && *driver)
		return std::string_view(driver) == "software";
	return OnlySoftwareOpenGl();
}

bool HasText(const char *variable)
{
	const char *value = std::getenv(variable);
	return value && *value;
}

// The largest 16:9 rectangle centred in a size.
SDL_Rect Letterbox(int width, int height)
{
	int w = width, h = static_cast<int>(std::lround(width * 9.0 / 16.0));
	if (h > height)
	{
		h = height;
		w = static_cast<int>(std::lround(height * 16.0 / 9.0));
	}
	return {(width - w) / 2, (height - h) / 2, std::max(1, w), std::max(1, h)};
}

} // namespace

struct WindowBackend::Impl
{
	Options options;
	std::string error;
	std::unique_ptr<SdlLibrary> library;
	SDL_Window *window = nullptr;
	SDL_Renderer *renderer = nullptr;
	SDL_Cursor *cursor = nullptr;
	std::string cursorPath;
	FontLibrary fonts;
	FontMetrics metrics{fonts};
	const TextMeasure *previousMetric = nullptr;
	std::unique_ptr<FramePainter> painter;
	WindowInput input;
	WindowScript script;
	bool scripted = false;

	World *world = nullptr;
	int drawSystem = 0;
	Clock::time_point start;
	bool closeRequested = false;
	bool vsync = false;
	bool fullScreen = false;
	bool minimized = false;
	bool typing = false;
	SDL_Rect viewport{0, 0, 1, 1};
	int reportedWidth = 0, reportedHeight = 0;
	int windowedWidth = 0, windowedHeight = 0; // points, kept while in full screen
	std::uint64_t shownFingerprint = 0;
	// Frames built that looked like the one shown, in a row, and the input seen by the last one.
	int unchangedFrames = 0;
	std::uint64_t idleFrame = 0;
	std::uint64_t inputEvents = 0;
	bool redraw = true;
	std::uint64_t presented = 0, skipped = 0;
	Clock::duration behind{}; // how late the last frame ended
	int lateSkips = 0;        // in a row
	std::uint64_t late = 0;   // frames not drawn to keep up with real time
	std::vector<std::string> shots;
	bool releaseClick = false;
	float clickX = 0, clickY = 0;
	// A scripted finger: a tap lifts the frame after it went down, a drag moves until its end.
	bool fingerDown = false;
	bool liftFinger = false;
	float fingerX = 0, fingerY = 0;
	float dragFromX = 0, dragFromY = 0, dragToX = 0, dragToY = 0;
	double dragStart = 0, dragSeconds = -1; // below 0: no drag

	~Impl()
	{
		painter.reset();
		if (cursor)
			SDL_FreeCursor(cursor);
		if (renderer)
			SDL_DestroyRenderer(renderer);
		if (window)
			SDL_DestroyWindow(window);
	}

	bool Open();
	void UpdateArea();
	void OnEvent(const SDL_Event &event);
	void ApplyScreen();
	void UpdateCursor();
	void UpdateTextInput();
	void Draw();
	void SaveShots();
	void RunScript(double seconds);
	void PushFinger(Uint32 type, float x, float y);
	void PushClick(bool down);
};

bool WindowBackend::Impl::Open()
{
	if (!DisplayAvailable())
	{
		error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
		return false;
	}
	library = std::make_unique<SdlLibrary>(SdlLibrary::VIDEO);
	if (!library->Ok())
	{
		error = library->Error();
		return false;
	}
	if (!options.script.empty())
	{
		if (!script.Load(options.script, error))
			return false;
		scripted = true;
	}

	int width = options.width, height = options.height;
	if (width <= 0 || height <= 0)
	{
		// A 16:9 window on most of the display, at most full HD.
		SDL_Rect usable{0, 0, 1280, 720};
		SDL_GetDisplayUsableBounds(0, &usable);
		const SDL_Rect fit = Letterbox(usable.w * 85 / 100, usable.h * 85 / 100);
		width = std::clamp(fit.w, 640, 1920);
		height = width * 9 / 16;
	}
	// Pictures need no depth or stencil buffer (with a software GL they are frame-sized memory).
	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
	SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
	Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
	if (options.fullScreen)
		flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
	window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
	if (!window)
	{
		error = std::string("cannot open a window: ") + SDL_GetError();
		return false;
	}
	SDL_SetWindowMinimumSize(window, 480, 270);
	SDL_StopTextInput();
	fullScreen = options.fullScreen;

	vsync = true;
	if (SoftwareWanted())
	{
		// Not through an OpenGL texture, which SDL would otherwise use for the window's surface.
		SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
		vsync = false;
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
	}
	if (!renderer)
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
	if (!renderer)
	{
		vsync = false;
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
	}
	if (!renderer)
	{
		error = std::string("cannot draw in the window: ") + SDL_GetError();
		return false;
	}
	SDL_RendererInfo info;
	if (SDL_GetRendererInfo(renderer, &info) == 0)
	{
		vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
		Debug::Log(std::string("Window: ") + std::to_string(width) + "x" + std::to_string(height) + ", renderer " +
			info.name + (vsync ? ", vertical sync" : ", paced by sleeping"));
	}
	painter = std::make_unique<FramePainter>(renderer, fonts);
	painter->Textures().SetBudget(options.textureBudgetBytes);
	// A software renderer (no graphics card) keeps up only with turned pictures as triangles,
	// and blends every pixel on the processor, so the unchanged bottom of the picture is kept.
	SDL_RendererInfo drawing;
	if (SDL_GetRendererInfo(renderer, &drawing) == 0 && (drawing.flags & SDL_RENDERER_SOFTWARE))
	{
		painter->Queue().SetTurnedCopies(false);
		painter->KeepBackdrop(SDL_GetWindowPixelFormat(window));
	}
	input.otherEvents = [this](const SDL_Event &event) { OnEvent(event); };

	if (!options.icon.empty())
		if (const std::filesystem::path file = Sprite::FindImageFile(options.icon); !file.empty())
		{
			std::string iconError;
			if (SDL_Surface *icon = ImageLoader::Load(file, 0.25f, iconError))
			{
				SDL_SetWindowIcon(window, icon);
				SDL_FreeSurface(icon);
			}
		}
	UpdateArea();
	return true;
}

void WindowBackend::Impl::UpdateArea()
{
	int outputWidth = 1, outputHeight = 1, windowWidth = 1, windowHeight = 1;
	SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
	SDL_GetWindowSize(window, &windowWidth, &windowHeight);
	viewport = Letterbox(outputWidth, outputHeight);
	const float pixelsPerPoint = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
	input.SetArea({viewport.x / pixelsPerPoint, viewport.y / pixelsPerPoint, viewport.w / pixelsPerPoint,
		viewport.h / pixelsPerPoint, pixelsPerPoint, static_cast<float>(windowWidth), static_cast<float>(windowHeight)});
	reportedWidth = viewport.w;
	reportedHeight = viewport.h;
	if (world)
		Screen::ReportSize(viewport.w, viewport.h);
	redraw = true;
}

void WindowBackend::Impl::OnEvent(const SDL_Event &event)
{
	switch (event.type)
	{
	case SDL_QUIT:
		closeRequested = true;
		break;
	case SDL_KEYDOWN:
		if (!event.key.repeat && (event.key.keysym.sym == SDLK_F11 ||
				(event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))))
			Screen::SetFullScreen(!Screen::fullScreen());
		break;
	case SDL_WINDOWEVENT:
		switch (event.window.event)
		{
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			UpdateArea();
			break;
		case SDL_WINDOWEVENT_EXPOSED:
			redraw = true;
			break;
		case SDL_WINDOWEVENT_FOCUS_GAINED:
			Application::NotifyFocus(true);
			break;
		case SDL_WINDOWEVENT_FOCUS_LOST:
			input.ReleaseAll();
			Application::NotifyFocus(false);
			break;
		case SDL_WINDOWEVENT_MINIMIZED:
			minimized = true;
			Application::NotifyPause(true);
			break;
		case SDL_WINDOWEVENT_RESTORED:
		case SDL_WINDOWEVENT_MAXIMIZED:
		case SDL_WINDOWEVENT_SHOWN:
			if (minimized)
			{
				minimized = false;
				Application::NotifyPause(false);
			}
			redraw = true;
			break;
		default:
			break;
		}
		break;
	case SDL_APP_WILLENTERBACKGROUND:
		// Phones and tablets: the game goes to the background and comes back.
		Application::NotifyPause(true);
		break;
	case SDL_APP_DIDENTERFOREGROUND:
		Application::NotifyPause(false);
		redraw = true;
		break;
	case SDL_RENDER_TARGETS_RESET:
	case SDL_RENDER_DEVICE_RESET:
		// The textures went with the device.
		painter->ClearCaches();
		redraw = true;
		break;
	default:
		break;
	}
}

void WindowBackend::Impl::ApplyScreen()
{
	const bool wantVsync = Screen::vSyncCount() > 0;
	if (wantVsync != vsync && SDL_RenderSetVSync(renderer, wantVsync ? 1 : 0) == 0)
		vsync = wantVsync;
	if (Screen::fullScreen() != fullScreen)
	{
		fullScreen = Screen::fullScreen();
		// Back in a window it takes the size it had, even where no window manager restores it.
		if (fullScreen)
			SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
		SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
		if (!fullScreen && windowedWidth > 0)
			SDL_SetWindowSize(window, windowedWidth, windowedHeight);
		UpdateArea();
	}
	// The game asked for another size: in a window, the window follows.
	if (!fullScreen && (Screen::width() != reportedWidth || Screen::height() != reportedHeight))
	{
		int outputWidth = 1, windowWidth = 1, h = 0;
		SDL_GetRendererOutputSize(renderer, &outputWidth, &h);
		SDL_GetWindowSize(window, &windowWidth, &h);
		const float pixelsPerPoint = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
		SDL_SetWindowSize(window, static_cast<int>(Screen::width() / pixelsPerPoint),
			static_cast<int>(Screen::height() / pixelsPerPoint));
		UpdateArea();
	}
}

void WindowBackend::Impl::UpdateCursor()
{
	const std::string &path = Application::cursorImage();
	if (path == cursorPath)
		return;
	cursorPath = path;
	SDL_Cursor *made = nullptr;
	if (const std::filesystem::path file = Sprite::FindImageFile(path); !path.empty() && !file.empty())
	{
		std::string loadError;
		if (SDL_Surface *image = ImageLoader::Load(file, 1.0f, loadError))
		{
			const Vector2 hotspot = Application::cursorHotspot();
			made = SDL_CreateColorCursor(image, static_cast<int>(hotspot.x), static_cast<int>(hotspot.y));
			SDL_FreeSurface(image);
		}
		if (!made)
			Debug::LogWarning("Cursor \"" + path + "\" cannot be shown");
	}
	SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
	if (cursor)
		SDL_FreeCursor(cursor);
	cursor = made;
}

void WindowBackend::Impl::UpdateTextInput()
{
	// Text input (and a phone's keyboard) only while an input field has the focus.
	bool wanted = false;
	if (EventSystem *events = world ? world->FindService<EventSystem>() : nullptr)
		if (GameObject *selected = events->currentSelectedGameObject())
			if (const InputField *field = selected->GetComponent<InputField>())
				wanted = field->isFocused();
	if (wanted == typing)
		return;
	typing = wanted;
	if (typing)
		SDL_StartTextInput();
	else
		SDL_StopTextInput();
}

void WindowBackend::Impl::Draw()
{
	// Layers and audio sources follow the game even when it never calls RenderFrame.
	if (MixerAudioEngine *sound = dynamic_cast<MixerAudioEngine *>(&Audio::Engine()))
		sound->Pump();
	ApplyScreen();
	UpdateCursor();
	UpdateTextInput();
	if (minimized && shots.empty())
		return;
	if (behind > LATE && shots.empty() && lateSkips < MAX_LATE_SKIPS)
	{
		++lateSkips;
		++late;
		return;
	}
	lateSkips = 0;
	// Half a second without a change on screen or any input: the picture is looked at only every
	// fourth frame, since working it out is most of an idle frame's cost. Game time still steps
	// every frame; any event, or a change once seen, brings back every frame.
	constexpr int IDLE_AFTER_FRAMES = 30;
	constexpr int IDLE_LOOK_EVERY = 4;
	if (input.EventCount() != inputEvents)
	{
		inputEvents = input.EventCount();
		unchangedFrames = 0;
	}
	if (!redraw && shots.empty() && unchangedFrames >= IDLE_AFTER_FRAMES && ++idleFrame % IDLE_LOOK_EVERY != 0)
	{
		++skipped;
		return;
	}
	painter->Build(viewport.w, viewport.h);
	const std::uint64_t fingerprint = painter->Fingerprint();
	if (!redraw && shots.empty() && fingerprint == shownFingerprint)
	{
		++skipped;
		++unchangedFrames;
		return;
	}
	unchangedFrames = 0;
	SDL_RenderSetViewport(renderer, nullptr);
	SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
	SDL_RenderClear(renderer);
	SDL_RenderSetViewport(renderer, &viewport);
	painter->Submit();
	if (!shots.empty())
		SaveShots();
	SDL_RenderPresent(renderer);
	shownFingerprint = fingerprint;
	redraw = false;
	++presented;
}

void WindowBackend::Impl::SaveShots()
{
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 32, SDL_PIXELFORMAT_ARGB8888);
	// Reading is relative to the viewport set for drawing. In bands of rows: a renderer reads
	// through buffers of the size asked (several for OpenGL), and a whole frame's worth of them
	// would be the window's biggest use of memory.
	constexpr int BAND = 64;
	bool read = surface != nullptr;
	for (int y = 0; read && y < viewport.h; y += BAND)
	{
		const SDL_Rect band{0, y, viewport.w, std::min(BAND, viewport.h - y)};
		read = SDL_RenderReadPixels(renderer, &band, SDL_PIXELFORMAT_ARGB8888,
				   static_cast<std::uint8_t *>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
				   surface->pitch) == 0;
	}
	if (!read)
		Debug::LogError(std::string("Window: cannot read the frame: ") + SDL_GetError());
	else
		for (const std::string &file : shots)
		{
			std::error_code ignored;
			if (std::filesystem::path(file).has_parent_path())
				std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
			if (IMG_SavePNG(surface, file.c_str()) != 0)
				Debug::LogError("Window: cannot write " + file + ": " + IMG_GetError());
			else
				Debug::Log("Window: frame saved to " + file);
		}
	if (surface)
		SDL_FreeSurface(surface);
	shots.clear();
}

void WindowBackend::Impl::PushClick(bool down)
{
	SDL_Event event{};
	if (down)
	{
		event.type = SDL_MOUSEMOTION;
		event.motion.windowID = SDL_GetWindowID(window);
		event.motion.x = static_cast<Sint32>(clickX);
		event.motion.y = static_cast<Sint32>(clickY);
		SDL_PushEvent(&event);
		event = {};
	}
	event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
	event.button.windowID = SDL_GetWindowID(window);
	event.button.button = SDL_BUTTON_LEFT;
	event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
	event.button.clicks = 1;
	event.button.x = static_cast<Sint32>(clickX);
	event.button.y = static_cast<Sint32>(clickY);
	SDL_PushEvent(&event);
}

void WindowBackend::Impl::PushFinger(Uint32 type, float x, float y)
{
	int width = 1, height = 1;
	SDL_GetWindowSize(window, &width, &height);
	SDL_Event event{};
	event.type = type;
	event.tfinger.windowID = SDL_GetWindowID(window);
	event.tfinger.touchId = 1;
	event.tfinger.fingerId = 1;
	event.tfinger.x = x / static_cast<float>(std::max(1, width));
	event.tfinger.y = y / static_cast<float>(std::max(1, height));
	event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
	SDL_PushEvent(&event);
	fingerX = x;
	fingerY = y;
}

void WindowBackend::Impl::RunScript(double seconds)
{
	// A click's button comes up one frame after it went down, and a tapping finger lifts.
	if (releaseClick)
	{
		PushClick(false);
		releaseClick = false;
	}
	if (liftFinger)
	{
		PushFinger(SDL_FINGERUP, fingerX, fingerY);
		liftFinger = false;
		fingerDown = false;
	}
	if (dragSeconds >= 0)
	{
		const double t = dragSeconds > 0 ? std::min(1.0, (seconds - dragStart) / dragSeconds) : 1.0;
		PushFinger(SDL_FINGERMOTION, dragFromX + static_cast<float>(t) * (dragToX - dragFromX),
		           dragFromY + static_cast<float>(t) * (dragToY - dragFromY));
		if (t >= 1.0)
		{
			dragSeconds = -1;
			liftFinger = true;
		}
	}
	for (const WindowScript::Command &command : script.Due(seconds))
		switch (command.kind)
		{
		case WindowScript::Command::Kind::Click:
			clickX = command.x;
			clickY = command.y;
			PushClick(true);
			releaseClick = true;
			break;
		case WindowScript::Command::Kind::Tap:
			if (fingerDown)
				break; // one scripted finger at a time
			PushFinger(SDL_FINGERDOWN, command.x, command.y);
			fingerDown = true;
			liftFinger = true;
			break;
		case WindowScript::Command::Kind::Drag:
			if (fingerDown)
				break;
			PushFinger(SDL_FINGERDOWN, command.x, command.y);
			fingerDown = true;
			dragFromX = command.x;
			dragFromY = command.y;
			dragToX = command.toX;
			dragToY = command.toY;
			dragStart = seconds;
			dragSeconds = command.seconds;
			break;
		case WindowScript::Command::Kind::Key:
		{
			SDL_Event event{};
			event.type = SDL_KEYDOWN;
			event.key.windowID = SDL_GetWindowID(window);
			event.key.state = SDL_PRESSED;
			event.key.keysym.sym = SDL_GetKeyFromName(command.argument.c_str());
			event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
			SDL_PushEvent(&event);
			event.type = SDL_KEYUP;
			event.key.state = SDL_RELEASED;
			SDL_PushEvent(&event);
			break;
		}
		case WindowScript::Command::Kind::Text:
		{
			SDL_Event event{};
			event.type = SDL_TEXTINPUT;
			event.text.windowID = SDL_GetWindowID(window);
			SDL_strlcpy(event.text.text, command.argument.c_str(), sizeof event.text.text);
			SDL_PushEvent(&event);
			break;
		}
		case WindowScript::Command::Kind::Shot:
			shots.push_back(command.argument);
			break;
		case WindowScript::Command::Kind::Quit:
			closeRequested = true;
			break;
		}
}

WindowBackend::WindowBackend() : WindowBackend(Options()) {}

WindowBackend::WindowBackend(Options options) : impl(std::make_unique<Impl>())
{
	impl->options = std::move(options);
}

WindowBackend::~WindowBackend() = default;

bool WindowBackend::Open()
{
	if (impl->window)
		return true;
	if (impl->Open())
		return true;
	// Start again from nothing, keeping only what to say.
	Options options = std::move(impl->options);
	const std::string error = impl->error;
	impl = std::make_unique<Impl>();
	impl->options = std::move(options);
	impl->error = error;
	return false;
}

const std::string &WindowBackend::Error() const
{
	return impl->error;
}

bool WindowBackend::DisplayAvailable()
{
#if defined(__linux__) || defined(__FreeBSD__)
	return HasText("DISPLAY") || HasText("WAYLAND_DISPLAY") || HasText("SDL_VIDEODRIVER");
#else
	return true;
#endif
}

void WindowBackend::Attach(World &world)
{
	if (!impl->window && !Open())
		Debug::LogError("Window: " + Error());
	impl->world = &world;
	impl->start = Clock::now();
	if (!impl->window)
		return;
	InputSystem::Of(world).SetDevice(&impl->input);
	impl->previousMetric = &TextMeasure::Current();
	TextMeasure::SetCurrent(&impl->metrics);
	Screen::ReportSize(impl->viewport.w, impl->viewport.h);
	Screen::SetFullScreen(impl->fullScreen);
	// The sizes the settings offer are the display's own modes.
	std::vector<Resolution> modes;
	const int displayIndex = std::max(SDL_GetWindowDisplayIndex(impl->window), 0);
	for (int i = 0, count = SDL_GetNumDisplayModes(displayIndex); i < count; ++i)
	{
		SDL_DisplayMode mode;
		if (SDL_GetDisplayMode(displayIndex, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
			modes.push_back({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
	}
	Screen::ReportResolutions(std::move(modes));
	impl->reportedWidth = impl->viewport.w;
	impl->reportedHeight = impl->viewport.h;
	impl->drawSystem = world.AddSystem(Phase::Draw, [this] { impl->Draw(); });
	impl->redraw = true;
	// Sound is ready before the boot scene is built.
	if (impl->options.sound)
		Audio::SetEngine(std::make_unique<MixerAudioEngine>());
}

void WindowBackend::Detach(World &world)
{
	if (impl->window)
	{
		Debug::Log("Window: " + std::to_string(impl->presented) + " frames presented, " + std::to_string(impl->skipped) +
			" unchanged, " + std::to_string(impl->late) + " not drawn to keep up with real time");
		if (impl->options.sound)
			Audio::SetEngine(nullptr);
		world.RemoveSystem(impl->drawSystem);
		InputSystem::Of(world).SetDevice(nullptr);
		if (&TextMeasure::Current() == &impl->metrics)
			TextMeasure::SetCurrent(impl->previousMetric);
	}
	impl->world = nullptr;
}

void WindowBackend::Pace(const FrameTime &clock)
{
	if (impl->scripted)
		impl->RunScript(static_cast<double>(clock.timeUs) / 1e6);
	const Clock::time_point due = impl->start + std::chrono::microseconds(clock.timeUs);
	const Clock::time_point now = Clock::now();
	impl->behind = now > due ? now - due : Clock::duration{};
	if (now < due)
		std::this_thread::sleep_until(due);
	else if (now - due > MAX_LAG)
		impl->start += now - due;
}

bool WindowBackend::CloseRequested() const
{
	// Without a window there is nothing to run in.
	return impl->closeRequested || !impl->window;
}

std::uint64_t WindowBackend::PresentedFrames() const
{
	return impl->presented;
}

std::uint64_t WindowBackend::SkippedFrames() const
{
	return impl->skipped;
}

} // namespace Engine
