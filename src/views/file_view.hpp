#pragma once

#include "views/view.hpp"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Button;
class Control;
class FileSelectionPanel;
class Font;
class ImageButton;
class ScrollingPanel;
class TextBox;
class Texture;

// The path bar of the file view: a path's components (root name, root directory, then each
// directory name) separated by ">", with the range [hide_start, hide_end) replaced by "...".
std::vector<std::string> path_components(const std::string& path);
int path_bar_width(Font& font, const std::vector<std::string>& components, int hide_start,
                   int hide_end);
// Widens the hidden range from the middle until the bar fits into available pixels; with
// nothing available every component is hidden.
std::pair<int, int> choose_hidden_range(Font& font, const std::vector<std::string>& components,
                                        int available);

// The file browser screen: the path bar with six navigation buttons, the directory list and
// the file name box with the Load or Save button. Mode 0 chooses a puzzle to play, mode 1 a
// file to save the edited puzzle to. The chosen path leaves as a navigation request.
class FileView : public View {
public:
    static constexpr int OPEN = 0;
    static constexpr int SAVE = 1;

    FileView(ViewManager* manager, int mode);
    ~FileView() override;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    uint32_t next_tick_ms() const override;

    void navigate_to(const std::string& path);
    void go_back();
    void go_forward();
    void go_up();
    void go_to_default_directory();
    void go_to_saved_directory();
    void go_to_component(int index);
    // An empty path takes the selected entry (open) or the typed name (save).
    void open_or_save(const std::string& path);

    int mode() const { return view_mode; }
    const std::deque<std::string>& directory_history() const { return history; }
    std::optional<std::size_t> current_position() const { return current; }
    std::string current_directory() const;
    std::pair<int, int> hidden_range() const { return {hide_start, hide_end}; }
    FileSelectionPanel& list() { return *file_list; }
    ScrollingPanel& scrolling_area() { return *list_area; }
    TextBox& file_name_box() { return *name_box; }
    Button& load_or_save_button() { return *action_button; }
    // The six navigation buttons: menu, default, saved, up, back, forward.
    ImageButton& navigation_button(int index) { return *navigation_buttons[index]; }

private:
    void show_current();
    void update_hidden_range();
    void update_path_bar_pointer(InputHandler& input);
    void update_tab_focus(InputHandler& input);
    void unfocus_all();
    void draw_path_bar(Renderer& renderer);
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
    std::array<std::shared_ptr<ImageButton>, 6> navigation_buttons;
    std::shared_ptr<Button> action_button;
    std::shared_ptr<TextBox> name_box;
    std::array<std::shared_ptr<Control>, 8> controls; // in focus order
    std::shared_ptr<ScrollingPanel> list_area;
    std::shared_ptr<FileSelectionPanel> file_list;
    std::unique_ptr<Font> bar_font;
    std::unique_ptr<Font> list_font;
    std::unique_ptr<Font> large_font;
    std::unique_ptr<Texture> nav_icons;
    std::unique_ptr<Texture> file_icons;
    std::string pending_directory;
    bool directory_pending = false;
};
