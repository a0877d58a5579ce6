// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_event_handler.hpp"

#include "platform/sdl/sdl_headless.hpp"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace {

// Translates SDL's event queue into calls on an InputHandler and a summary of window events. The
// caller may sleep in wait_for_event, which leaves the event that woke it in the queue, and then
// calls pump, which drains the queue. Keys, buttons and pointer positions are converted and passed
// straight on, while fingers go through the pinch tracker and controllers through the pad object,
// whose key events are then delivered. The table size follows from the right GUI key, the highest
// scancode mapped here.
constexpr int scancode_table_size = SDL_SCANCODE_RGUI + 1;

// Entries not set below stay KEY_UNKNOWN, because value initialisation gives 0. The loops rely on
// letters, digits 1 to 9 and F1 to F12 being consecutive in both enums, so reordering those runs
// in Key breaks the mapping.
constexpr std::array<Key, scancode_table_size> make_scancode_table() {
    std::array<Key, scancode_table_size> table{};
    for (int i = 0; i < 26; ++i) {
        table[SDL_SCANCODE_A + i] = static_cast<Key>(KEY_A + i);
    }
    for (int i = 0; i < 9; ++i) {
        table[SDL_SCANCODE_1 + i] = static_cast<Key>(KEY_1 + i);
    }
    // Zero is set apart from the loop because SDL places it after 9, while Key places it before 1.
    table[SDL_SCANCODE_0] = KEY_0;
    table[SDL_SCANCODE_RETURN] = KEY_RETURN;
    table[SDL_SCANCODE_ESCAPE] = KEY_ESCAPE;
    table[SDL_SCANCODE_BACKSPACE] = KEY_BACKSPACE;
    table[SDL_SCANCODE_TAB] = KEY_TAB;
    table[SDL_SCANCODE_SPACE] = KEY_SPACE;
    table[SDL_SCANCODE_MINUS] = KEY_MINUS;
    table[SDL_SCANCODE_EQUALS] = KEY_EQUALS;
    table[SDL_SCANCODE_LEFTBRACKET] = KEY_LEFT_BRACKET;
    table[SDL_SCANCODE_RIGHTBRACKET] = KEY_RIGHT_BRACKET;
    table[SDL_SCANCODE_BACKSLASH] = KEY_BACKSLASH;
    table[SDL_SCANCODE_SEMICOLON] = KEY_SEMICOLON;
    table[SDL_SCANCODE_APOSTROPHE] = KEY_APOSTROPHE;
    table[SDL_SCANCODE_GRAVE] = KEY_GRAVE;
    table[SDL_SCANCODE_COMMA] = KEY_COMMA;
    table[SDL_SCANCODE_PERIOD] = KEY_PERIOD;
    table[SDL_SCANCODE_SLASH] = KEY_SLASH;
    table[SDL_SCANCODE_CAPSLOCK] = KEY_CAPS_LOCK;
    for (int i = 0; i < 12; ++i) {
        table[SDL_SCANCODE_F1 + i] = static_cast<Key>(KEY_F1 + i);
    }
    table[SDL_SCANCODE_PRINTSCREEN] = KEY_PRINT_SCREEN;
    table[SDL_SCANCODE_SCROLLLOCK] = KEY_SCROLL_LOCK;
    table[SDL_SCANCODE_PAUSE] = KEY_PAUSE;
    table[SDL_SCANCODE_INSERT] = KEY_INSERT;
    table[SDL_SCANCODE_HOME] = KEY_HOME;
    table[SDL_SCANCODE_PAGEUP] = KEY_PAGE_UP;
    table[SDL_SCANCODE_DELETE] = KEY_DELETE;
    table[SDL_SCANCODE_END] = KEY_END;
    table[SDL_SCANCODE_PAGEDOWN] = KEY_PAGE_DOWN;
    table[SDL_SCANCODE_RIGHT] = KEY_RIGHT;
    table[SDL_SCANCODE_LEFT] = KEY_LEFT;
    table[SDL_SCANCODE_DOWN] = KEY_DOWN;
    table[SDL_SCANCODE_UP] = KEY_UP;
    table[SDL_SCANCODE_NUMLOCKCLEAR] = KEY_NUM_LOCK;
    table[SDL_SCANCODE_KP_DIVIDE] = KEY_KP_DIVIDE;
    table[SDL_SCANCODE_KP_MULTIPLY] = KEY_KP_MULTIPLY;
    table[SDL_SCANCODE_KP_MINUS] = KEY_KP_MINUS;
    table[SDL_SCANCODE_KP_PLUS] = KEY_KP_PLUS;
    table[SDL_SCANCODE_KP_ENTER] = KEY_KP_ENTER;
    table[SDL_SCANCODE_KP_1] = KEY_KP_1;
    table[SDL_SCANCODE_KP_2] = KEY_KP_2;
    table[SDL_SCANCODE_KP_3] = KEY_KP_3;
    table[SDL_SCANCODE_KP_4] = KEY_KP_4;
    table[SDL_SCANCODE_KP_5] = KEY_KP_5;
    table[SDL_SCANCODE_KP_6] = KEY_KP_6;
    table[SDL_SCANCODE_KP_7] = KEY_KP_7;
    table[SDL_SCANCODE_KP_8] = KEY_KP_8;
    table[SDL_SCANCODE_KP_9] = KEY_KP_9;
    table[SDL_SCANCODE_KP_0] = KEY_KP_0;
    table[SDL_SCANCODE_KP_PERIOD] = KEY_KP_PERIOD;
    table[SDL_SCANCODE_MENU] = KEY_MENU;
    table[SDL_SCANCODE_LCTRL] = KEY_LEFT_CTRL;
    table[SDL_SCANCODE_LSHIFT] = KEY_LEFT_SHIFT;
    table[SDL_SCANCODE_LALT] = KEY_LEFT_ALT;
    table[SDL_SCANCODE_LGUI] = KEY_LEFT_SUPER;
    table[SDL_SCANCODE_RCTRL] = KEY_RIGHT_CTRL;
    table[SDL_SCANCODE_RSHIFT] = KEY_RIGHT_SHIFT;
    table[SDL_SCANCODE_RALT] = KEY_RIGHT_ALT;
    table[SDL_SCANCODE_RGUI] = KEY_RIGHT_SUPER;
    return table;
}

