// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_selection_panel.hpp"

#include "formats/html_entities.hpp"
#include "formats/text_helpers.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "save/save_manager.hpp"
#include "text/translate.hpp"
#include "ui/file_list_colors.hpp"
#include "ui/fitted_text.hpp"
#include "ui/folder_listing.hpp"
#include "ui/puzzle_grades.hpp"

#include <algorithm>
#include <vector>

namespace {

using namespace file_list_colors;

// Twice the margin, so that row_height leaves about one icon_margin above and one below the icon.
constexpr int row_padding = 8;
constexpr int icon_margin = 4;

using Clock = std::chrono::steady_clock;

// Draws text and returns where the next piece on the same line starts.
int draw_piece(Renderer& renderer, Font& font, Point position, const std::string& text) {
    return position.x + renderer.draw_text(position, font, text).width;
}

} // namespace

// The fonts, the icons and the save manager are used through these pointers on later frames, so
// they must outlive the panel. Only the listing happens here; summaries, progress records and
// folder counts are read bit by bit from update.
FileSelectionPanel::FileSelectionPanel(SaveManager* save_manager, Font* name_font, Font* info_font,
                                       Texture* icons, std::string directory)
    : save_manager(save_manager), name_font(name_font), info_font(info_font), icons(icons),
      directory(std::move(directory)) {
    refresh();
}

int FileSelectionPanel::row_height() const {
    return scale.scaled((icons ? icons->height() : 0) + row_padding);
}

// The scale is stored first because every measurement below reads it. The width is then derived
// anew from the icons, 3 * 48 + 24 = 168 units for icons 48 high, so a caller with a width of its
// own has to set it again afterwards.
void FileSelectionPanel::set_scale(UiScale new_scale) {
    scale = new_scale;
    const int icon_height = icons ? icons->height() : 0;
    set_size(scale.scaled(3 * icon_height + 24), static_cast<int>(entries.size()) * row_height());
}

// The height argument is ignored, as the entries decide the height. The width goes in first
// because content_height reads it, through shows_cards and columns, to choose the layout; one call
// alone would measure with the old width.
void FileSelectionPanel::set_size(int new_width, int) {
    UIPanel::set_size(new_width, 0);
    UIPanel::set_size(new_width, content_height());
}

int FileSelectionPanel::content_height() const {
    const int count = static_cast<int>(entries.size());
    if (!shows_cards()) {
        return count * row_height();
    }
    if (count == 0) {
        return 0;
    }
    // Rounds up, so a partly filled last row counts: 7 entries in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (count + columns() - 1) / columns();
    return rows * (scale.scaled(base_card_height) + card_gap()) + card_gap();
}

// The width alone decides between rows and cards, so any change of width may switch the layout.
// Geometry, keys and drawing all ask here and thereby agree.
bool FileSelectionPanel::shows_cards() const {
    return width >= scale.scaled(base_card_layout_width);
}

// The list's scroll bar covers its right edge: the cards keep clear of it.
int FileSelectionPanel::card_area_width() const {
    return width - scale.scaled(base_card_gap);
}

int FileSelectionPanel::columns() const {
    if (!shows_cards()) {
        return 1;
    }
    // One gap is taken off first, for the left edge; each card then brings one gap on its right.
    // With an area of 650, cards of 200 and gaps of 10, (650 - 10) / 210 gives 3 columns.
    const int pitch = scale.scaled(base_card_width) + card_gap();
    return std::max(1, (card_area_width() - card_gap()) / pitch);
}

// The cards share out the width that a whole number of them leaves.
int FileSelectionPanel::card_width() const {
    // Three columns have four gaps around them: (650 - 4 * 10) / 3 = 203, so cards of 200 grow by
    // 3. The max matters when even a single card does not fit, as columns still answers 1.
    return std::max(scale.scaled(base_card_width),
                    (card_area_width() - card_gap() * (columns() + 1)) / columns());
}

