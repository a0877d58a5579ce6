// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_selection_panel.hpp"

#include "formats/html_entities.hpp"
#include "formats/text_helpers.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "ui/puzzle_grades.hpp"
#include "ui/utf8.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

const Color row_background{255, 255, 255};
const Color row_text{0, 0, 0};
const Color selected_background{0, 0, 255};
const Color selected_text{255, 255, 255};
const Color outline_color{0, 0, 0};
const Color not_completed_color{255, 0, 0};
const Color problem_background{255, 228, 228};
const Color problem_color{200, 0, 0};
const Color problem_text_on_selection{255, 200, 200};

constexpr int row_padding = 8;
constexpr int icon_margin = 4;
const std::string ellipsis = "\xE2\x80\xA6";

using Clock = std::chrono::steady_clock;

bool is_directory(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error);
}

// Draws text and returns where the next piece on the same line starts.
int draw_piece(Renderer& renderer, Font& font, Point position, const std::string& text) {
    return position.x + renderer.draw_text(position, font, text).width;
}

int width_of(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
}

// The text, or its longest start followed by "…" that fits into max_width pixels.
std::string fitted(Font& font, const std::string& text, int max_width) {
    if (width_of(font, text) <= max_width) {
        return text;
    }
    std::vector<std::size_t> boundaries{0};
    for (std::size_t at = 0; at < text.size();) {
        at = next_character(text, at);
        boundaries.push_back(at);
    }
    // Bisect on whole characters for the longest start that fits with the ellipsis.
    std::size_t low = 0;
    std::size_t high = boundaries.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (width_of(font, text.substr(0, boundaries[middle]) + ellipsis) <= max_width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return text.substr(0, boundaries[low]) + ellipsis;
}

} // namespace

FileSelectionPanel::FileSelectionPanel(SaveManager* save_manager, Font* name_font, Font* info_font,
                                       Texture* icons, std::string directory)
    : save_manager(save_manager), name_font(name_font), info_font(info_font), icons(icons),
      directory(std::move(directory)) {
    refresh();
}

int FileSelectionPanel::row_height() const {
    return scale.scaled((icons ? icons->height() : 0) + row_padding);
}

void FileSelectionPanel::set_scale(UiScale new_scale) {
    scale = new_scale;
    const int icon_height = icons ? icons->height() : 0;
    set_size(scale.scaled(3 * icon_height + 24), static_cast<int>(entries.size()) * row_height());
}

void FileSelectionPanel::set_directory(const std::string& path) {
    if (path == directory) {
        return;
    }
    directory = path;
    if (on_directory_changed) {
        on_directory_changed(path);
    }
    refresh();
}

void FileSelectionPanel::refresh() {
    entries.clear();
    thumbnail_rows.clear();
    selected = 0;
    has_selection = false;
    loaded_count = 0;
    next_to_load = 0;

    if (!directory.empty()) {
        // A directory that cannot be listed (no permission, removed meanwhile) shows as an
        // empty list; whatever was read before an error stays listed.
        std::error_code error;
        std::filesystem::directory_iterator it(directory, error);
        const std::filesystem::directory_iterator end;
        for (; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            if (!show_hidden && is_hidden_name(name)) {
                continue;
            }
            FileEntry entry;
            if (is_directory(*it)) {
                entry.kind = FileEntryKind::DIRECTORY;
                loaded_count += 1; // a folder has nothing to load
            } else if (is_scratch_file_name(name)) {
                continue;
            } else if (file_filter) {
                if (!file_filter(name)) {
                    continue;
                }
                entry.kind = FileEntryKind::OTHER_FILE;
                loaded_count += 1; // nor has a plain file
            } else if (is_puzzle_file_name(name)) {
                entry.kind = FileEntryKind::PUZZLE_FILE;
            } else {
                continue;
            }
            entry.name = std::move(name);
            entry.path = it->path().string();
            entries.push_back(std::move(entry));
        }
    }

    const int icon_height = icons ? icons->height() : 0;
    set_size(scale.scaled(3 * icon_height + 24), static_cast<int>(entries.size()) * row_height());
    std::sort(entries.begin(), entries.end(), entry_listed_before);
    sorted_by_order = order == FileSortOrder::NAME;
    request_grades();
    // Reading a large folder takes a good part of a frame: loading starts with the next.
    listed_this_frame = true;
}