constexpr std::array<Key, scancode_table_size> scancode_table = make_scancode_table();

// Desktop video drivers let SDL sleep in the system until an event arrives; the headless
// ones can only be polled, and SDL polls them every millisecond.
bool video_driver_sleeps() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a current video driver the wait is left to SDL.
    return !driver || !is_headless_driver(driver);
}

// A coarser poll for the headless drivers, whose events come from programs, not hands.
// Returns whether an event is pending.
bool poll_for_event(uint32_t timeout_ms) {
    constexpr uint32_t poll_interval_ms = 10;
    const uint64_t start = SDL_GetTicks64();
    for (;;) {
        // Pumping moves new events into SDL's queue, and peeking leaves them there, so pump still
        // receives the event that ended the wait.
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            return true;
        }
        const uint64_t waited = SDL_GetTicks64() - start;
        if (waited >= timeout_ms) {
            return false;
        }
        // The last sleep is cut to the time left: a timeout of 25 ms sleeps about 10, 10 and 5 ms.
        SDL_Delay(static_cast<uint32_t>(std::min<uint64_t>(poll_interval_ms, timeout_ms - waited)));
    }
}

// Sleeps until an event is pending or the time is up; returns whether an event is pending.
bool wait_briefly_for_event(uint32_t timeout_ms) {
    if (!video_driver_sleeps()) {
        return poll_for_event(timeout_ms);
    }
    // Without an event to fill, SDL leaves the one that ends the wait in the queue.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout_ms)) == 1;
}