int FileSelectionPanel::cards_left() const {
    return x + card_gap();
}

// Gives the entry's place in the same coordinates as x and y, which scrolling moves, so the result
// holds only until the next move. entry_at does the reverse and has to use the same gaps and
// steps.
Rect FileSelectionPanel::entry_rect(int index) const {
    if (!shows_cards()) {
        return {x, y + row_height() * index, width, row_height()};
    }
    const int card_height = scale.scaled(base_card_height);
    const int column = index % columns();
    const int row = index / columns();
    return {cards_left() + column * (card_width() + card_gap()),
            y + card_gap() + row * (card_height + card_gap()), card_width(), card_height};
}

int FileSelectionPanel::entry_at(Point point) const {
    const int count = static_cast<int>(entries.size());
    // Integer division rounds towards zero, so without this test a point just above the list would
    // land in row 0.
    if (point.y < y) {
        return -1; // above the first row counts like below the last: no entry
    }
    // In the row layout only the height of the point counts; its horizontal place is not looked
    // at.
    if (!shows_cards()) {
        const int row = (point.y - y) / std::max(1, row_height());
        return row < count ? row : -1;
    }
    const int pitch_x = card_width() + card_gap();
    const int pitch_y = scale.scaled(base_card_height) + card_gap();
    const int from_left = point.x - cards_left();
    const int from_top = point.y - y - card_gap();
    // Tested before dividing for the same reason: a point in the left or top gap would otherwise
    // round into the first column or row.
    if (from_left < 0 || from_top < 0) {
        return -1;
    }
    const int column = from_left / pitch_x;
    const int row = from_top / pitch_y;
    const int index = row * columns() + column;
    // A point in the gap between cards is on none.
    const bool on_card =
        from_left % pitch_x < pitch_x - card_gap() && from_top % pitch_y < pitch_y - card_gap();
    // The column test rejects points right of the last card, whose index would belong to the next
    // row. With cards of 203 and gaps of 10, 210 from the left gives 210 % 213 = 210, past the
    // card's 203, so it lies in the gap.
    return column < columns() && on_card && index < count ? index : -1;
}

void FileSelectionPanel::set_directory(const std::string& path) {
    if (path == directory) {
        return;
    }
    // The callback runs after the directory is changed but before refresh, so at that moment the
    // entries are still those of the old folder.
    directory = path;
    if (on_directory_changed) {
        on_directory_changed(path);
    }
    refresh();
}

// Starts the listing over: the selection, thumbnails, loading counters and folder counts all refer
// to the old entries and are dropped together. The width is reset as well, so callers that must
// keep theirs set it again afterwards.
void FileSelectionPanel::refresh() {
    entries.clear();
    // Holds indices into entries, so it must never outlive the list it was made for.
    thumbnail_rows.clear();
    selected = 0;
    has_selection = false;
    loaded_count = 0;
    next_to_load = 0;

    // A directory that cannot be listed (no permission, removed meanwhile) shows as an empty
    // list; whatever was read before an error stays listed.
    entries = list_folder(directory, show_hidden, file_filter);
    // Folders get their solved puzzles counted; where only pictures are listed, not.
    const bool counts_solved = save_manager && !file_filter;
    tallies_pending = 0;
    // Makes count_solved ask the save manager again, so that puzzles solved since the last listing
    // are counted.
    solved = nullptr;
    for (const FileEntry& entry : entries) {
        // Folders and plain files have no summary to load.
        if (entry.kind != FileEntryKind::PUZZLE_FILE) {
            // Counted as loaded from the start, since load_step raises the count only for puzzles.
            loaded_count += 1;
        }
        if (entry.kind == FileEntryKind::DIRECTORY && counts_solved) {
            tallies_pending += 1;
        }
    }

    const int icon_height = icons ? icons->height() : 0;
    set_size(scale.scaled(3 * icon_height + 24), static_cast<int>(entries.size()) * row_height());
    std::sort(entries.begin(), entries.end(), entry_listed_before);
    // The list was just sorted by name. Any other order is marked as still to do, and update sorts
    // once everything is loaded.
    sorted_by_order = order == FileSortOrder::NAME;
    request_grades();
    // Reading a large folder takes a good part of a frame: loading starts with the next.
    listed_this_frame = true;
}

