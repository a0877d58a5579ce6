// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/file_entry.hpp"
#include "ui/ui_panel.hpp"
#include "ui/ui_scale.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Font;
class PuzzleGrades;
class SaveManager;
class SolvedPuzzles;
class Texture;

// The list of a directory's folders and puzzle files in the file browser: one row per entry
// with an icon and its name; puzzle files also show their summary, completion, best time and
// a thumbnail, or why they cannot be played, and folders how many of their puzzles are
// solved. At a wide size the entries are cards in a grid instead: a large thumbnail, the
// name, the title and the completion. The list appears at once; summaries, progress records
// and folder counts are loaded a few at a time within a time budget each frame, the entries
// in sight first.
class FileSelectionPanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;
    using PathCallback = std::function<void(const std::string&)>;

    // Loading stops for the frame once this much time went into it (at least one entry is
    // loaded each frame).
    static constexpr std::chrono::microseconds default_load_budget{8000};

    FileSelectionPanel(SaveManager* save_manager, Font* name_font, Font* info_font, Texture* icons,
                       std::string directory);

    void set_on_activate(PathCallback callback) { on_activate = std::move(callback); }
    void set_on_select(PathCallback callback) { on_select = std::move(callback); }
    void set_on_directory_changed(PathCallback callback) {
        on_directory_changed = std::move(callback);
    }

    void set_directory(const std::string& path);
    // Lists the directory again; an unreadable directory lists nothing.
    void refresh();
    void select(int index);
    void activate(int index);
    void activate_selected();
    std::string selected_name() const;
    // Moves the panel so that the selected entry lies inside clip.
    void scroll_into_view(Rect clip);
    // The width decides between rows and cards; the height is always that of the entries.
    void set_size(int new_width, int new_height) override;

    // Hidden files and folders (names starting with a dot) are listed only when shown; a
    // change lists the directory again.
    void set_show_hidden(bool show);
    bool shows_hidden() const { return show_hidden; }
    // Puzzle files are put in this order once their summaries are all loaded; the selected
    // entry stays selected.
    void set_sort_order(FileSortOrder order);
    FileSortOrder sort_order() const { return order; }
    void set_load_budget(std::chrono::microseconds budget) { load_budget = budget; }
    // The files listed besides folders: puzzle files with their summaries by default; with a
    // filter, the files whose names it accepts, as plain files (pictures to import, say).
    // A change lists the directory again.
    void set_file_filter(std::function<bool(const std::string& name)> accepts);
    // The grades of the puzzles are asked of grades (not owned; none by default) and shown
    // in their rows as they arrive.
    void set_grades(PuzzleGrades* grades);
    // While a text box of the host has the focus, Return, Home and End are its keys.
    void set_text_entry_active(bool active) { text_entry_active = active; }

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    // Every frame while summaries are still being read.
    uint32_t next_tick_ms() const override;

    const std::string& current_directory() const { return directory; }
    const std::vector<FileEntry>& file_entries() const { return entries; }
    int selected_index() const { return selected; }
    bool selection_valid() const { return has_selection; }
    int loaded_entries() const { return loaded_count; }
    bool all_loaded() const { return loaded_count == static_cast<int>(entries.size()); }
    int row_height() const;
    // At scale 1: the narrowest width laid out as cards, and a card's size and spacing.
    static constexpr int base_card_layout_width = 900;
    static constexpr int base_card_width = 224;
    static constexpr int base_card_height = 220;
    static constexpr int base_card_gap = 16;
    bool shows_cards() const;
    // Cards side by side (1 in rows).
    int columns() const;
    // Where entry i is drawn, in window coordinates.
    Rect entry_rect(int index) const;
    // The entry at a window point, or -1.
    int entry_at(Point point) const;
    // Sizes the rows and icons by the display scale (the fonts are the owner's).
    void set_scale(UiScale new_scale);
    // Thumbnails kept in textures at most; rows out of sight give theirs up first.
    static constexpr int max_thumbnails = 160;
    int thumbnail_count() const { return static_cast<int>(thumbnail_rows.size()); }

private:
    struct RowRange {
        int first = 0;
        int end = 0;
    };

    RowRange rows_in(Rect clip) const;
    int content_height() const;
    int card_gap() const { return scale.scaled(base_card_gap); }
    // The left edge of the first column of cards.
    int cards_left() const;
    int card_area_width() const;
    int card_width() const;
    void load_step(int index);
    void load_within_budget(Rect clip);
    void sort_entries();
    void update_mouse(InputHandler& input, Rect clip);
    void update_keys(InputHandler& input, Rect clip);
    // The entry the arrow and paging keys lead to among the cards, or -1.
    int card_key_target(InputHandler& input, Rect clip) const;
    void draw_row(Renderer& renderer, int index);
    void draw_icon(Renderer& renderer, FileEntry& entry, int index, Rect area);
    void draw_summary(Renderer& renderer, const FileEntry& entry, Point position, Color text,
                      bool highlighted);
    void draw_problem(Renderer& renderer, const FileEntry& entry, Point position);
    void draw_card(Renderer& renderer, int index);
    void draw_card_status(Renderer& renderer, const FileEntry& entry, Point position, int room,
                          bool highlighted);
    void draw_folder_tally(Renderer& renderer, const FileEntry& entry, Point position);
    // The summary's first line: the title (hidden until solved) and the author.
    std::string title_line(const FileEntry& entry) const;
    void count_solved(FileEntry& entry);
    void release_thumbnails_outside(RowRange drawn);
    void request_grades();
    // Takes the answers that arrived into the entries; true when any did.
    bool collect_grades();
    // The grade word of a row: empty until graded, "?" without a grade.
    static std::string grade_label(const FileEntry& entry);
    // The grade at the right of the row's first line, in the colour set.
    void draw_grade(Renderer& renderer, const FileEntry& entry, Rect row);
    // The grade on a card: a label in the top right corner of its picture.
    void draw_grade_badge(Renderer& renderer, const FileEntry& entry, Rect picture);

    SaveManager* save_manager;
    Font* name_font;
    Font* info_font;
    Texture* icons;
    UiScale scale;
    std::string directory;
    std::vector<FileEntry> entries;
    int selected = 0;
    bool has_selection = false;
    int loaded_count = 0;
    int next_to_load = 0; // entries before it are loaded, in listing order
    bool show_hidden = false;
    FileSortOrder order = FileSortOrder::NAME;
    bool sorted_by_order = true; // entries are in order, not just by name
    bool text_entry_active = false;
    std::function<bool(const std::string&)> file_filter;
    bool listed_this_frame = false;
    Rect last_clip;
    std::chrono::microseconds load_budget = default_load_budget;
    std::vector<int> thumbnail_rows;       // indices of the entries holding a thumbnail
    int tallies_pending = 0;               // folders whose solved puzzles are still to be counted
    const SolvedPuzzles* solved = nullptr; // brought up to date once a listing
    PuzzleGrades* grades = nullptr;
    std::uint64_t collected_grades_version = 0;
    PathCallback on_activate;
    PathCallback on_select;
    PathCallback on_directory_changed;
};