// Pixels of the drawing surface per window unit of the event's window: more than 1 on a
// high-density display, where the renderer draws finer than the desktop counts. Events made
// up by a program name no window and are taken as they are.
double pointer_scale(uint32_t window_id) {
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer) {
        return 1.0;
    }
    int window_width = 0;
    int pixel_width = 0;
    int pixel_height = 0;
    SDL_GetWindowSize(window, &window_width, nullptr);
    // The width check guards the division below, and a result other than 0 from
    // SDL_GetRendererOutputSize means that it failed; either way coordinates stay unscaled.
    if (window_width <= 0 || SDL_GetRendererOutputSize(renderer, &pixel_width, &pixel_height)) {
        return 1.0;
    }
    // A window 1280 units wide with an output of 2560 pixels gives 2.0. The ratio of the widths
    // serves for both axes.
    return static_cast<double>(pixel_width) / window_width;
}

// Drops the fraction towards zero: 101 at a scale of 1.5 is 151.5 and becomes 151.
int scaled(int coordinate, double scale) {
    return static_cast<int>(coordinate * scale);
}

} // namespace

SDLEventHandler::SDLEventHandler() {
    // A failed start is remembered rather than thrown, so keyboard and mouse work without
    // controller support. The flag also makes the destructor quit the subsystem only if it was
    // started here.
    controllers_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SDLEventHandler::~SDLEventHandler() {
    // Controllers are closed while their subsystem is still running, hence before the quit below.
    for (const auto& [id, controller] : controllers) {
        SDL_GameControllerClose(controller);
    }
    if (controllers_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Buttons without a counterpart in Key give KEY_UNKNOWN, which pump still hands to the pad object.
Key SDLEventHandler::key_for_controller_button(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KEY_PAD_A;
    case SDL_CONTROLLER_BUTTON_B:
        return KEY_PAD_B;
    case SDL_CONTROLLER_BUTTON_X:
        return KEY_PAD_X;
    case SDL_CONTROLLER_BUTTON_Y:
        return KEY_PAD_Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return KEY_PAD_BACK;
    case SDL_CONTROLLER_BUTTON_START:
        return KEY_PAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KEY_PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KEY_PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KEY_PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KEY_PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KEY_PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KEY_PAD_RIGHT;
    default:
        return KEY_UNKNOWN;
    }
}

Key SDLEventHandler::key_for_scancode(int scancode) {
    // SDL has scancodes beyond the end of the table, so the range must be checked before indexing.
    if (scancode < 0 || scancode >= scancode_table_size) {
        return KEY_UNKNOWN;
    }
    return scancode_table[scancode];
}

// The numbers cannot simply be cast: SDL counts the middle button as 2 and the right one as 3,
// while MouseButton has them the other way round.
MouseButton SDLEventHandler::button_for_sdl_button(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MOUSE_LEFT;
    case SDL_BUTTON_MIDDLE:
        return MOUSE_MIDDLE;
    case SDL_BUTTON_RIGHT:
        return MOUSE_RIGHT;
    case SDL_BUTTON_X1:
        return MOUSE_X1;
    case SDL_BUTTON_X2:
        return MOUSE_X2;
    default:
        return MOUSE_NONE;
    }
}

// The 32-bit millisecond count wraps after about 49 days, so compare times by their difference.
uint32_t SDLEventHandler::ticks() {
    return SDL_GetTicks();
}

// Returns at the first of three things: an event is pending, stop_waiting says so, or the time is
// up. It does not say which, and takes nothing from the queue. A timeout of 0 returns at once
// without looking for events.
void SDLEventHandler::wait_for_event(uint32_t timeout_ms,
                                     const std::function<bool()>& stop_waiting) {
    // A held pad direction repeats without events: the wait ends when the repeat is due.
    if (const auto repeat = pad.next_repeat_ms()) {
        // The signed difference stays right when the tick count wraps: a repeat due at 5 with the
        // clock 16 ms before the wrap gives 21. A repeat already 40 ms overdue gives -40, which
        // becomes a wait of 0.
        const auto until = static_cast<int32_t>(*repeat - SDL_GetTicks());
        timeout_ms = std::min(timeout_ms, static_cast<uint32_t>(std::max(until, 0)));
    }
    // Nothing that a signal handler may do can end a wait for events, so a long wait is
    // made of short ones with a look at stop_waiting between them.
    constexpr uint32_t longest_wait_ms = 250;
    const uint64_t start = SDL_GetTicks64();
    for (;;) {
        const uint64_t waited = SDL_GetTicks64() - start;
        if (waited >= timeout_ms) {
            return;
        }
        // A timeout of 600 ms is waited in slices of up to 250, 250 and 100 ms.
        const auto slice =
            static_cast<uint32_t>(std::min<uint64_t>(longest_wait_ms, timeout_ms - waited));
        // stop_waiting is asked only after a slice has passed without an event, so its answer can
        // be noticed up to a slice late. An empty function is allowed and is not called.
        if (wait_briefly_for_event(slice) || (stop_waiting && stop_waiting())) {
            return;
        }
    }
}

// Only the move case reads and updates last_display_index; the other two cases report a possible
// change without comparing anything.
bool SDLEventHandler::display_may_have_changed(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    // SDL sends this for size changes made by the program too, unlike SDL_WINDOWEVENT_RESIZED.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return true;
    case SDL_WINDOWEVENT_MOVED: {
        // Older desktops tell a move to another display only as a move.
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
        if (display < 0) {
            return false;
        }
        // A negative stored index means that no display is known yet, so the first move only
        // records one and reports no change.
        const bool changed = last_display_index >= 0 && display != last_display_index;
        last_display_index = display;
        return changed;
    }
    default:
        return false;
    }
}

