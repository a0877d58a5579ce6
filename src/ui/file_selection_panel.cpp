#include "ui/file_selection_panel.hpp"

#include "files/atomic_file.hpp"
#include "formats/html_entities.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/text_helpers.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "save/save_manager.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace {

const Color row_background{255, 255, 255};
const Color row_text{0, 0, 0};
const Color selected_background{0, 0, 255};
const Color selected_text{255, 255, 255};
const Color outline_color{0, 0, 0};
const Color not_completed_color{255, 0, 0};

constexpr int row_padding = 8;
constexpr int icon_margin = 4;

std::string extension_of(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string stem_of(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

bool is_directory(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error);
}

// Draws text and returns where the next piece on the same line starts.
int draw_piece(Renderer& renderer, Font& font, Point position, const std::string& text) {
    return position.x + renderer.draw_text(position, font, text).width;
}

} // namespace

bool is_puzzle_file_name(const std::string& name) {
    // Exactly the formats' extensions: unlike opening a file, listing is case-sensitive.
    const std::string extension = extension_of(name);
    for (const PuzzleCodec& codec : puzzle_codecs()) {
        if (codec.extension == extension) {
            return true;
        }
    }
    return false;
}

bool entry_listed_before(const FileEntry& a, const FileEntry& b) {
    const bool a_directory = a.kind == FileEntryKind::DIRECTORY;
    const bool b_directory = b.kind == FileEntryKind::DIRECTORY;
    if (a_directory != b_directory) {
        return a_directory;
    }
    // std::string compares as unsigned bytes.
    return a.name < b.name;
}

void draw_grid_thumbnail(Renderer& renderer, const PuzzleGrid& grid, Rect rect) {
    const int columns = static_cast<int>(grid.width);
    const int rows = static_cast<int>(grid.height());
    if (columns == 0 || rows == 0) {
        return;
    }
    const int cell = std::min(rect.width / columns, rect.height / rows);
    const int x0 = rect.x + rect.width / 2 - columns * cell / 2;
    const int y0 = rect.y + rect.height / 2 - rows * cell / 2;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const Cell& current = grid.at(x, y);
            if (current.is_filled()) {
                renderer.set_draw_color(current.color);
                renderer.fill_rect({x0 + x * cell, y0 + y * cell, cell, cell});
            }
        }
    }
}

FileSelectionPanel::FileSelectionPanel(SaveManager* save_manager, Font* name_font, Font* info_font,
                                       Texture* icons, std::string directory)
    : save_manager(save_manager), name_font(name_font), info_font(info_font), icons(icons),
      directory(std::move(directory)) {
    refresh();
}

