#include "views/file_view.hpp"

#include "paths/paths.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "platform/video_system.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/image_button.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/text_box.hpp"
#include "ui/tooltip.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int margin = 32;
constexpr int button_gap = 16;
constexpr int separator_gap = 8;
const std::string separator = ">";
const std::string ellipsis = "...";

enum NavigationButton { MENU, DEFAULT, SAVED, UP, BACK, FORWARD };

const std::array<const char*, 6> tooltips = {
    "Open menu", "Go to default puzzles", "Go to saved puzzles", "Go up", "Go back", "Go forward",
};

int measured_width(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
}

std::string absolute_path(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace

std::vector<std::string> path_components(const std::string& path) {
    std::vector<std::string> components;
    for (const fs::path& component : fs::path(path)) {
        components.push_back(component.string());
    }
    return components;
}

int path_bar_width(Font& font, const std::vector<std::string>& components, int hide_start,
                   int hide_end) {
    int total = 0;
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
        int width = 0;
        if (i == hide_start && hide_start < hide_end) {
            width = measured_width(font, ellipsis);
        } else if (i < hide_start || i >= hide_end) {
            width = measured_width(font, components[i]);
        }
        if (width > 0) {
            total += width + separator_gap;
            if (i != 0) {
                total += measured_width(font, separator) + separator_gap;
            }
        }
    }
    return total;
}

std::pair<int, int> choose_hidden_range(Font& font, const std::vector<std::string>& components,
                                        int available) {
    const int n = static_cast<int>(components.size());
    int hide_start = n / 2;
    int hide_end = n / 2;
    if (available == 0) {
        return {0, n};
    }
    while (path_bar_width(font, components, hide_start, hide_end) > available &&
           hide_end - hide_start < n) {
        const int s = hide_start;
        const int e = hide_end;
        if ((e + 1 < n || s <= 0) && ((s <= 1 && e < n) || s % 2 == 1 || s <= 0)) {
            hide_end = e + 1;
        } else {
            hide_start = s - 1;
        }
    }
    return {hide_start, hide_end};
}

FileView::FileView(ViewManager* manager, int mode) : View(manager), view_mode(mode) {
    VideoSystem& video = *manager->video_system();
    const Paths& paths = *manager->paths();
    bar_font = load_view_font(*manager, FontFace::regular, theme::small_point_size);
    list_font = load_view_font(*manager, FontFace::regular, theme::list_point_size);
    large_font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    nav_icons =
        video.load_image(*manager->renderer(), paths.images_dir() + paths.separator + "nav.png");
    file_icons =
        video.load_image(*manager->renderer(), paths.images_dir() + paths.separator + "file.png");

    for (int i = 0; i < 6; ++i) {
        navigation_buttons[i] = std::make_shared<ImageButton>(nav_icons.get(), i);
        controls[i] = navigation_buttons[i];
    }
    navigation_buttons[MENU]->callback = [this] {
        this->manager->set_action(ViewManager::SHOW_MENU, "");
    };
    navigation_buttons[DEFAULT]->callback = [this] { go_to_default_directory(); };
    navigation_buttons[SAVED]->callback = [this] { go_to_saved_directory(); };
    navigation_buttons[UP]->callback = [this] { go_up(); };
    navigation_buttons[BACK]->callback = [this] { go_back(); };
    navigation_buttons[FORWARD]->callback = [this] { go_forward(); };

    action_button = std::make_shared<Button>(large_font.get(), mode == SAVE ? "Save" : "Load");
    action_button->callback = [this] { open_or_save(""); };
    name_box = std::make_shared<TextBox>(large_font.get());
    controls[6] = name_box;
    controls[7] = action_button;

    file_list = std::make_shared<FileSelectionPanel>(&manager->save_manager(), bar_font.get(),
                                                     list_font.get(), file_icons.get(), "");
    file_list->set_on_directory_changed([this](const std::string& path) {
        pending_directory = path;
        directory_pending = true;
    });
    file_list->set_on_activate([this](const std::string& path) { open_or_save(path); });
    file_list->set_on_select([this](const std::string&) {
        name_box->set_text(file_list->selected_name());
        unfocus_all();
    });
    list_area = std::make_shared<ScrollingPanel>();
    list_area->set_content(file_list);

    if (mode == SAVE) {
        name_box->focus();
    }

    // A remembered folder may have gone since it was last shown.
    const std::string remembered =
        mode == SAVE ? manager->last_save_directory() : manager->last_open_directory();
    std::error_code error;
    if (!remembered.empty() && fs::is_directory(remembered, error)) {
        navigate_to(remembered);
    } else if (mode == SAVE) {
        go_to_saved_directory();
    } else {
        go_to_default_directory();
    }
}

FileView::~FileView() = default;

std::string FileView::current_directory() const {
    return current ? history[*current] : "";
}

void FileView::navigate_to(const std::string& path) {
    if (!current) {
        history.push_back(path);
        current = history.size() - 1;
    } else if (path != history[*current]) {
        history.erase(history.begin() + static_cast<std::ptrdiff_t>(*current) + 1, history.end());
        history.push_back(path);
        current = history.size() - 1;
    }
    show_current();
}

