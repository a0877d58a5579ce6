// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/menu_view.hpp"

#include "paths/paths.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/video_system.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "ui/static_image.hpp"
#include "ui/static_text.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <string>
#include <tavlo_version.hpp>
#include <utility>
#include <vector>

namespace {

// Shows the menu pages: main, playing, editing, assists and about. build_page creates the page for
// the current kind and hands it to the scroller; most buttons pass an action to the view manager,
// while those leading to another page set pending_page. update builds a requested page at its
// start, before the controls run, so a button is never destroyed from inside its own callback.
// draw paints the page, shifted while it slides in, with the daily streak beside its button.
constexpr const char* program_name = "Tavlo";
// How far one notch of the wheel scrolls a page taller than the window.
constexpr int wheel_step = 48;
// Room left and right of a caption that widens its button.
constexpr int caption_margin = 8;
constexpr const char* attribution_text = "Copyright \u00a9 2026-2027 The Tavlo developers";
constexpr const char* licence_text = "License GPLv3+: GNU GPL version 3 or later";

} // namespace

namespace {

constexpr int title_point_size = theme::menu_title_point_size;
constexpr int button_point_size = theme::medium_point_size;
constexpr int small_point_size = theme::small_point_size;

} // namespace

MenuView::MenuView(ViewManager* manager, Kind kind) : View(manager), kind(kind) {
    const Paths& paths = *manager->paths();
    VideoSystem& video = *manager->video_system();
    // The logo and fonts have to exist before build_page, which measures with them and gives their
    // plain pointers to the controls.
    logo =
        video.load_image(*manager->renderer(), paths.images_dir() + paths.separator + "tavlo.png");
    title_font = load_view_font(*manager, FontFace::bold, title_point_size);
    button_font = load_view_font(*manager, FontFace::regular, button_point_size);
    small_font = load_view_font(*manager, FontFace::regular, small_point_size);
    build_page();
    sliding = true;
    // The page starts its own height above its place and slides down to 0.
    slide_offset = -page_menu->height;
}

// The page owns the button; the returned reference is good only until build_page replaces that
// page.
Button& MenuView::add_button(const char* caption, std::function<void()> callback) {
    auto button = std::make_shared<Button>(button_font.get(), caption);
    button->set_size(manager->ui_scale().scaled(button_width), button->height);
    button->callback = std::move(callback);
    page_menu->add(button);
    return *button;
}

void MenuView::widen_buttons_to_captions() {
    // A caption wider than the usual button would be cut off; the page's buttons then grow
    // together, so that the column stays even.
    const UiScale scale = manager->ui_scale();
    // Starts at the usual width, so buttons never get narrower than that. At scale 1 a caption of
    // 200 pixels asks for 200 + 2 * 8 = 216.
    int widest = scale.scaled(button_width);
    std::vector<Button*> buttons;
    for (const auto& control : page_menu->children()) {
        // The page also holds texts and the logo, which keep their own sizes.
        if (auto* button = dynamic_cast<Button*>(control.get())) {
            int caption_width = 0;
            button_font->text_size(button->caption(), &caption_width, nullptr);
            widest = std::max(widest, caption_width + 2 * scale.scaled(caption_margin));
            buttons.push_back(button);
        }
    }
    // A second pass, as the widest caption is known only once all have been measured.
    for (Button* button : buttons) {
        button->set_size(widest, button->height);
    }
}

// Each toggle shows its state in its caption, changed in place at once, so that the button
// keeps its focus and its place. A caption too wide for the column has the page built again.
void MenuView::add_assist_toggles() {
    const PlayAssists assists = manager->play_assists();
    // The pointer to member says which assist a button flips, so one lambda serves all the
    // toggles.
    const auto toggle = [this](const char* name, bool on, bool PlayAssists::*choice) {
        const auto caption = [name](bool state) {
            // TRANSLATORS: an assist toggle in the menu: {0} is the assist, as in "Check: On".
            return fill_in(state ? tr("{0}: On") : tr("{0}: Off"), {tr(name)});
        };
        // Made without a callback at first, because the callback needs the button's address.
        Button& button = add_button(caption(on).c_str(), {});
        // The button owns the callback, so it outlives every call.
        Button* toggled = &button;
        button.callback = [this, choice, caption, toggled] {
            // Read afresh on each press: the copy taken when the page was built would undo what
            // the other toggles have changed since.
            PlayAssists changed = manager->play_assists();
            changed.*choice = !(changed.*choice);
            manager->set_play_assists(changed);
            const Rect before = toggled->rect();
            toggled->set_caption(caption(changed.*choice));
            // Only a flag is set here. Building the page now would destroy the button whose
            // callback is still running.
            if (toggled->width > before.width) {
                rebuild_page = true;
            }
            // The button keeps at least its former width, so a shorter caption, such as "On" after
            // "Off", doesn't make it narrower than its neighbours.
            toggled->set_size(std::max(before.width, toggled->width), before.height);
        };
    };
    toggle(tr_noop("Conflicts"), assists.show_contradictions, &PlayAssists::show_contradictions);
    toggle(tr_noop("Auto-cross"), assists.auto_cross, &PlayAssists::auto_cross);
    toggle(tr_noop("Check"), assists.check, &PlayAssists::check);
    toggle(tr_noop("Colour symbols"), assists.color_symbols, &PlayAssists::color_symbols);
}