void FileSelectionPanel::set_file_filter(std::function<bool(const std::string&)> accepts) {
    file_filter = std::move(accepts);
    // refresh would leave the panel at its icon-based width, which could also switch cards back to
    // rows.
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
    // Stays false when the summaries are not in yet; update then sorts as soon as they are.
    sorted_by_order = false;
    // Names are known at once; the other orders wait for the summaries.
    if (order == FileSortOrder::NAME || all_loaded()) {
        sort_entries();
    }
}

// Indices change meaning here, so everything stored by index is dropped or found again: the
// thumbnail rows, the loading cursor and the selection.
void FileSelectionPanel::sort_entries() {
    // The path is remembered, not the index, since the selected entry may move.
    const std::string selected_path = has_selection ? entries[selected].path : std::string();
    for (FileEntry& entry : entries) {
        // Dropped along with thumbnail_rows, which could no longer tell which entry holds one.
        // draw_icon makes those in sight again.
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
        // The search finds the entry, as the path was taken from this same list and sorting only
        // reorders it.
        selected = static_cast<int>(it - entries.begin());
        // Sorting can also be started from set_sort_order, which has no clip at hand, so the one
        // from the latest update is used.
        scroll_into_view(last_clip);
    }
}

// An index out of range leaves the selection as it was. The list is not scrolled here; update_keys
// does that after its own call.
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

// A folder is opened in this panel, while anything else is handed to on_activate. An index out of
// range does nothing.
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
    const Rect shown = entry_rect(selected);
    // Cards bring their surrounding gap into view too, so that the first and last rows do not
    // stick to the edge.
    const int margin = shows_cards() ? card_gap() : 0;
    const int top = shown.y - margin;
    const int bottom = shown.y + shown.height + margin;
    if (bottom > clip.y + clip.height) {
        // Moves the whole panel, not the clip: with the clip ending at 200 and the entry at 230,
        // the panel goes up by 30. An entry already fully in view causes no move.
        move_by(0, clip.y + clip.height - bottom);
    } else if (top < clip.y) {
        move_by(0, clip.y - top);
    }
}

// The entries in the rows (of cards) that the clip shows, with one row more above.
FileSelectionPanel::RowRange FileSelectionPanel::rows_in(Rect clip) const {
    // Both layouts go through the same arithmetic, as columns is 1 for plain rows. An empty list
    // gives the range 0 to 0.
    const int count = static_cast<int>(entries.size());
    const int per_row = columns();
    const int step =
        std::max(1, shows_cards() ? scale.scaled(base_card_height) + card_gap() : row_height());
    // How far the clip starts below the panel's top. With rows of 40, an offset of 100 and a clip
    // 200 high, the first row is 2, less one is 1, and the end is 300 / 40 + 1 = 8, so rows 1 to 7
    // are covered.
    const int offset = std::max(0, clip.y - y);
    int first = offset / step;
    if (first > 0) {
        first -= 1;
    }
    first = std::max(0, std::min(first * per_row, count - 1));
    const int end = std::min(count, ((offset + clip.height) / step + 1) * per_row);
    return {first, end};
}

// One step of loading: the summary, or once it is in, the progress record. A large puzzle's
// two reads then fall into different frames.
void FileSelectionPanel::load_step(int index) {
    // Call this only for an entry that still needs loading, as load_within_budget checks: a
    // repeated call would raise loaded_count or lower tallies_pending once too often.
    FileEntry& entry = entries[index];
    if (entry.kind == FileEntryKind::DIRECTORY) {
        count_solved(entry);
        return;
    }
    if (!entry.summary) {
        load_entry_summary(entry);
        return;
    }
    load_entry_progress(entry, save_manager);
    // Raised with the progress record, the second of the two steps, so each puzzle counts once.
    loaded_count += 1;
}