void FileSelectionPanel::set_file_filter(std::function<bool(const std::string&)> accepts) {
    file_filter = std::move(accepts);
    const int kept_width = width;
    refresh();
    set_size(kept_width, height);
}

void FileSelectionPanel::set_show_hidden(bool show) {
    if (show == show_hidden) {
        return;
    }
    show_hidden = show;
    const int kept_width = width;
    refresh();
    set_size(kept_width, height);
}

void FileSelectionPanel::set_sort_order(FileSortOrder new_order) {
    if (new_order == order) {
        return;
    }
    order = new_order;
    sorted_by_order = false;
    // Names are known at once; the other orders wait for the summaries.
    if (order == FileSortOrder::NAME || all_loaded()) {
        sort_entries();
    }
}

void FileSelectionPanel::sort_entries() {
    const std::string selected_path = has_selection ? entries[selected].path : std::string();
    for (FileEntry& entry : entries) {
        entry.thumbnail.reset();
    }
    thumbnail_rows.clear();
    std::stable_sort(entries.begin(), entries.end(),
                     [this](const FileEntry& a, const FileEntry& b) {
                         return entry_sorted_before(a, b, order);
                     });
    sorted_by_order = true;
    next_to_load = 0;
    if (has_selection) {
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const FileEntry& e) { return e.path == selected_path; });
        selected = static_cast<int>(it - entries.begin());
        scroll_into_view(last_clip);
    }
}

void FileSelectionPanel::select(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    has_selection = true;
    selected = index;
    if (on_select) {
        on_select(entries[index].path);
    }
}

void FileSelectionPanel::activate(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    // Copy: set_directory replaces the entries.
    const FileEntry entry = entries[index];
    if (entry.kind == FileEntryKind::DIRECTORY) {
        set_directory(entry.path);
    } else if (on_activate) {
        on_activate(entry.path);
    }
}

void FileSelectionPanel::activate_selected() {
    if (has_selection) {
        activate(selected);
    }
}

std::string FileSelectionPanel::selected_name() const {
    if (!has_selection) {
        return "";
    }
    return entries[selected].name;
}

void FileSelectionPanel::scroll_into_view(Rect clip) {
    if (!has_selection) {
        return;
    }
    const int top = y + row_height() * selected;
    const int bottom = top + row_height();
    if (bottom > clip.y + clip.height) {
        move_by(0, clip.y + clip.height - bottom);
    } else if (top < clip.y) {
        move_by(0, clip.y - top);
    }
}

FileSelectionPanel::RowRange FileSelectionPanel::rows_in(Rect clip) const {
    const int count = static_cast<int>(entries.size());
    const int step = std::max(1, row_height());
    const int offset = std::max(0, clip.y - y);
    int first = offset / step;
    if (first > 0) {
        first -= 1;
    }
    first = std::max(0, std::min(first, count - 1));
    const int end = std::min(count, (offset + clip.height) / step + 1);
    return {first, end};
}

// One step of loading: the summary, or once it is in, the progress record. A large puzzle's
// two reads then fall into different frames.
void FileSelectionPanel::load_step(int index) {
    FileEntry& entry = entries[index];
    if (!entry.summary) {
        load_entry_summary(entry);
        return;
    }
    load_entry_progress(entry, save_manager);
    loaded_count += 1;
}

uint32_t FileSelectionPanel::next_tick_ms() const {
    if (!all_loaded()) {
        return tick_every_frame;
    }
    // Grades arrive from another thread: looked for now and then while some are on the way.
    constexpr uint32_t grade_poll_ms = 200;
    return grades && grades->busy() ? grade_poll_ms : no_tick_due;
}

void FileSelectionPanel::load_within_budget(Rect clip) {
    const Clock::time_point start = Clock::now();
    bool loaded_any = false;
    const auto out_of_time = [&] { return loaded_any && Clock::now() - start >= load_budget; };
    const auto needs_loading = [this](int i) {
        return entries[i].kind == FileEntryKind::PUZZLE_FILE && !entries[i].fully_loaded();
    };

    // The rows in sight first, so that scrolling shows summaries where the player looks.
    const RowRange visible = rows_in(clip);
    for (int i = visible.first; i < visible.end && !out_of_time(); ++i) {
        while (needs_loading(i) && !out_of_time()) {
            load_step(i);
            loaded_any = true;
        }
    }
    const int count = static_cast<int>(entries.size());
    while (next_to_load < count && !out_of_time()) {
        if (needs_loading(next_to_load)) {
            load_step(next_to_load);
            loaded_any = true;
        } else {
            next_to_load += 1;
        }
    }
}

