#pragma once

#include "formats/puzzle_data.hpp"
#include "model/puzzle_grid.hpp"
#include "save/puzzle_progress.hpp"
#include "ui/ui_panel.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Font;
class SaveManager;
class Texture;

enum class FileEntryKind : int {
    DIRECTORY = 0,
    OTHER_FILE = 1,
    PUZZLE_FILE = 2,
};

// Puzzle files are told apart by their extension, case-sensitively: X.NON is an other file
// here, although the puzzle screen would open it as .non.
bool is_puzzle_file_name(const std::string& name);

struct FileEntry {
    std::string name; // without directory
    std::string path;
    FileEntryKind kind = FileEntryKind::OTHER_FILE;
    // Null until loaded; shared so that a record may outlive the panel's entry.
    std::shared_ptr<PuzzleSummary> summary;
    std::shared_ptr<PuzzleProgress> progress;
};

// Directories first, then by name comparing bytes (upper case before lower case).
bool entry_listed_before(const FileEntry& a, const FileEntry& b);

// Every filled cell as a square of its colour, scaled to fit rect with square cells and
// centred in it.
void draw_grid_thumbnail(Renderer& renderer, const PuzzleGrid& grid, Rect rect);

// The list of a directory's entries in the file browser: one row per entry with an icon and
// its name; puzzle files also show their summary, completion, best time and a thumbnail.
// Summaries and progress records are loaded lazily, one entry per frame.
class FileSelectionPanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;
    using PathCallback = std::function<void(const std::string&)>;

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

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    // Every frame while summaries are still being read.
    uint32_t next_tick_ms() const override;

    const std::string& current_directory() const { return directory; }
    const std::vector<FileEntry>& file_entries() const { return entries; }
    int selected_index() const { return selected; }
    bool selection_valid() const { return has_selection; }
    int loaded_entries() const { return loaded_count; }
    int row_height() const;

private:
    void load_next_summary();
    void draw_row(Renderer& renderer, int index);
    void draw_icon(Renderer& renderer, const FileEntry& entry, Rect area);
    void draw_summary(Renderer& renderer, const FileEntry& entry, Point position, Color text);

    SaveManager* save_manager;
    Font* name_font;
    Font* info_font;
    Texture* icons;
    std::string directory;
    std::vector<FileEntry> entries;
    int selected = 0;
    bool has_selection = false;
    int loaded_count = 0;
    PathCallback on_activate;
    PathCallback on_select;
    PathCallback on_directory_changed;
};