std::string MenuView::streak_text(int days) {
    // The plural form is chosen by an unsigned count; a negative number of days would otherwise
    // wrap round to a huge one.
    const unsigned long count = days < 0 ? 0 : static_cast<unsigned long>(days);
    return fill_in(tr_plural("Daily streak: {} day", "Daily streak: {} days", count),
                   {std::to_string(days)});
}

void MenuView::add_text(Font& font, const char* text) {
    page_menu->add(std::make_shared<StaticText>(&font, text));
}

// Replaces the whole page, so focus and control addresses from the old one are gone. Needs
// rescaled fonts and the view's current width and height.
void MenuView::build_page() {
    const UiScale scale = manager->ui_scale();
    // Points into the page about to be replaced; it stays null on every page but the main one,
    // which is how draw_streak knows when to draw.
    daily_button = nullptr;
    page_menu = std::make_shared<Menu>(scale);
    last_focused = nullptr;
    add_text(*title_font, program_name);
    page_menu->add(std::make_shared<StaticImage>(logo.get(), scale.factor));

    // The action is captured by value, since the callback is called long after this function has
    // returned.
    auto request = [this](ViewManager::Action action) {
        return [this, action] { manager->set_action(action, ""); };
    };
    switch (kind) {
    case MAIN:
        add_button(tr("Play"), request(ViewManager::PLAY));
        add_button(tr("New puzzle..."), request(ViewManager::NEW_PUZZLE));
        daily_button = &add_button(tr("Daily puzzle"), request(ViewManager::DAILY_PUZZLE));
        // Remembered so that enter can tell whether the page shows an outdated streak.
        shown_streak = manager->daily_streak();
        add_button(tr("Create"), request(ViewManager::CREATE));
        add_button(tr("About"), [this] { pending_page = ABOUT_PAGE; });
        add_button(tr("Settings"), request(ViewManager::SHOW_SETTINGS));
        add_button(tr("Quit"), request(ViewManager::QUIT));
        break;
    case PLAYING:
        add_button(tr("Return"), request(ViewManager::CLOSE_VIEW));
        add_button(tr("Save Game"), request(ViewManager::SAVE_GAME));
        add_button(tr("Start Over"), request(ViewManager::START_OVER));
        add_button(tr("Edit Puzzle"), request(ViewManager::EDIT_PUZZLE));
        add_button(tr("Assists..."), [this] { pending_page = ASSISTS_PAGE; });
        add_button(tr("Help"), request(ViewManager::SHOW_HELP));
        add_button(tr("Settings"), request(ViewManager::SHOW_SETTINGS));
        add_button(tr("Quit Puzzle"), request(ViewManager::QUIT_PUZZLE));
        break;
    case EDITING:
        add_button(tr("Return"), request(ViewManager::CLOSE_VIEW));
        add_button(tr("Save"), request(ViewManager::SAVE_PUZZLE));
        add_button(tr("Save As..."), request(ViewManager::SAVE_PUZZLE_AS));
        add_button(tr("Analyze..."), request(ViewManager::ANALYZE));
        add_button(tr("Import picture..."), request(ViewManager::CHOOSE_PICTURE));
        add_button(tr("Export picture..."), request(ViewManager::CHOOSE_PICTURE_EXPORT));
        add_button(tr("Quit Puzzle"), request(ViewManager::QUIT_PUZZLE));
        break;
    case ASSISTS:
        add_assist_toggles();
        add_button(tr("Back"), [this] { pending_page = PLAYING_PAGE; });
        break;
    case ABOUT:
        add_text(*small_font, (std::string("Tavlo v") + tavlo_version).c_str());
        add_text(*small_font, attribution_text);
        add_text(*small_font, licence_text);
        add_button(tr("Back"), [this] { pending_page = MAIN_PAGE; });
        break;
    default:
        break;
    }
    // After the last button is added and before the layout, which places the buttons by their
    // final widths.
    widen_buttons_to_captions();
    // The title and the logo.
    page_menu->set_header_count(2);
    page_menu->set_room(width, height);
    page_menu->layout();
    scroller.set_scale(scale);
    scroller.set_content(page_menu);
    scroller.set_size(width, height);
}

void MenuView::enter() {
    // Other pages show no streak, so they are kept as they are, and so is a main page whose number
    // still holds.
    if (kind == MAIN && manager->daily_streak() != shown_streak) {
        build_page();
    }
}

uint32_t MenuView::next_tick_ms() const {
    // A slide or a page waiting to be built needs the next frame even without input; otherwise the
    // scroller decides.
    if (sliding || pending_page != NO_PAGE || rebuild_page) {
        return tick_every_frame;
    }
    return scroller.next_tick_ms();
}

