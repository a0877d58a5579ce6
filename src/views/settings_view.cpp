// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings_view.hpp"

#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "save/settings.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "ui/static_text.hpp"
#include "ui/theme_colors.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The keys the game reads at start-up for the language and the theme.
constexpr const char* language_key = "language";
constexpr const char* theme_key = "theme";
constexpr int button_width = 150;
constexpr int wheel_step = 48;
constexpr int caption_margin = 8;
constexpr int title_point_size = theme::menu_title_point_size;
constexpr int button_point_size = theme::medium_point_size;
constexpr int small_point_size = theme::small_point_size;

// The settings file's names of the languages with a catalogue; "" follows the system.
struct LanguageChoice {
    // The value stored under language_key; captions and stepping both find the entry by comparing
    // with it.
    const char* code;
    // Each language is named as its speakers write it, so that they find it in any
    // language; Japanese, whose letters the Latin font lacks, is named in the language shown.
    const char* name;
    // True sends name through tr whenever the caption is built; false shows it exactly as written.
    bool translated_name;
};
constexpr std::array<LanguageChoice, 6> languages{{{"", tr_noop("System"), true},
                                                   {"en", "English", false},
                                                   {"de", "Deutsch", false},
                                                   {"fr", "Fran\u00e7ais", false},
                                                   {"es", "Espa\u00f1ol", false},
                                                   {"ja", tr_noop("Japanese"), true}}};

// Presses step through the themes in this order, and HIGH_CONTRAST wraps round to SYSTEM.
constexpr std::array<ThemeChoice, 4> themes{ThemeChoice::SYSTEM, ThemeChoice::LIGHT,
                                            ThemeChoice::DARK, ThemeChoice::HIGH_CONTRAST};
// Per cent, with 0 for automatic. The list is both the stepping order and the set of accepted
// values, so a number added here can be chosen and is also accepted when read back.
constexpr std::array<int, 4> scales{0, 100, 150, 200};

// SYSTEM leaves the switch for the final return, so a value outside the enumerators would get that
// caption too.
const char* theme_caption(ThemeChoice choice) {
    switch (choice) {
    case ThemeChoice::LIGHT:
        return tr_context("theme", "Light");
    case ThemeChoice::DARK:
        return tr_context("theme", "Dark");
    case ThemeChoice::HIGH_CONTRAST:
        return tr("High contrast");
    case ThemeChoice::SYSTEM:
        break;
    }
    return tr("Follow the system");
}

std::string on_off(bool on) {
    return on ? tr_context("setting", "On") : tr_context("setting", "Off");
}

// Steps to the following value and wraps at the end: in scales, 100 gives 150 and 200 gives 0. A
// value that is not in the list gives the first one, so stepping can always go on. The list must
// not be empty, because front() is read.
template <typename T, std::size_t N> T next_of(const std::array<T, N>& values, const T& now) {
    const auto found = std::find(values.begin(), values.end(), now);
    if (found == values.end() || found + 1 == values.end()) {
        return values.front();
    }
    return *(found + 1);
}

} // namespace

// The stored number counts only if scales contains it: 150 is returned as it is, while 125 becomes
// 0. The button can therefore always name the result and step on from it.
int chosen_display_scale_percent(const Settings& settings) {
    const int percent = settings.get_int(display_scale_setting_key, 0);
    return std::find(scales.begin(), scales.end(), percent) == scales.end() ? 0 : percent;
}

SettingsView::SettingsView(ViewManager* manager)
    : View(manager), language_on_entry(manager->settings().get_string(language_key)) {
    title_font = load_view_font(*manager, FontFace::bold, title_point_size);
    button_font = load_view_font(*manager, FontFace::regular, button_point_size);
    small_font = load_view_font(*manager, FontFace::regular, small_point_size);
    // Comes after the fonts are loaded, as the captions are measured with them, and after
    // language_on_entry is set, as the language caption compares with it.
    build_page();
}

// The width set here is only the minimum; widen_buttons_to_captions evens it out once every
// caption is known. The button keeps the height it gave itself for the font.
void SettingsView::add_button(const std::string& caption, std::function<void()> callback) {
    auto button = std::make_shared<Button>(caption_font(), caption);
    button->set_size(manager->ui_scale().scaled(button_width), button->height);
    button->callback = std::move(callback);
    page_menu->add(button);
}