void FileView::go_back() {
    if (current && *current > 0) {
        *current -= 1;
        show_current();
    }
}

void FileView::go_forward() {
    if (current && *current + 1 < history.size()) {
        *current += 1;
        show_current();
    }
}

void FileView::go_up() {
    if (!current) {
        return;
    }
    const fs::path path(history[*current]);
    if (path.has_parent_path()) {
        navigate_to(path.parent_path().string());
    }
}

void FileView::go_to_default_directory() {
    navigate_to(absolute_path(manager->paths()->puzzles_dir()));
}

void FileView::go_to_saved_directory() {
    const std::string directory = manager->paths()->user_puzzles_dir();
    // A folder that cannot be created lists as empty; the player can still go elsewhere.
    std::error_code error;
    if (!fs::exists(directory, error)) {
        fs::create_directories(directory, error);
    }
    navigate_to(absolute_path(directory));
}

void FileView::go_to_component(int index) {
    if (!current) {
        return;
    }
    const int count = static_cast<int>(path_components(history[*current]).size());
    fs::path path(history[*current]);
    for (int i = 0; i < count - 1 - index; ++i) {
        path = path.parent_path();
    }
    navigate_to(path.string());
}

void FileView::show_current() {
    if (current) {
        const std::string& directory = history[*current];
        if (file_list->current_directory() != directory) {
            file_list->set_directory(directory);
        }
        file_list->set_size(list_area->width, file_list->height);
        list_area->set_size(list_area->width, list_area->height);
        file_list->set_position(file_list->x, list_area->y);
        if (view_mode == SAVE) {
            manager->remember_save_directory(directory);
        } else {
            manager->remember_open_directory(directory);
        }
    }
    update_hidden_range();
}

void FileView::update_hidden_range() {
    const std::vector<std::string> components =
        current ? path_components(history[*current]) : std::vector<std::string>();
    const int available = std::max(0, width - (6 * navigation_buttons[UP]->width + 160));
    std::tie(hide_start, hide_end) = choose_hidden_range(*bar_font, components, available);
}

void FileView::open_or_save(const std::string& path) {
    if (path.empty()) {
        if (view_mode != SAVE) {
            file_list->activate_selected();
            return;
        }
        const std::string name = name_box->text();
        // "." and ".." name folders, not files: there is nothing to save under them.
        if (!current || name.empty() || name == "." || name == "..") {
            return;
        }
        fs::path full = fs::path(history[*current]) / name;
        if (!full.has_extension()) {
            full.replace_extension(".non");
        }
        open_or_save(full.string());
        return;
    }
    if (view_mode != SAVE) {
        manager->set_action(ViewManager::OPEN_PUZZLE, path);
        return;
    }
    std::error_code error;
    if (!fs::exists(path, error)) {
        manager->set_action(ViewManager::SAVE_PUZZLE, path);
        return;
    }
    ViewManager* views = manager;
    const std::string message = "Are you sure you want to overwrite the file \"" +
                                fs::path(path).filename().string() + "\"?";
    views->show_dialog(
        message, DialogKind::YES_NO,
        [views, path] { views->set_action(ViewManager::SAVE_PUZZLE, path); },
        [views] { views->set_action(ViewManager::DISMISS_DIALOG, ""); },
        [views] { views->set_action(ViewManager::DISMISS_DIALOG, ""); });
}

int FileView::text_width(const std::string& text) const {
    int text_width = 0;
    bar_font->text_size(text, &text_width, nullptr);
    return text_width;
}

int FileView::text_height(const std::string& text) const {
    int text_height = 0;
    bar_font->text_size(text, nullptr, &text_height);
    return text_height;
}

void FileView::unfocus_all() {
    for (const auto& control : controls) {
        control->unfocus();
    }
}

uint32_t FileView::next_tick_ms() const {
    if (directory_pending) {
        return tick_every_frame;
    }
    uint32_t tick = list_area->next_tick_ms();
    for (const auto& control : controls) {
        tick = sooner_tick(tick, control->next_tick_ms());
    }
    return tick;
}

void FileView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (current && (input.mouse_pressed(MOUSE_LEFT) || input.mouse_moved())) {
        update_path_bar_pointer(input);
    }

    if (input.wheel_y() < 0) {
        list_area->pending_scroll = -(list_area->height / 2);
    } else if (input.wheel_y() > 0) {
        list_area->pending_scroll = list_area->height / 2;
    }

    if (input.key_pressed(KEY_TAB)) {
        update_tab_focus(input);
    }

    if (!name_box->has_focus()) {
        if (input.key_pressed(KEY_LEFT) || input.key_pressed(KEY_KP_4)) {
            go_back();
        } else if (input.key_pressed(KEY_RIGHT) || input.key_pressed(KEY_KP_6)) {
            go_forward();
        }
    }
    if (input.key_pressed(KEY_UP) || input.key_pressed(KEY_DOWN)) {
        unfocus_all();
    }

    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::SHOW_MENU, "");
    }

    for (const auto& control : controls) {
        control->update(elapsed_ms, input);
    }
    list_area->update(elapsed_ms, input);

    if (file_list->y > list_area->y) {
        file_list->set_position(file_list->x, list_area->y);
    }

    if (directory_pending) {
        directory_pending = false;
        navigate_to(pending_directory);
        pending_directory.clear();
    }
}