void FileSelectionPanel::update(uint32_t, InputHandler& input, Rect clip) {
    last_clip = clip;
    if (entries.empty()) {
        listed_this_frame = false;
        return;
    }
    if (!all_loaded() && !listed_this_frame) {
        load_within_budget(clip);
    }
    listed_this_frame = false;
    if (collect_grades() && order == FileSortOrder::DIFFICULTY) {
        sorted_by_order = false;
    }
    if (!sorted_by_order && all_loaded()) {
        sort_entries();
    }

    if (input.mouse_pressed(MOUSE_LEFT) || input.mouse_pressed(MOUSE_RIGHT)) {
        update_mouse(input, clip);
        if (input.double_clicked(MOUSE_LEFT) || input.double_clicked(MOUSE_RIGHT)) {
            return; // an activation may have listed another directory
        }
    }
    update_keys(input, clip);
}

void FileSelectionPanel::update_mouse(InputHandler& input, Rect clip) {
    const Point mouse = input.mouse_position();
    if (!contains(clip, mouse)) {
        return;
    }
    const int count = static_cast<int>(entries.size());
    has_selection = false;
    // Above the first row counts like below the last: no row.
    const int row = mouse.y < y ? count : (mouse.y - y) / row_height();
    if (row < count) {
        select(row);
        if (input.double_clicked(MOUSE_LEFT) || input.double_clicked(MOUSE_RIGHT)) {
            activate(row);
        }
    }
}

void FileSelectionPanel::update_keys(InputHandler& input, Rect clip) {
    const int count = static_cast<int>(entries.size());
    const int page = std::max(1, clip.height / std::max(1, row_height()) - 1);
    // Every press counts, auto-repeat included, so quick taps in a slow frame are kept.
    const int down = input.key_press_count(KEY_DOWN);
    const int up = input.key_press_count(KEY_UP);
    int target = -1;
    if (down > 0) {
        target = has_selection ? (selected + down) % count : (down - 1) % count;
    } else if (up > 0) {
        target = has_selection ? ((selected - up) % count + count) % count
                               : ((count - up) % count + count) % count;
    } else if (input.key_pressed(KEY_PAGE_DOWN)) {
        target = has_selection ? std::min(count - 1, selected + page) : std::min(count - 1, page);
    } else if (input.key_pressed(KEY_PAGE_UP)) {
        target = has_selection ? std::max(0, selected - page) : 0;
    } else if (!text_entry_active && input.key_pressed(KEY_HOME)) {
        target = 0;
    } else if (!text_entry_active && input.key_pressed(KEY_END)) {
        target = count - 1;
    }
    if (target >= 0) {
        select(target);
        scroll_into_view(clip);
    }
    if (!text_entry_active && has_selection &&
        (input.key_pressed(KEY_RETURN) || input.key_pressed(KEY_KP_ENTER))) {
        activate(selected);
    }
}

void FileSelectionPanel::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    const RowRange visible = rows_in(clip);
    for (int i = visible.first; i < visible.end; ++i) {
        draw_row(renderer, i);
    }
    renderer.clear_clip_rect();
    release_thumbnails_outside(visible);
}

void FileSelectionPanel::release_thumbnails_outside(RowRange drawn) {
    if (static_cast<int>(thumbnail_rows.size()) <= max_thumbnails) {
        return;
    }
    std::vector<int> kept;
    for (int index : thumbnail_rows) {
        if (index >= drawn.first && index < drawn.end) {
            kept.push_back(index);
        } else {
            entries[index].thumbnail.reset();
        }
    }
    thumbnail_rows = std::move(kept);
}