void MenuView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (sliding) {
        // slide_speed is in pixels per second and elapsed_ms in milliseconds, hence the 1000.
        // Stopping at 0 keeps a long frame from carrying the page past its place.
        slide_offset += static_cast<int>(elapsed_ms) * slide_speed / 1000;
        if (slide_offset >= 0) {
            slide_offset = 0;
            sliding = false;
        }
    }

    // The request comes from a button or Escape in an earlier update. It is cleared below, so that
    // the page is built once.
    if (pending_page == MAIN_PAGE) {
        kind = MAIN;
        build_page();
    } else if (pending_page == ABOUT_PAGE) {
        kind = ABOUT;
        build_page();
    } else if (pending_page == ASSISTS_PAGE) {
        kind = ASSISTS;
        build_page();
    } else if (pending_page == PLAYING_PAGE) {
        kind = PLAYING;
        build_page();
    }
    pending_page = NO_PAGE;
    // Set by an assist toggle whose new caption outgrew the column; the new page then widens all
    // its buttons together.
    if (rebuild_page) {
        rebuild_page = false;
        build_page();
    }

    if (input.key_pressed(KEY_ESCAPE)) {
        switch (kind) {
        case MAIN:
            // B or Start on a pad is easily pressed once too often: the pad leaves by "Quit".
            if (!input.key_pressed_by_pad(KEY_ESCAPE)) {
                manager->set_action(ViewManager::QUIT, "");
            }
            break;
        case PLAYING:
        case EDITING:
            manager->set_action(ViewManager::CLOSE_VIEW, "");
            break;
        case ABOUT:
            // The check for pending pages has already passed in this update, so the page changes
            // at the start of the next one.
            pending_page = MAIN_PAGE;
            break;
        case ASSISTS:
            pending_page = PLAYING_PAGE;
            break;
        default:
            break;
        }
    }

    if (input.key_pressed(KEY_F1)) {
        manager->set_action(ViewManager::SHOW_HELP, "");
    }

    // With no bar the whole page is in view, and the wheel is ignored instead of piling up pending
    // scroll.
    if (scroller.vertical_bar_shown()) {
        scroller.pending_scroll += input.wheel_y() * manager->ui_scale().scaled(wheel_step);
    }
    scroller.update(elapsed_ms, input);
    // Comes after the scroller's update, in which the focus may have moved to a control outside
    // the window.
    keep_focus_in_view(*page_menu, height, scroller.vertical_bar_shown(), last_focused);
}

void MenuView::draw(Renderer& renderer) {
    // Only the top view is updated: under a message box (an error at start-up, the offer of
    // a recovered puzzle) the slide would stop where it was, so the menu takes its place.
    if (sliding && !manager->views().empty() && manager->views().back().get() != this) {
        sliding = false;
        slide_offset = 0;
    }
    // Painted before the viewport is set, so the background covers the whole window while the page
    // is still partly outside it.
    renderer.set_draw_color(theme::background);
    renderer.fill_rect({0, 0, width, height});
    if (sliding) {
        // Shifts the page and the streak text together, without touching the positions of the
        // controls. It has to be cleared afterwards, or later drawing would be shifted too.
        renderer.set_viewport({0, slide_offset, width, height});
    }
    scroller.draw(renderer);
    draw_streak(renderer);
    if (sliding) {
        renderer.clear_viewport();
    }
}

// Beside the daily puzzle's button, so that the column of buttons keeps its height.
void MenuView::draw_streak(Renderer& renderer) {
    if (!daily_button || !small_font) {
        return;
    }
    const std::string text = streak_text(shown_streak);
    int text_width = 0;
    int text_height = 0;
    small_font->text_size(text, &text_width, &text_height);
    const int gap = manager->ui_scale().scaled(16);
    renderer.set_draw_color(theme::text);
    const int beside = daily_button->x + daily_button->width + gap;
    // A button at x 325, 150 wide, with a gap of 16 puts the text at 491. If it is 120 wide it
    // ends at 611, which fits a window of 640 but not one of 600.
    if (beside + text_width <= width) {
        renderer.draw_text({beside, daily_button->y + daily_button->height / 2 - text_height / 2},
                           *small_font, text);
        return;
    }
    // No room beside it (the buttons stand at the right of a small window): under the page.
    int lowest = 0;
    for (const auto& control : page_menu->children()) {
        lowest = std::max(lowest, control->y + control->height);
    }
    // The text goes at the window's bottom edge, provided the lowest control leaves room for it
    // and a gap. Failing that, the streak isn't drawn at all.
    if (lowest + gap + text_height <= height) {
        renderer.draw_text({width / 2 - text_width / 2, height - gap - text_height}, *small_font,
                           text);
    }
}

void MenuView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    // Lays out the existing page again instead of building a new one, so its controls and their
    // focus survive a change of window size.
    page_menu->set_room(new_width, new_height);
    page_menu->layout();
    scroller.set_size(new_width, new_height);
}

void MenuView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *title_font, title_point_size);
    rescale_view_font(*manager, *button_font, button_point_size);
    rescale_view_font(*manager, *small_font, small_point_size);
    // Calls the base class's resize, as laying out the old page would be wasted work. build_page
    // then reads the new width and height and measures captions with the fonts rescaled above.
    View::resize(new_width, new_height);
    build_page();
}