void FileSelectionPanel::count_solved(FileEntry& entry) {
    // Fetched for the first folder and reused for the others. The save manager is there at this
    // point, because refresh leaves tallies_pending at zero without one and folders are then not
    // counted.
    if (!solved) {
        solved = &save_manager->solved_puzzles();
    }
    entry.tally = tally_folder(entry.path, show_hidden, *solved);
    tallies_pending -= 1;
}

// Loading goes on only from update, so while anything is outstanding a tick is asked for every
// frame.
uint32_t FileSelectionPanel::next_tick_ms() const {
    if (!all_loaded() || tallies_pending != 0) {
        return tick_every_frame;
    }
    // Grades arrive from another thread: looked for now and then while some are on the way.
    constexpr uint32_t grade_poll_ms = 200;
    return grades && grades->busy() ? grade_poll_ms : no_tick_due;
}

void FileSelectionPanel::load_within_budget(Rect clip) {
    const Clock::time_point start = Clock::now();
    bool loaded_any = false;
    // Time runs out only after at least one step, so even a file slower than the whole budget is
    // read and loading always moves on. A step is not interrupted; the budget is checked between
    // steps.
    const auto out_of_time = [&] { return loaded_any && Clock::now() - start >= load_budget; };
    const auto needs_loading = [this](int i) {
        const FileEntry& entry = entries[i];
        if (entry.kind == FileEntryKind::DIRECTORY) {
            // With nothing pending, folders without a tally are passed over, as when no save
            // manager was given.
            return tallies_pending > 0 && !entry.tally;
        }
        return entry.kind == FileEntryKind::PUZZLE_FILE && !entry.fully_loaded();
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
    // The cursor carries over to the next frame. It moves past an entry only once that needs
    // nothing more, so a puzzle stays under it for both its steps, and those already loaded while
    // in sight are skipped.
    while (next_to_load < count && !out_of_time()) {
        if (needs_loading(next_to_load)) {
            load_step(next_to_load);
            loaded_any = true;
        } else {
            next_to_load += 1;
        }
    }
}

// Loading comes first, then grades, then a sort that was waiting, and the mouse and keys last, so
// input works on the final order of this frame. The return for an empty list also protects
// update_keys, which divides by the number of entries.
void FileSelectionPanel::update(uint32_t, InputHandler& input, Rect clip) {
    last_clip = clip;
    if (entries.empty()) {
        listed_this_frame = false;
        return;
    }
    if ((!all_loaded() || tallies_pending > 0) && !listed_this_frame) {
        load_within_budget(clip);
    }
    listed_this_frame = false;
    // collect_grades stands first so that it runs in every sort order; a new grade makes only the
    // difficulty order stale.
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

// A click inside the clip but on no entry clears the selection; a click outside the clip changes
// nothing. Left and right buttons act alike here.
void FileSelectionPanel::update_mouse(InputHandler& input, Rect clip) {
    const Point mouse = input.mouse_position();
    if (!contains(clip, mouse)) {
        return;
    }
    has_selection = false;
    const int index = entry_at(mouse);
    if (index >= 0) {
        select(index);
        if (input.double_clicked(MOUSE_LEFT) || input.double_clicked(MOUSE_RIGHT)) {
            activate(index);
        }
    }
}

void FileSelectionPanel::update_keys(InputHandler& input, Rect clip) {
    const int count = static_cast<int>(entries.size());
    // One row less than fits, so that a row of the old page stays in sight: a clip of 200 with
    // rows of 40 moves by 200 / 40 - 1 = 4.
    const int page = std::max(1, clip.height / std::max(1, row_height()) - 1);
    // Every press counts, auto-repeat included, so quick taps in a slow frame are kept.
    const int down = input.key_press_count(KEY_DOWN);
    const int up = input.key_press_count(KEY_UP);
    int target = -1;
    if (shows_cards()) {
        target = card_key_target(input, clip);
    } else if (down > 0) {
        // Wraps past the end: of 5 entries, Down from 4 gives 5 % 5 = 0. Without a selection the
        // first press lands on 0, so two presses in one frame give 1.
        target = has_selection ? (selected + down) % count : (down - 1) % count;
    } else if (up > 0) {
        // The remainder of a negative number is negative in C++, hence the added count: Up from 0
        // gives -1, plus 5 is 4, the last entry.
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
    // Checked after the movement keys, so an arrow and Return in the same frame open the newly
    // selected entry.
    if (!text_entry_active && has_selection &&
        (input.key_pressed(KEY_RETURN) || input.key_pressed(KEY_KP_ENTER))) {
        activate(selected);
    }
}

void FileSelectionPanel::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    const RowRange visible = rows_in(clip);
    for (int i = visible.first; i < visible.end; ++i) {
        if (shows_cards()) {
            draw_card(renderer, i);
        } else {
            draw_row(renderer, i);
        }
    }
    renderer.clear_clip_rect();
    // Runs after drawing, which may just have added thumbnails, and spares the rows drawn this
    // frame.
    release_thumbnails_outside(visible);
}

// Up to max_thumbnails are kept, so that scrolling back a little costs nothing. Beyond that, all
// outside the drawn range go at once, and the number may stay above the limit while that many are
// in sight.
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

// Works out the same place as entry_rect does for the row layout, so a change to one must be made
// to the other.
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

    // The icon image holds two icons side by side, so a single one is half as wide.
    draw_icon(renderer, entry, index, {x + margin, top + margin, icon_width / 2, icon_height});

    if (!name_font) {
        return;
    }
    const Color text = highlighted ? selected_text : row_text;
    Point position{x + 2 * margin + icon_width / 2, top + margin};
    renderer.set_draw_color(text);
    position.y += renderer.draw_text(position, *name_font, entry.name).height;
    if (entry.kind == FileEntryKind::DIRECTORY) {
        draw_folder_tally(renderer, entry, position);
        return;
    }
    if (entry.kind != FileEntryKind::PUZZLE_FILE) {
        return;
    }
    if (entry.loaded() && !entry.problem.empty()) {
        renderer.set_draw_color(highlighted ? problem_on_selection : problem);
        draw_problem(renderer, entry, position);
        renderer.set_draw_color(text);
    } else {
        draw_summary(renderer, entry, position, text, highlighted);
    }
    draw_grade(renderer, entry, {x, top, width, step});
}

void FileSelectionPanel::draw_icon(Renderer& renderer, FileEntry& entry, int index, Rect area) {
    if (entry.kind != FileEntryKind::PUZZLE_FILE) {
        if (!icons) {
            return;
        }
        const int half = icons->width() / 2;
        // The left half of the image is the folder, the right half any other plain file.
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

    // Comes before the progress check, so a puzzle that cannot be read is marked as such whatever
    // its record says.
    if (entry.loaded() && !entry.problem.empty()) {
        renderer.set_draw_color(problem_background);
        renderer.fill_rect(area);
        renderer.set_draw_color(problem);
        renderer.draw_rect(area);
        draw_mark("!");
        return;
    }
    const PuzzleProgress* progress = entry.progress.get();
    // A record with neither a completion nor any time played counts as untouched and gets the
    // question mark below. Without a record, as before loading, the box stays empty.
    if (progress && (progress->completed || progress->time != 0)) {
        if (!entry.thumbnail) {
            entry.thumbnail = std::make_shared<GridThumbnail>();
            // Noted only when the thumbnail is created, so each index is listed once. Without the
            // note, release_thumbnails_outside could not free it.
            thumbnail_rows.push_back(index);
        }
        entry.thumbnail->draw(renderer,
                              progress->completed ? progress->solution : progress->progress, area,
                              row_background);
    } else {
        renderer.set_draw_color(row_background);
        renderer.fill_rect(area);
        if (progress) {
            renderer.set_draw_color(outline);
            draw_mark("?");
        }
    }
    renderer.set_draw_color(outline);
    renderer.draw_rect(area);
}

void FileSelectionPanel::draw_problem(Renderer& renderer, const FileEntry& entry, Point position) {
    if (!info_font) {
        return;
    }
    // From the text's start to the panel's right edge, less a margin: with x 0, width 400, text at
    // 60 and a margin of 4, that is 336.
    const int room = x + width - position.x - scale.scaled(icon_margin);
    renderer.draw_text(position, *info_font, fitted_text(*info_font, entry.problem, room));
}

void FileSelectionPanel::draw_folder_tally(Renderer& renderer, const FileEntry& entry,
                                           Point position) {
    if (info_font && entry.tally) {
        const std::string text = tally_text(*entry.tally);
        if (!text.empty()) {
            renderer.draw_text(position, *info_font, text);
        }
    }
}

std::string FileSelectionPanel::title_line(const FileEntry& entry) const {
    const PuzzleSummary& summary = *entry.summary;
    const bool completed = entry.progress && entry.progress->completed;
    // A file without a title (a .nin or .mk puzzle) goes by its name, which is no secret.
    std::string line = summary.title.empty() ? entry.name
                       : completed           ? decode_html_entities(summary.title)
                                             : "???";
    if (!summary.by.empty()) {
        // TRANSLATORS: a puzzle's title and its author.
        line = fill_in(tr("{0} by {1}"), {line, decode_html_entities(summary.by)});
    }
    return line;
}

void FileSelectionPanel::draw_summary(Renderer& renderer, const FileEntry& entry, Point position,
                                      Color text, bool highlighted) {
    if (!info_font) {
        return;
    }
    Font& font = *info_font;
    if (!entry.summary) {
        renderer.draw_text(position, font, tr("Loading information..."));
        return;
    }
    const PuzzleSummary& summary = *entry.summary;
    const bool completed = entry.progress && entry.progress->completed;

    std::string line = title_line(entry);
    position.y += renderer.draw_text(position, font, line).height;

    line = std::to_string(summary.width) + "\xC3\x97" + std::to_string(summary.height);
    if (summary.multicolor) {
        line += std::string(" ") + tr("Multicolor");
    }
    if (summary.puzzle_count > 1) {
        // Only the first puzzle of a collection file opens; the count says there are more.
        const auto count = static_cast<unsigned long>(summary.puzzle_count);
        line += "    " + fill_in(tr_plural("First of {} puzzle", "First of {} puzzles", count),
                                 {std::to_string(count)});
    }
    // The record comes in a later step than the summary, so the line ends here until it is known
    // whether the puzzle was solved.
    if (!entry.progress) {
        renderer.draw_text(position, font, line);
        return;
    }
    line += std::string("    ") + tr("Completed:");
    if (completed) {
        line += std::string(" ") + tr_context("puzzle completed", "Yes") + "    " +
                fill_in(tr("Best time: {}"), {format_time(entry.progress->best_time, true)});
        renderer.draw_text(position, font, line);
        return;
    }
    // The line is split because the answer has a colour of its own; draw_piece tells where it
    // continues.
    position.x = draw_piece(renderer, font, position, line);
    renderer.set_draw_color(highlighted ? not_completed_on_selection : not_completed);
    renderer.draw_text(position, font, std::string(" ") + tr_context("puzzle completed", "No"));
    // Restores the row's text colour, as draw_row goes on to draw the grade.
    renderer.set_draw_color(text);
}