void FileSelectionPanel::draw_row(Renderer& renderer, int index) {
    FileEntry& entry = entries[index];
    const int step = row_height();
    const int top = y + step * index;
    const bool highlighted = has_selection && index == selected;
    const int icon_width = scale.scaled(icons ? icons->width() : 0);
    const int icon_height = scale.scaled(icons ? icons->height() : 0);
    const int margin = scale.scaled(icon_margin);

    renderer.set_draw_color(highlighted ? selected_background : row_background);
    renderer.fill_rect({x, top, width, step});

    draw_icon(renderer, entry, index, {x + margin, top + margin, icon_width / 2, icon_height});

    if (!name_font) {
        return;
    }
    const Color text = highlighted ? selected_text : row_text;
    Point position{x + 2 * margin + icon_width / 2, top + margin};
    renderer.set_draw_color(text);
    position.y += renderer.draw_text(position, *name_font, entry.name).height;
    if (entry.kind != FileEntryKind::PUZZLE_FILE) {
        return;
    }
    if (entry.loaded() && !entry.problem.empty()) {
        renderer.set_draw_color(highlighted ? problem_text_on_selection : problem_color);
        draw_problem(renderer, entry, position);
        renderer.set_draw_color(text);
    } else {
        draw_summary(renderer, entry, position, text);
    }
    draw_grade(renderer, entry, {x, top, width, step});
}

void FileSelectionPanel::draw_icon(Renderer& renderer, FileEntry& entry, int index, Rect area) {
    if (entry.kind != FileEntryKind::PUZZLE_FILE) {
        if (!icons) {
            return;
        }
        const int half = icons->width() / 2;
        const Rect source{entry.kind == FileEntryKind::DIRECTORY ? 0 : half, 0, half,
                          icons->height()};
        renderer.copy(*icons, source, area);
        return;
    }
    const auto draw_mark = [&](const std::string& mark) {
        if (!name_font) {
            return;
        }
        int mark_width = 0;
        int mark_height = 0;
        name_font->text_size(mark, &mark_width, &mark_height);
        renderer.draw_text(
            {area.x + area.width / 2 - mark_width / 2, area.y + area.height / 2 - mark_height / 2},
            *name_font, mark);
    };

    if (entry.loaded() && !entry.problem.empty()) {
        renderer.set_draw_color(problem_background);
        renderer.fill_rect(area);
        renderer.set_draw_color(problem_color);
        renderer.draw_rect(area);
        draw_mark("!");
        return;
    }
    const PuzzleProgress* progress = entry.progress.get();
    if (progress && (progress->completed || progress->time != 0)) {
        if (!entry.thumbnail) {
            entry.thumbnail = std::make_shared<GridThumbnail>();
            thumbnail_rows.push_back(index);
        }
        entry.thumbnail->draw(renderer,
                              progress->completed ? progress->solution : progress->progress, area,
                              row_background);
    } else {
        renderer.set_draw_color(row_background);
        renderer.fill_rect(area);
        if (progress) {
            renderer.set_draw_color(outline_color);
            draw_mark("?");
        }
    }
    renderer.set_draw_color(outline_color);
    renderer.draw_rect(area);
}

void FileSelectionPanel::draw_problem(Renderer& renderer, const FileEntry& entry, Point position) {
    if (!info_font) {
        return;
    }
    const int room = x + width - position.x - scale.scaled(icon_margin);
    renderer.draw_text(position, *info_font, fitted(*info_font, entry.problem, room));
}

void FileSelectionPanel::draw_summary(Renderer& renderer, const FileEntry& entry, Point position,
                                      Color text) {
    if (!info_font) {
        return;
    }
    Font& font = *info_font;
    if (!entry.summary) {
        renderer.draw_text(position, font, "Loading information...");
        return;
    }
    const PuzzleSummary& summary = *entry.summary;
    const bool completed = entry.progress && entry.progress->completed;

    std::string line;
    if (summary.title.empty()) {
        line = "Untitled";
    } else {
        line = completed ? decode_html_entities(summary.title) : "???";
    }
    if (!summary.by.empty()) {
        line += " by " + decode_html_entities(summary.by);
    }
    position.y += renderer.draw_text(position, font, line).height;

    line = std::to_string(summary.width) + "\xC3\x97" + std::to_string(summary.height);
    if (summary.multicolor) {
        line += " Multicolor";
    }
    if (summary.puzzle_count > 1) {
        // Only the first puzzle of a collection file opens; the count says there are more.
        line += "    First of " + std::to_string(summary.puzzle_count) + " puzzles";
    }
    if (!entry.progress) {
        renderer.draw_text(position, font, line);
        return;
    }
    line += "    Completed:";
    if (completed) {
        line += " Yes    Best time: " + format_time(entry.progress->best_time, true);
        renderer.draw_text(position, font, line);
        return;
    }
    position.x = draw_piece(renderer, font, position, line);
    renderer.set_draw_color(not_completed_color);
    renderer.draw_text(position, font, " No");
    renderer.set_draw_color(text);
}