int FileSelectionPanel::row_height() const {
    return (icons ? icons->height() : 0) + row_padding;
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
    selected = 0;
    has_selection = false;
    loaded_count = 0;

    if (!directory.empty()) {
        // A directory that cannot be listed (no permission, removed meanwhile) shows as an
        // empty list; whatever was read before an error stays listed.
        std::error_code error;
        std::filesystem::directory_iterator it(directory, error);
        const std::filesystem::directory_iterator end;
        for (; !error && it != end; it.increment(error)) {
            FileEntry entry;
            entry.name = it->path().filename().string();
            entry.path = it->path().string();
            // A save in progress, or one a crash cut short: never a file of the user's.
            if (is_temporary_file_name(entry.name)) {
                continue;
            }
            if (is_directory(*it)) {
                entry.kind = FileEntryKind::DIRECTORY;
            } else if (is_puzzle_file_name(entry.name)) {
                entry.kind = FileEntryKind::PUZZLE_FILE;
            } else {
                entry.kind = FileEntryKind::OTHER_FILE;
            }
            entries.push_back(std::move(entry));
        }
    }

    const int icon_height = icons ? icons->height() : 0;
    set_size(3 * icon_height + 24, static_cast<int>(entries.size()) * row_height());
    std::sort(entries.begin(), entries.end(), entry_listed_before);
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

void FileSelectionPanel::load_next_summary() {
    FileEntry& entry = entries[loaded_count];
    auto summary = std::make_shared<PuzzleSummary>(load_puzzle_summary(entry.path));
    auto progress = std::make_shared<PuzzleProgress>(entry.path);
    entry.summary = summary;

    const std::string collection = summary->collection.empty() ? "Default" : summary->collection;
    std::string name = summary->id;
    if (name.empty()) {
        name = summary->title;
    }
    if (name.empty()) {
        name = stem_of(entry.path);
    }
    if (save_manager) {
        try {
            save_manager->load_progress(*progress, entry.path, collection, name);
        } catch (const std::exception&) {
            // A malformed progress file: list the puzzle as never played.
            *progress = PuzzleProgress(entry.path);
        }
    }
    entry.progress = progress;
    loaded_count += 1;
}

uint32_t FileSelectionPanel::next_tick_ms() const {
    const bool reading = loaded_count < static_cast<int>(entries.size());
    return reading ? tick_every_frame : no_tick_due;
}

void FileSelectionPanel::update(uint32_t, InputHandler& input, Rect clip) {
    const int count = static_cast<int>(entries.size());
    if (count == 0) {
        return;
    }
    if (loaded_count < count) {
        load_next_summary();
    }

    if (input.mouse_pressed(MOUSE_LEFT) || input.mouse_pressed(MOUSE_RIGHT)) {
        const Point mouse = input.mouse_position();
        if (contains(clip, mouse)) {
            has_selection = false;
            // Above the first row counts like below the last: no row.
            const int row = mouse.y < y ? count : (mouse.y - y) / row_height();
            if (row < count) {
                select(row);
                if (input.double_clicked(MOUSE_LEFT) || input.double_clicked(MOUSE_RIGHT)) {
                    activate(row);
                    return;
                }
            }
        }
    }

    if (input.key_pressed(KEY_DOWN)) {
        const int next = has_selection ? (selected + 1) % count : 0;
        select(next);
        scroll_into_view(clip);
    } else if (input.key_pressed(KEY_UP)) {
        const int previous = has_selection ? (selected + count - 1) % count : count - 1;
        select(previous);
        scroll_into_view(clip);
    }
    if ((input.key_pressed(KEY_RETURN) || input.key_pressed(KEY_KP_ENTER)) && has_selection) {
        activate(selected);
    }
}

void FileSelectionPanel::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    const int count = static_cast<int>(entries.size());
    const int step = row_height();
    const int offset = std::max(0, clip.y - y);
    int first = offset / step;
    if (first > 0) {
        first -= 1;
    }
    first = std::min(first, count - 1);
    const int end = std::min(count, (offset + clip.height) / step + 1);
    for (int i = std::max(first, 0); i < end; ++i) {
        draw_row(renderer, i);
    }
    renderer.clear_clip_rect();
}

void FileSelectionPanel::draw_row(Renderer& renderer, int index) {
    const FileEntry& entry = entries[index];
    const int step = row_height();
    const int top = y + step * index;
    const bool highlighted = has_selection && index == selected;
    const int icon_width = icons ? icons->width() : 0;
    const int icon_height = icons ? icons->height() : 0;

    renderer.set_draw_color(highlighted ? selected_background : row_background);
    renderer.fill_rect({x, top, width, step});

    draw_icon(renderer, entry, {x + icon_margin, top + icon_margin, icon_width / 2, icon_height});

    if (!name_font) {
        return;
    }
    const Color text = highlighted ? selected_text : row_text;
    Point position{x + 8 + icon_width / 2, top + icon_margin};
    renderer.set_draw_color(text);
    position.y += renderer.draw_text(position, *name_font, entry.name).height;
    if (entry.kind == FileEntryKind::PUZZLE_FILE) {
        draw_summary(renderer, entry, position, text);
    }
}

void FileSelectionPanel::draw_icon(Renderer& renderer, const FileEntry& entry, Rect area) {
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
    renderer.set_draw_color(row_background);
    renderer.fill_rect(area);
    renderer.set_draw_color(outline_color);
    renderer.draw_rect(area);
    if (!entry.progress) {
        return;
    }
    const PuzzleProgress& progress = *entry.progress;
    if (progress.completed || progress.time != 0) {
        draw_grid_thumbnail(renderer, progress.completed ? progress.solution : progress.progress,
                            area);
    } else if (name_font) {
        int mark_width = 0;
        int mark_height = 0;
        name_font->text_size("?", &mark_width, &mark_height);
        renderer.set_draw_color(outline_color);
        renderer.draw_text(
            {area.x + area.width / 2 - mark_width / 2, area.y + area.height / 2 - mark_height / 2},
            *name_font, "?");
    }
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