void SettingsView::add_choice(const std::string& name, std::function<std::string()> value,
                              std::function<void()> step, bool applies_at_once) {
    // Taken before the button is added, so it is the index the button is about to get. The title
    // holds 0, which makes Language 1 and Theme 2.
    const int place = static_cast<int>(page_menu->children().size());
    // TRANSLATORS: a setting and its value on a button of the Settings page.
    add_button(fill_in(tr("{0}: {1}"), {name, value()}),
               [this, step = std::move(step), applies_at_once, place] {
                   step();
                   // Joined with the old value, so that a language step before the next rebuild
                   // does not drop a theme change still waiting to be applied.
                   apply_pending = apply_pending || applies_at_once;
                   // Only noted here: building at once would replace page_menu, and with it the
                   // button whose callback is still running.
                   rebuild_with_focus = place;
               });
}

// Gives all buttons the width of the widest caption plus a margin on both sides, but never less
// than button_width. At scale 1 a caption 200 wide makes every button 216, while one of 120 needs
// 136 and leaves them at 150. Two passes are needed because the widest is known only after all are
// measured.
void SettingsView::widen_buttons_to_captions() {
    const UiScale scale = manager->ui_scale();
    int widest = scale.scaled(button_width);
    std::vector<Button*> buttons;
    for (const auto& control : page_menu->children()) {
        if (auto* button = dynamic_cast<Button*>(control.get())) {
            int caption_width = 0;
            caption_font()->text_size(button->caption(), &caption_width, nullptr);
            widest = std::max(widest, caption_width + 2 * scale.scaled(caption_margin));
            buttons.push_back(button);
        }
    }
    for (Button* button : buttons) {
        button->set_size(widest, button->height);
    }
}

// Buttons are both made and measured with this font, so compact must be settled before a build
// starts and stay the same during it.
Font* SettingsView::caption_font() const {
    return compact ? small_font.get() : button_font.get();
}

// A window too low for the page in the usual font (taller glyphs, a large scale) gets the
// buttons in the small font before the page has to scroll.
void SettingsView::build_page() {
    // Each build tries the usual font first, so a window that has grown gets the larger buttons
    // back.
    compact = false;
    build_page_in_font();
    // A height of 0 means there is no room to compare with yet, so the usual font stays.
    if (page_menu->height > height && height > 0) {
        compact = true;
        build_page_in_font();
    }
}

void SettingsView::build_page_in_font() {
    const UiScale scale = manager->ui_scale();
    // The callbacks below outlive this call; what they refer to is the manager's Settings object,
    // not something local.
    Settings& settings = manager->settings();
    page_menu = std::make_shared<Menu>(scale);
    // It pointed at a control of the menu just replaced.
    last_focused = nullptr;
    page_menu->add(std::make_shared<StaticText>(title_font.get(), tr("Settings")));

    add_choice(
        tr("Language"),
        [this, &settings] {
            const std::string code = settings.get_string(language_key);
            // A code that is not in the table is shown as it stands.
            std::string name = code;
            for (const LanguageChoice& language : languages) {
                if (code == language.code) {
                    name = language.translated_name ? tr(language.name) : language.name;
                }
            }
            // Stepping all the way round to the language the page opened with removes the note
            // about the next start.
            if (code == language_on_entry) {
                return name;
            }
            // TRANSLATORS: a language chosen on the Settings page, used after a restart.
            return fill_in(tr("{} (from the next start)"), {name});
        },
        [&settings] {
            const std::string code = settings.get_string(language_key);
            // Stays 0 for a code not in the table, so the next press selects the first entry.
            // Otherwise "en" at 1 leads to 2, "de", and "ja" at 5 wraps to 0.
            std::size_t next = 0;
            for (std::size_t i = 0; i < languages.size(); ++i) {
                if (code == languages[i].code) {
                    next = (i + 1) % languages.size();
                }
            }
            settings.set_string(language_key, languages[next].code);
        },
        false);
    add_choice(
        tr("Theme"),
        [&settings] {
            return std::string(theme_caption(theme_choice_from_name(settings.get_string(theme_key))
                                                 .value_or(ThemeChoice::SYSTEM)));
        },
        [&settings] {
            // An unrecognised name counts as SYSTEM, just as in the caption, so the press leads to
            // LIGHT.
            const ThemeChoice now = theme_choice_from_name(settings.get_string(theme_key))
                                        .value_or(ThemeChoice::SYSTEM);
            settings.set_string(theme_key, theme_choice_name(next_of(themes, now)));
        },
        true);
    add_choice(
        tr("Display scale"),
        [&settings] {
            const int percent = chosen_display_scale_percent(settings);
            return percent == 0 ? std::string(tr("Automatic"))
                                : fill_in(tr("{} %"), {std::to_string(percent)});
        },
        [&settings] {
            settings.set_int(display_scale_setting_key,
                             next_of(scales, chosen_display_scale_percent(settings)));
        },
        true);

    // The pointer to member lets one helper serve all the assist switches. The inner lambdas copy
    // it, since they are called after this function has returned.
    const auto assist = [this](const char* name, bool PlayAssists::*choice) {
        add_choice(
            name, [this, choice] { return on_off(manager->play_assists().*choice); },
            [this, choice] {
                // Changes a copy and hands the whole set back through set_play_assists, so
                // apply_settings is not asked for.
                PlayAssists changed = manager->play_assists();
                changed.*choice = !(changed.*choice);
                manager->set_play_assists(changed);
            },
            false);
    };
    assist(tr("Colour symbols"), &PlayAssists::color_symbols);
    assist(tr("Conflicts"), &PlayAssists::show_contradictions);
    assist(tr("Auto-cross"), &PlayAssists::auto_cross);
    assist(tr("Check"), &PlayAssists::check);
    add_choice(
        tr("Gamepad"), [&settings] { return on_off(settings.get_bool(gamepad_setting_key, true)); },
        [&settings] {
            settings.set_bool(gamepad_setting_key, !settings.get_bool(gamepad_setting_key, true));
        },
        true);
    add_button(tr("Back"), [this] { manager->set_action(ViewManager::CLOSE_VIEW, ""); });
    // Must follow the last button and come before the layout, which places the buttons at their
    // final width.
    widen_buttons_to_captions();
    page_menu->set_header_count(1);
    page_menu->set_room(width, height);
    page_menu->layout();
    scroller.set_scale(scale);
    scroller.set_content(page_menu);
    scroller.set_size(width, height);
}

