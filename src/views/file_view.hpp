// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/path_bar.hpp"
#include "views/view.hpp"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Button;
class Control;
struct FileEntry;
class FileSelectionPanel;
class Font;
class ImageButton;
class ScrollingPanel;
class TextBox;
class Texture;

// The file browser screen: the path bar with six navigation buttons, the sort and hidden
// files buttons, the directory list and the file name box with the Load or Save button.
// Mode 0 chooses a puzzle to play, mode 1 a file to save the edited puzzle to, mode 2 a
// picture to import into the editor and mode 3 a file to export the drawn picture to. The
// name box also takes a typed path: a folder is entered, a file opened or saved to. The
// chosen path leaves as a navigation request.
class FileView : public View {
public:
    static constexpr int OPEN = 0;
    static constexpr int SAVE = 1;
    static constexpr int IMPORT_PICTURE = 2;
    static constexpr int EXPORT_PICTURE = 3;

    // Opens at start_directory when it is given and exists, else where the mode remembers.
    FileView(ViewManager* manager, int mode, const std::string& start_directory = "");
    ~FileView() override;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;
    uint32_t next_tick_ms() const override;

    void navigate_to(const std::string& path);
    void go_back();
    void go_forward();
    void go_up();
    void go_to_default_directory();
    void go_to_saved_directory();
    void go_to_component(int index);
    // An empty path takes the name box: a typed folder is entered, a typed file opened (open)
    // or saved to (save); with an empty name box, the selected entry (open).
    void open_or_save(const std::string& path);
    // Selects the entry of that name in the folder shown and scrolls it into sight.
    void select_file(const std::string& name);
    void cycle_sort_order();
    void toggle_hidden_files();

    int mode() const { return view_mode; }
    // Whether the view chooses a file to write (save or export) rather than one to read.
    bool chooses_target() const { return view_mode == SAVE || view_mode == EXPORT_PICTURE; }
    const std::deque<std::string>& directory_history() const { return history; }
    std::optional<std::size_t> current_position() const { return current; }
    std::string current_directory() const;
    std::pair<int, int> hidden_range() const { return {hide_start, hide_end}; }
    FileSelectionPanel& list() { return *file_list; }
    ScrollingPanel& scrolling_area() { return *list_area; }
    TextBox& file_name_box() { return *name_box; }
    Button& load_or_save_button() { return *action_button; }
    Button& sort_order_button() { return *sort_button; }
    Button& hidden_files_button() { return *hidden_button; }
    // The six navigation buttons: menu, default, saved, up, back, forward.
    ImageButton& navigation_button(int index) { return *navigation_buttons[index]; }

private:
    // Layout pixels at the display scale.
    int scaled(int layout_pixels) const;
    void size_navigation_buttons();
    void show_current();
    void update_hidden_range();
    void update_path_bar_pointer(InputHandler& input);
    void update_tab_focus(InputHandler& input);
    void unfocus_all();
    void open_typed_path(const std::string& typed);
    void show_not_found(const std::string& path);
    // Shows why a puzzle the list found unreadable cannot be opened, read afresh, so that the
    // player stays in the folder; false when it reads well by now.
    bool explain_unreadable(const FileEntry& entry);
    void apply_browser_settings();
    void update_toggle_captions();
    void layout_toolbar();
    void draw_path_bar(Renderer& renderer);
    void draw_loading_status(Renderer& renderer);
    void draw_tooltip(Renderer& renderer);
    int text_width(const std::string& text) const;
    int text_height(const std::string& text) const;

    int view_mode;
    std::deque<std::string> history;
    std::optional<std::size_t> current;
    int path_bar_x = 0;
    int path_bar_y = 0;
    int hide_start = 0;
    int hide_end = 0;
    // The shown path's components and their widths, measured when the path changes.
    std::string measured_path;
    std::vector<std::string> components;
    PathBarMetrics metrics;
    // Component widths in the bar's font, kept between folders.
    std::unordered_map<std::string, int> measured_widths;
    static constexpr std::size_t max_measured_widths = 4096;
    std::array<std::shared_ptr<ImageButton>, 6> navigation_buttons;
    std::shared_ptr<Button> sort_button;
    std::shared_ptr<Button> hidden_button;
    std::shared_ptr<Button> action_button;
    std::shared_ptr<TextBox> name_box;
    std::array<std::shared_ptr<Control>, 10> controls; // in focus order
    std::shared_ptr<ScrollingPanel> list_area;
    std::shared_ptr<FileSelectionPanel> file_list;
    std::unique_ptr<Font> bar_font;
    std::unique_ptr<Font> list_font;
    std::unique_ptr<Font> large_font;
    std::unique_ptr<Texture> nav_icons;
    std::unique_ptr<Texture> file_icons;
    std::string pending_directory;
    bool directory_pending = false;
    // The name the last selection put into the name box: cleared with the folder it was in.
    std::string name_from_selection;
    std::string shown_directory;
};
