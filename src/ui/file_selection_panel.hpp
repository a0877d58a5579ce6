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
class Texture;

// The list of a directory's folders and puzzle files in the file browser: one row per entry
// with an icon and its name; puzzle files also show their summary, completion, best time and
// a thumbnail, or why they cannot be played. The list appears at once; summaries and
// progress records are loaded a few at a time within a time budget each frame, the rows in
// sight first.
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
    // Moves the panel so that the selected row lies inside clip.
    void scroll_into_view(Rect clip);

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
    void load_step(int index);
    void load_within_budget(Rect clip);
    void sort_entries();
    void update_mouse(InputHandler& input, Rect clip);
    void update_keys(InputHandler& input, Rect clip);
    void draw_row(Renderer& renderer, int index);
    void draw_icon(Renderer& renderer, FileEntry& entry, int index, Rect area);
    void draw_summary(Renderer& renderer, const FileEntry& entry, Point position, Color text);
    void draw_problem(Renderer& renderer, const FileEntry& entry, Point position);
    void release_thumbnails_outside(RowRange drawn);
    void request_grades();
    // Takes the answers that arrived into the entries; true when any did.
    bool collect_grades();
    // The grade word of a row: empty until graded, "?" without a grade.
    static std::string grade_label(const FileEntry& entry);
    // The grade at the right of the row's first line, in the colour set.
    void draw_grade(Renderer& renderer, const FileEntry& entry, Rect row);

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
    std::vector<int> thumbnail_rows; // indices of the entries holding a thumbnail
    PuzzleGrades* grades = nullptr;
    std::uint64_t collected_grades_version = 0;
    PathCallback on_activate;
    PathCallback on_select;
    PathCallback on_directory_changed;
};