// Two fingers pinch to zoom: on a touch screen around their midpoint in the window, on a
// touchpad around the pointer, as the touchpad's surface is not the window's.
void SDLEventHandler::follow_finger(const SDL_TouchFingerEvent& event, InputHandler& input) {
    switch (event.type) {
    case SDL_FINGERDOWN:
        pinches.finger_down(event.touchId, event.fingerId, event.x, event.y);
        return;
    case SDL_FINGERUP:
        pinches.finger_up(event.touchId, event.fingerId);
        return;
    default:
        break;
    }
    // What remains is a finger motion, since pump passes on only the three finger event types. The
    // tracker must see each motion, even one that makes no pinch, to keep its positions current.
    const auto pinch = pinches.finger_moved(event.touchId, event.fingerId, event.x, event.y);
    if (!pinch) {
        return;
    }
    // Stays empty for a touchpad, and also when the event's window cannot be found; add_pinch then
    // works around the pointer.
    std::optional<Point> centre;
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    if (window && SDL_GetTouchDeviceType(event.touchId) == SDL_TOUCH_DEVICE_DIRECT) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        const double scale = pointer_scale(event.windowID);
        // The midpoint goes from a fraction of the window to window units and then to pixels: 0.25
        // of a width of 800 is 200, and at a scale of 2 it becomes 400. This puts it in the same
        // coordinates as the mouse positions sent by pump.
        centre = Point{scaled(static_cast<int>(pinch->centre_x * width), scale),
                       scaled(static_cast<int>(pinch->centre_y * height), scale)};
    }
    input.add_pinch(pinch->factor, centre);
}

// Hands over the key events in the order the pad object made them, so a release listed before a
// press also reaches the input handler first.
void SDLEventHandler::deliver(const std::vector<PadKeyEvent>& pad_events, InputHandler& input) {
    for (const PadKeyEvent& event : pad_events) {
        input.set_pad_key(event.key, event.down);
    }
}

// Keeps one open handle for each connected controller, keyed by instance id, and tells the input
// handler the new count after each change. The map owns the handles: they are closed here on
// removal or in the destructor.
void SDLEventHandler::follow_controller_device(const SDL_ControllerDeviceEvent& event,
                                               InputHandler& input) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // The event names a device index; the pad is known by its instance id from then on.
        SDL_GameController* controller = SDL_GameControllerOpen(event.which);
        if (!controller) {
            return;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // If the id is already in the map, emplace keeps the first handle, and only the extra
        // opening is given back.
        if (!controllers.emplace(id, controller).second) {
            SDL_GameControllerClose(controller); // already open: SDL counts each opening
        }
        input.set_pad_count(static_cast<int>(controllers.size()));
        return;
    }
    // On removal, the same field holds the instance id, not a device index, so it can be looked up
    // directly. An unknown id is a controller that was not opened here.
    const auto found = controllers.find(event.which);
    if (found == controllers.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    controllers.erase(found);
    input.set_pad_count(static_cast<int>(controllers.size()));
    // A controller that is gone can send no more button releases, so keys it held would stay down.
    // One pad object serves all controllers, and release_all is not told which of them left.
    deliver(pad.release_all(), input);
}