uint32_t SettingsView::next_tick_ms() const {
    // A rebuild is waiting for update, even if the scroller has nothing due.
    if (rebuild_with_focus >= 0) {
        return tick_every_frame;
    }
    return scroller.next_tick_ms();
}

void SettingsView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::CLOSE_VIEW, "");
    }
    if (scroller.vertical_bar_shown()) {
        // Added before the scroller's update so that it can take the movement in this frame. At
        // scale 1, a wheel_y of 2 adds 96.
        scroller.pending_scroll += input.wheel_y() * manager->ui_scale().scaled(wheel_step);
    }
    scroller.update(elapsed_ms, input);

    if (rebuild_with_focus >= 0) {
        const auto focus_place = static_cast<std::size_t>(rebuild_with_focus);
        // Place and flag are cleared before the work they ask for, so one press leads to one
        // rebuild.
        rebuild_with_focus = -1;
        if (apply_pending) {
            apply_pending = false;
            // Rescales every view, this one included, in the theme and at the scale chosen.
            manager->apply_settings();
        }
        // Needed even after apply_settings: rescale builds the page anew but does not put the
        // focus back on the pressed button.
        keep_focus_after_build(focus_place);
    }
    keep_focus_in_view(*page_menu, height, scroller.vertical_bar_shown(), last_focused);
}

void SettingsView::draw(Renderer& renderer) {
    renderer.set_draw_color(theme::background);
    renderer.fill_rect({0, 0, width, height});
    scroller.draw(renderer);
}

void SettingsView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    // The focused place is read from the old menu, as the argument is evaluated before the page is
    // built again.
    keep_focus_after_build(focused_place());
}

std::size_t SettingsView::focused_place() const {
    const auto& controls = page_menu->children();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->has_focus()) {
            return i;
        }
    }
    // One past the last index stands for no focus; keep_focus_after_build then leaves the new
    // page's focus alone.
    return controls.size();
}

// An index can carry the focus over because every build adds the same controls in the same order,
// whereas the old control itself is gone.
void SettingsView::keep_focus_after_build(std::size_t focus_place) {
    build_page();
    const auto& controls = page_menu->children();
    if (focus_place < controls.size()) {
        // Clears whatever focus the new menu has, so that only the wanted control ends up with it.
        for (const auto& control : controls) {
            control->unfocus();
        }
        controls[focus_place]->focus();
    }
}

// The fonts are rescaled first, as build_page measures captions with them. The base class's resize
// is called instead of this class's own, which would build the page a second time.
void SettingsView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *title_font, title_point_size);
    rescale_view_font(*manager, *button_font, button_point_size);
    rescale_view_font(*manager, *small_font, small_point_size);
    View::resize(new_width, new_height);
    build_page();
}