// Walks the components exactly as draw_path_bar lays them out.
void FileView::update_path_bar_pointer(InputHandler& input) {
    const std::vector<std::string> components = path_components(history[*current]);
    const Point mouse = input.mouse_position();
    const int count = static_cast<int>(components.size());
    bool hovered = false;
    int chosen = -1;
    int x = path_bar_x;
    for (int i = 0; i < count; ++i) {
        if (i != 0 && (i <= hide_start || i >= hide_end)) {
            x += text_width(separator) + separator_gap;
        }
        if (i == hide_start && hide_start < hide_end) {
            x += text_width(ellipsis) + separator_gap;
        } else if (i < hide_start || i >= hide_end) {
            const Rect area{x, path_bar_y, text_width(components[i]), text_height(components[i])};
            if (contains(area, mouse)) {
                hovered = true;
                if (input.mouse_pressed(MOUSE_LEFT)) {
                    chosen = i;
                    break;
                }
            }
            x += area.width + separator_gap;
        }
    }
    if (chosen >= 0) {
        go_to_component(chosen);
    }
    if (hovered && input.cursor() != CURSOR_HAND) {
        input.set_cursor(CURSOR_HAND);
    } else if (!hovered && input.cursor() != CURSOR_ARROW) {
        input.reset_cursor();
    }
}

void FileView::update_tab_focus(InputHandler& input) {
    const int count = static_cast<int>(controls.size());
    const bool backwards = input.shift_down();
    int focused = -1;
    for (int i = 0; i < count; ++i) {
        if (controls[i]->has_focus()) {
            focused = i;
            break;
        }
    }
    if (focused < 0) {
        (backwards ? controls[6] : controls[0])->focus();
        return;
    }
    controls[focused]->unfocus();
    const int next = backwards ? (focused + count - 1) % count : (focused + 1) % count;
    controls[next]->focus();
}

void FileView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);

    int right = width - margin;
    for (int i = 5; i >= 0; --i) {
        ImageButton& button = *navigation_buttons[i];
        button.set_position(right - button.width, margin);
        right = button.x - button_gap;
    }

    path_bar_x = margin;
    path_bar_y = margin + navigation_buttons[MENU]->height / 2 - text_height(separator) / 2;
    update_hidden_range();

    file_list->set_size(width - 2 * margin, file_list->height);
    list_area->set_position(margin, navigation_buttons[MENU]->height + 48);
    list_area->set_size(width - 2 * margin,
                        height - action_button->height - navigation_buttons[UP]->height - 96);
    file_list->set_position(file_list->x, list_area->y);

    const int row_y = list_area->y + list_area->height + 16;
    name_box->set_position(margin, row_y);
    name_box->set_size(width - action_button->width - 80, name_box->height);
    action_button->set_position(width - action_button->width - margin, row_y);
}

void FileView::draw(Renderer& renderer) {
    renderer.set_draw_color(theme::background);
    renderer.fill_rect({0, 0, width, height});

    if (current) {
        draw_path_bar(renderer);
    }

    for (const auto& control : controls) {
        control->draw(renderer);
    }

    renderer.set_draw_color(theme::list_background);
    renderer.fill_rect(list_area->rect());
    list_area->draw(renderer);

    draw_tooltip(renderer);
}

void FileView::draw_path_bar(Renderer& renderer) {
    const std::vector<std::string> components = path_components(history[*current]);
    const int count = static_cast<int>(components.size());
    renderer.set_draw_color(theme::text);
    int x = path_bar_x;
    const int y = path_bar_y;
    for (int i = 0; i < count; ++i) {
        if (i != 0 && (i <= hide_start || i >= hide_end)) {
            renderer.draw_text({x, y}, *bar_font, separator);
            x += text_width(separator) + separator_gap;
        }
        if (i == hide_start && hide_start < hide_end) {
            renderer.draw_text({x, y}, *bar_font, ellipsis);
            x += text_width(ellipsis) + separator_gap;
        } else if (i < hide_start || i >= hide_end) {
            const std::string& text = components[i];
            renderer.draw_text({x, y}, *bar_font, text);
            const int w = text_width(text);
            const int underline_y = y + text_height(text);
            renderer.draw_line({x, underline_y}, {x + w, underline_y});
            x += w + separator_gap;
        }
    }
}

void FileView::draw_tooltip(Renderer& renderer) {
    for (int i = 0; i < 6; ++i) {
        const ImageButton& button = *navigation_buttons[i];
        if (!button.is_hovered()) {
            continue;
        }
        const std::string text = tooltips[i];
        const int w = text_width(text);
        const int x = button.x + w < width ? button.x : width - w - 4;
        draw_tooltip_box(renderer, *bar_font, x, button.y + button.height + 2, text);
        return;
    }
}