// Handles events in queue order until the queue is empty, so the input handler sees presses, moves
// and releases as they came. Input goes to the handler during the loop; what concerns the window
// or the program is collected and returned.
PlatformEvents SDLEventHandler::pump(InputHandler& input) {
    PlatformEvents happened;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            happened.quit_requested = true;
            break;
        case SDL_WINDOWEVENT:
            // Several resizes in one pass overwrite each other, so the caller lays out once for
            // the final size. These are window units, not pixels of the drawing surface.
            if (event.window.event == SDL_WINDOWEVENT_RESIZED) {
                happened.resized = WindowSize{event.window.data1, event.window.data2};
            }
            if (display_may_have_changed(event.window)) {
                happened.display_changed = true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.keyboard_focus_changed();
            }
            break;
        case SDL_DISPLAYEVENT:
            happened.display_changed = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Scancodes name the physical place of a key whatever the keyboard layout; typed
            // characters arrive separately as text input. SDL also sends key-down events for
            // auto-repeat, and these are passed on as further downs.
            input.set_key(key_for_scancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input.add_text(event.text.text);
            break;
        case SDL_MOUSEMOTION: {
            // A touch screen moves the pointer with its first finger; while two pinch, the
            // pointer stays, so that the pinch does not drag a stroke across the grid.
            if (event.motion.which == SDL_TOUCH_MOUSEID && pinches.pinching()) {
                break;
            }
            // The scale is asked for at each motion, so a change of window size or display takes
            // effect without a stored value to refresh.
            const double scale = pointer_scale(event.motion.windowID);
            input.set_mouse_position(scaled(event.motion.x, scale), scaled(event.motion.y, scale));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            input.set_mouse_button(button_for_sdl_button(event.button.button),
                                   event.type == SDL_MOUSEBUTTONDOWN, event.button.clicks);
            break;
        case SDL_MOUSEWHEEL: {
            int dx = event.wheel.x;
            int dy = event.wheel.y;
            // With flipped scrolling SDL reports the opposite signs; negating both axes gives the
            // handler one direction convention.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // The vertical amount comes first in add_wheel, the reverse of the x, y order used for
            // positions.
            input.add_wheel(dy, dx);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            follow_finger(event.tfinger, input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            follow_controller_device(event.cdevice, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The pad object gets the time from SDL_GetTicks, the same clock that wait_for_event
            // compares its next repeat with; another clock here would upset the repeat times.
            deliver(pad.button(key_for_controller_button(event.cbutton.button),
                               event.type == SDL_CONTROLLERBUTTONDOWN, SDL_GetTicks()),
                    input);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Stays empty for axes without a PadAxis listed here, such as those of the right
            // stick, and their motion is then ignored.
            std::optional<PadAxis> axis;
            switch (event.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                axis = PadAxis::LEFT_X;
                break;
            case SDL_CONTROLLER_AXIS_LEFTY:
                axis = PadAxis::LEFT_Y;
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                axis = PadAxis::LEFT_TRIGGER;
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                axis = PadAxis::RIGHT_TRIGGER;
                break;
            default:
                break;
            }
            if (axis) {
                deliver(pad.axis(*axis, event.caxis.value, SDL_GetTicks()), input);
            }
            break;
        }
        case SDL_DROPFILE:
            // SDL hands over the name and leaves freeing it to us.
            if (event.drop.file) {
                // The list makes its own string from the name, so this must come before the name
                // is freed.
                happened.dropped_files.emplace_back(event.drop.file);
                SDL_free(event.drop.file);
            }
            break;
        default:
            break;
        }
    }
    // Runs once per pass, even when no event came, since a held direction repeats by time alone.
    // It follows the loop so that a direction let go in this pass is known to the pad object
    // before repeats are worked out.
    deliver(pad.advance(SDL_GetTicks()), input);
    return happened;
}
