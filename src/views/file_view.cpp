// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/file_view.hpp"

#include "files/error_messages.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/solution_picture.hpp"
#include "paths/paths.hpp"
#include "paths/user_folders.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "platform/video_system.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "ui/file_entry.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/image_button.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/text_box.hpp"
#include "ui/tooltip.hpp"
#include "views/browser_settings.hpp"
#include "views/theme.hpp"
#include "views/typed_path.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Runs the folder browser around a history of visited folders and an index into it. Folder changes
// go through navigate_to, which edits that history, or through go_back and go_forward, which only
// move the index; all three end in show_current, which brings the list, name box, remembered
// folder and path bar into line. The list reports back through callbacks, and a folder it enters
// waits in pending_directory until the end of update. Chosen files pass through open_or_save,
// which ends in a request to the manager or in a dialog. Drawing and pointer handling share the
// positions set by resize and the hidden range of the path bar.
constexpr int margin = 32;
constexpr int button_gap = 16;
constexpr int separator_gap = 8;
constexpr int toolbar_gap = 8;
const std::string& separator = path_bar_separator;
const std::string& ellipsis = path_bar_ellipsis;

// Focus order of the controls.
enum ControlSlot { SORT_SLOT = 6, HIDDEN_SLOT = 7, NAME_SLOT = 8, ACTION_SLOT = 9 };

// NAME has no case of its own: it shares the default with any value not listed, so every order
// gets a caption.
std::string sort_caption(FileSortOrder order) {
    switch (order) {
    case FileSortOrder::SIZE:
        return tr("Sort: Size");
    case FileSortOrder::COMPLETION:
        return tr("Sort: Completion");
    case FileSortOrder::DIFFICULTY:
        return tr("Sort: Difficulty");
    default:
        return tr("Sort: Name");
    }
}

std::string hidden_caption(bool shown) {
    return shown ? tr("Hidden files: Shown") : tr("Hidden files: Not shown");
}

// Thousands separated by commas: 10,000.
std::string with_separators(int number) {
    // Commas go in from the right, so the positions still to come on the left are not shifted. For
    // 1234567 the first goes in at 4, giving "1234,567", the next at 1, giving "1,234,567". A
    // number of three digits starts at 0 and skips the loop. Takes counts of zero or more, since a
    // minus sign would be counted as a digit.
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// The values index navigation_buttons, tooltips and the first six entries of controls, so their
// order must match all three, and SORT_SLOT follows on at 6. BACK and FORWARD must stay adjacent,
// because draw_tooltip uses i - BACK to index card_history_tooltips.
enum NavigationButton { MENU, DEFAULT, SAVED, UP, BACK, FORWARD };

// Each names the key that does the same.
const std::array<const char*, 6> tooltips = {
    tr_noop("Open menu (Escape)"), tr_noop("Go to default puzzles"), tr_noop("Go to saved puzzles"),
    tr_noop("Go up (Backspace)"),  tr_noop("Go back (Left)"),        tr_noop("Go forward (Right)"),
};
// Among cards the plain arrows move the selection.
const std::array<const char*, 2> card_history_tooltips = {tr_noop("Go back (Alt+Left)"),
                                                          tr_noop("Go forward (Alt+Right)")};
// Kept untranslated here; draw_tooltip passes it through tr each time it is shown.
const char* const sort_tooltip = tr_noop("Sort by name, size, completion or difficulty");
const char* const hidden_tooltip = tr_noop("Show or hide hidden files and folders (Ctrl+H)");

// go_up and go_to_component climb by parent paths, so the history needs absolute ones: a bare
// "puzzles" has no parent to go to. The error_code overload does not throw on a failed lookup, and
// the path then comes back as it was given.
std::string absolute_path(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace

// The order matters: fonts and icons come first because the buttons and the list are handed
// pointers to them, then the controls, then the list, and the first folder last, since showing it
// touches nearly all of them. Final positions are set by resize.
FileView::FileView(ViewManager* manager, int mode, const std::string& start_directory)
    : View(manager), view_mode(mode) {
    VideoSystem& video = *manager->video_system();
    const Paths& paths = *manager->paths();
    bar_font = load_view_font(*manager, FontFace::regular, theme::small_point_size);
    list_font = load_view_font(*manager, FontFace::regular, theme::list_point_size);
    large_font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    nav_icons =
        video.load_image(*manager->renderer(), paths.images_dir() + paths.separator + "nav.png");
    file_icons =
        video.load_image(*manager->renderer(), paths.images_dir() + paths.separator + "file.png");

    // Each navigation button is held twice, by its own array and by controls, so that focus,
    // update and draw can treat all ten controls alike.
    for (int i = 0; i < 6; ++i) {
        navigation_buttons[i] = std::make_shared<ImageButton>(nav_icons.get(), i);
        controls[i] = navigation_buttons[i];
    }
    size_navigation_buttons();
    // Inside the constructor the parameter hides the member of the same name and is not captured,
    // hence this->manager.
    navigation_buttons[MENU]->callback = [this] {
        this->manager->set_action(ViewManager::SHOW_MENU, "");
    };
    navigation_buttons[DEFAULT]->callback = [this] { go_to_default_directory(); };
    navigation_buttons[SAVED]->callback = [this] { go_to_saved_directory(); };
    navigation_buttons[UP]->callback = [this] { go_up(); };
    navigation_buttons[BACK]->callback = [this] { go_back(); };
    navigation_buttons[FORWARD]->callback = [this] { go_forward(); };

    // Both toggle captions are only starting values; apply_browser_settings replaces them below
    // with those for the stored settings.
    sort_button = std::make_shared<Button>(list_font.get(), sort_caption(FileSortOrder::NAME));
    sort_button->callback = [this] { cycle_sort_order(); };
    hidden_button = std::make_shared<Button>(list_font.get(), hidden_caption(false));
    hidden_button->callback = [this] { toggle_hidden_files(); };
    // Indexed by mode, so the order must follow OPEN, SAVE, IMPORT_PICTURE, EXPORT_PICTURE (0 to
    // 3). A mode outside that range gets "Load" instead of reading past the array.
    const char* const captions[] = {tr("Load"), tr("Save"), tr("Import"), tr("Export")};
    action_button = std::make_shared<Button>(
        large_font.get(), mode >= OPEN && mode <= EXPORT_PICTURE ? captions[mode] : tr("Load"));
    // An empty path tells open_or_save to take the name box, or the selected entry.
    action_button->callback = [this] { open_or_save(""); };
    name_box = std::make_shared<TextBox>(large_font.get());
    controls[SORT_SLOT] = sort_button;
    controls[HIDDEN_SLOT] = hidden_button;
    controls[NAME_SLOT] = name_box;
    controls[ACTION_SLOT] = action_button;

    file_list = std::make_shared<FileSelectionPanel>(&manager->save_manager(), bar_font.get(),
                                                     list_font.get(), file_icons.get(), "");
    // Only notes the folder. The history is changed at the end of update, once the controls and
    // the list have had their turn; if several folders are reported before that, the last one
    // counts.
    file_list->set_on_directory_changed([this](const std::string& path) {
        pending_directory = path;
        directory_pending = true;
    });
    file_list->set_on_activate([this](const std::string& path) { open_or_save(path); });
    // The name is remembered as well as shown, so that show_current can tell a name put there by a
    // selection from one the player typed. Dropping the focus hands keys such as Backspace and the
    // arrows back to browsing.
    file_list->set_on_select([this](const std::string&) {
        name_from_selection = file_list->selected_name();
        name_box->set_text(name_from_selection);
        unfocus_all();
    });
    file_list->set_scale(manager->ui_scale());
    // Each mode lists the files it can take: puzzles to open or save over, pictures to import,
    // and pictures in the formats written to export over.
    if (mode == IMPORT_PICTURE) {
        // The extensions are fetched once and moved into the filter's own capture, so the filter
        // does not rely on anything local to the constructor.
        file_list->set_file_filter(
            [extensions = video.picture_extensions()](const std::string& name) {
                return has_extension_among(name, extensions);
            });
    } else if (mode == EXPORT_PICTURE) {
        file_list->set_file_filter(
            [](const std::string& name) { return picture_format_of(name).has_value(); });
    }
    if (mode == OPEN) {
        file_list->set_grades(&manager->puzzle_grades());
    }
    // Needs the list and both toggle buttons to exist, and comes before the first folder is shown
    // so that the list already has its order and hidden files setting. The scrolling area is not
    // needed yet.
    apply_browser_settings();
    list_area = std::make_shared<ScrollingPanel>();
    list_area->set_scale(manager->ui_scale());
    list_area->set_content(file_list);

    // When a file is to be written, the player can type its name at once.
    if (chooses_target()) {
        name_box->focus();
    }

    // A remembered folder may have gone since it was last shown. Pictures live apart from
    // puzzles: import and export share a folder of their own, the home folder at first.
    const bool pictures = mode == IMPORT_PICTURE || mode == EXPORT_PICTURE;
    const std::string remembered = pictures       ? manager->last_picture_directory()
                                   : mode == SAVE ? manager->last_save_directory()
                                                  : manager->last_open_directory();
    // The candidates are tried in order: the requested folder, the remembered one, then the
    // starting place of the mode. With an error_code, is_directory answers false for an
    // unreachable folder instead of throwing, so the next candidate gets its turn. Pictures fall
    // back to the saved puzzles folder when no home folder is known.
    std::error_code error;
    if (!start_directory.empty() && fs::is_directory(start_directory, error)) {
        navigate_to(start_directory);
    } else if (!remembered.empty() && fs::is_directory(remembered, error)) {
        navigate_to(remembered);
    } else if (pictures && !home_directory().empty()) {
        navigate_to(home_directory());
    } else if (mode == SAVE || pictures) {
        go_to_saved_directory();
    } else {
        go_to_default_directory();
    }
}

FileView::~FileView() = default;

// Empty until the first navigation has set an index.
std::string FileView::current_directory() const {
    return current ? history[*current] : "";
}

// Works like a web browser's history: going somewhere new drops the entries ahead of the current
// one. With A, B, C and the index on A, a visit to D leaves A, D and the index on D. Navigating to
// the folder already current adds no entry and just shows it again.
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

// Moves only the index, so the entries ahead stay available to go_forward. At the oldest entry
// nothing happens.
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

// "/home/x" leads to "/home". The parent of "/" is "/" itself, which navigate_to recognises as the
// current folder, so repeated presses at the root add no history.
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
    // Made on first use, together with any missing parent folders.
    if (!fs::exists(directory, error)) {
        fs::create_directories(directory, error);
    }
    navigate_to(absolute_path(directory));
}

// Index counts from the left of the path bar, while climbing starts from the right, hence count -
// 1 - index steps. With four components, index 1 climbs 4 - 1 - 1 = 2 parents; the last index
// climbs none and shows the same folder again. This relies on path_components giving one component
// for each parent step.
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
        // When the list went into the folder by itself, it is already there and must not be set
        // again.
        if (file_list->current_directory() != directory) {
            file_list->set_directory(directory);
        }
        // The list may have entered the folder itself. A name from the folder left behind
        // means nothing here; a name the player typed to save under is kept.
        if (directory != shown_directory) {
            // When opening or importing, the box is emptied on every change of folder. When saving
            // or exporting, it is emptied only if it still holds exactly the name the last
            // selection put there.
            if (!chooses_target() || name_box->text() == name_from_selection) {
                name_box->set_text("");
            }
            name_from_selection.clear();
            shown_directory = directory;
        }
        file_list->set_size(list_area->width, file_list->height);
        list_area->set_size(list_area->width, list_area->height);
        // Aligning the top of the list with the top of the area undoes the scrolling left from
        // before.
        file_list->set_position(file_list->x, list_area->y);
        // Stored on every show, so stepping back and forward also changes where the next view of
        // this mode starts.
        if (view_mode == IMPORT_PICTURE || view_mode == EXPORT_PICTURE) {
            manager->remember_picture_directory(directory);
        } else if (view_mode == SAVE) {
            manager->remember_save_directory(directory);
        } else {
            manager->remember_open_directory(directory);
        }
    }
    update_hidden_range();
}

// Measuring text is saved for when the path changes; a change of window width only repeats the
// choice of what to hide. rescale empties measured_path to force a fresh measurement of the same
// path.
void FileView::update_hidden_range() {
    const std::string shown = current ? history[*current] : std::string();
    if (shown != measured_path || metrics.component_widths.size() != components.size()) {
        measured_path = shown;
        components = path_components(shown);
        // Checked before measuring, so the cache can pass the limit by the components of one path
        // before it is emptied and filled again.
        if (measured_widths.size() > max_measured_widths) {
            measured_widths.clear();
        }
        metrics = measure_path_bar(*bar_font, components, &measured_widths);
    }
    // Keeps room for the six buttons and 160 pixels of spacing. A window 1280 wide with buttons of
    // 48 leaves 1280 - (288 + 160) = 832; one 400 wide would give -48, which becomes 0.
    const int available = std::max(0, width - (6 * navigation_buttons[UP]->width + 160));
    // The hidden components run from hide_start up to but not including hide_end; equal values
    // mean that nothing is hidden.
    std::tie(hide_start, hide_end) = choose_hidden_range(metrics, available);
}

// Runs in two passes. An empty path is first turned into a real one, by open_typed_path or by
// activating the selected entry, and a file found that way comes back here with its full path.
// With an empty name box, saving and exporting do nothing, since there is no name to write to.
void FileView::open_or_save(const std::string& path) {
    if (path.empty()) {
        const std::string typed = name_box->text();
        if (!typed.empty() && current) {
            open_typed_path(typed);
        } else if (!chooses_target()) {
            file_list->activate_selected();
        }
        return;
    }
    if (view_mode == IMPORT_PICTURE) {
        manager->set_action(ViewManager::IMPORT_PICTURE, path);
        return;
    }
    if (view_mode != SAVE && view_mode != EXPORT_PICTURE) {
        // A puzzle the list already found unreadable is explained here, and the player
        // stays in the folder.
        for (const FileEntry& entry : file_list->file_entries()) {
            // The order of the tests matters: explain_unreadable reads the file again, so it comes
            // last and runs only for an entry already marked with a problem. If the file reads
            // well by now, it returns false and the puzzle is opened as usual.
            if (entry.path == path && entry.loaded() && !entry.problem.empty() &&
                explain_unreadable(entry)) {
                return;
            }
        }
        manager->set_action(ViewManager::OPEN_PUZZLE, path);
        return;
    }
    const ViewManager::Action write =
        view_mode == EXPORT_PICTURE ? ViewManager::EXPORT_PICTURE : ViewManager::SAVE_PUZZLE;
    std::error_code error;
    // A new file goes straight out as a request; an existing one needs the player's consent first.
    if (!fs::exists(path, error)) {
        manager->set_action(write, path);
        return;
    }
    // The dialog's callbacks run after this method has returned, so they hold copies of the
    // manager pointer, the path and the action. They do not capture this, and so do not depend on
    // the view still being there.
    ViewManager* views = manager;
    const std::string message = fill_in(tr("Are you sure you want to overwrite the file \"{0}\"?"),
                                        {fs::path(path).filename().string()});
    views->show_dialog(
        message, DialogKind::YES_NO, [views, path, write] { views->set_action(write, path); },
        [views] { views->set_action(ViewManager::DISMISS_DIALOG, ""); },
        [views] { views->set_action(ViewManager::DISMISS_DIALOG, ""); });
}

// Needs a current folder to resolve against, which open_or_save checks before calling. Folders are
// tested first in every mode, so typing a folder's name while saving enters it instead of making a
// file name of it.
void FileView::open_typed_path(const std::string& typed) {
    const std::string path = resolve_typed_path(typed, history[*current], home_directory());
    std::error_code error;
    if (fs::is_directory(path, error)) {
        // Emptied by hand because show_current would keep it as a typed file name when saving or
        // exporting.
        name_box->set_text("");
        navigate_to(path);
        return;
    }
    if (chooses_target()) {
        fs::path full(path);
        // Added before open_or_save runs, so the overwrite question is asked about the final name.
        // On export "cat" becomes "cat.png", on save "cat.non"; "cat.v2" already has an extension
        // and stays as typed.
        if (!full.has_extension()) {
            full.replace_extension(view_mode == EXPORT_PICTURE ? ".png" : ".non");
        }
        open_or_save(full.string());
        return;
    }
    if (fs::exists(path, error)) {
        open_or_save(path);
    } else {
        show_not_found(typed);
    }
}

void FileView::show_not_found(const std::string& typed) {
    ViewManager* views = manager;
    // However the dialog is closed, the result is the same, so one callback serves for all three.
    const auto dismiss = [views] { views->set_action(ViewManager::DISMISS_DIALOG, ""); };
    views->show_dialog(fill_in(tr("There is no file or folder named \"{0}\"."), {typed}),
                       DialogKind::OKAY, dismiss, dismiss, dismiss);
}

bool FileView::explain_unreadable(const FileEntry& entry) {
    try {
        // The puzzle itself is thrown away; the read is made for the exception, whose details go
        // into the message.
        load_puzzle_file(entry.path);
    } catch (const std::exception& error) {
        ViewManager* views = manager;
        const auto dismiss = [views] { views->set_action(ViewManager::DISMISS_DIALOG, ""); };
        views->show_dialog(load_error_message(entry.path, error), DialogKind::OKAY, dismiss,
                           dismiss, dismiss);
        return true;
    }
    return false; // mended since it was listed
}

// Takes the first entry whose name matches exactly, and leaves the selection alone when there is
// none.
void FileView::select_file(const std::string& name) {
    const std::vector<FileEntry>& entries = file_list->file_entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) {
            file_list->select(static_cast<int>(i));
            file_list->scroll_into_view(list_area->rect());
            list_area->set_size(list_area->width, list_area->height);
            return;
        }
    }
}

void FileView::apply_browser_settings() {
    const BrowserSettings settings = load_browser_settings(*manager);
    file_list->set_show_hidden(settings.show_hidden);
    file_list->set_sort_order(settings.sort_order);
    update_toggle_captions();
}

// Steps through name, size, completion, difficulty and back to name, starting from the order the
// list has now. The stored settings are loaded in full first, so that writing them back keeps the
// hidden files choice.
void FileView::cycle_sort_order() {
    BrowserSettings settings = load_browser_settings(*manager);
    switch (file_list->sort_order()) {
    case FileSortOrder::NAME:
        settings.sort_order = FileSortOrder::SIZE;
        break;
    case FileSortOrder::SIZE:
        settings.sort_order = FileSortOrder::COMPLETION;
        break;
    case FileSortOrder::COMPLETION:
        settings.sort_order = FileSortOrder::DIFFICULTY;
        break;
    default:
        settings.sort_order = FileSortOrder::NAME;
        break;
    }
    file_list->set_sort_order(settings.sort_order);
    store_browser_settings(*manager, settings);
    update_toggle_captions();
}

void FileView::toggle_hidden_files() {
    BrowserSettings settings = load_browser_settings(*manager);
    settings.show_hidden = !file_list->shows_hidden();
    file_list->set_show_hidden(settings.show_hidden);
    store_browser_settings(*manager, settings);
    // From here on a name left in the box counts as typed, so saving and exporting keep it when
    // the folder changes.
    name_from_selection.clear();
    update_toggle_captions();
    // The list was read again: back to its top.
    if (list_area) {
        file_list->set_position(file_list->x, list_area->y);
        list_area->set_size(list_area->width, list_area->height);
    }
}

void FileView::update_toggle_captions() {
    sort_button->set_caption(sort_caption(file_list->sort_order()));
    hidden_button->set_caption(hidden_caption(file_list->shows_hidden()));
    // The hidden files button stands to the right of the sort button, whose width can change with
    // its caption, so the row is laid out again.
    layout_toolbar();
}

void FileView::layout_toolbar() {
    const int top = scaled(margin) + navigation_buttons[MENU]->height + scaled(toolbar_gap);
    sort_button->set_position(scaled(margin), top);
    hidden_button->set_position(sort_button->x + sort_button->width + scaled(button_gap), top);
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

// The soonest need of any control or of the list decides. A folder waiting in pending_directory is
// only applied by update, so frames must keep coming until then.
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

    // One turn of the wheel moves half the visible height: 300 pixels for an area 600 high. The
    // amount is assigned, not added up, and is set ahead of the area's own update further down.
    if (input.wheel_y() < 0) {
        list_area->pending_scroll = -(list_area->height / 2);
    } else if (input.wheel_y() > 0) {
        list_area->pending_scroll = list_area->height / 2;
    }

    if (input.key_pressed(KEY_TAB)) {
        update_tab_focus(input);
    }

    // Read after Tab has moved the focus and then kept for the rest of the frame, so the shortcuts
    // below agree on whether keys belong to the name box.
    const bool typing = name_box->has_focus();
    // Among cards the plain arrows move between them; Alt with an arrow always goes back or
    // forward.
    const bool alt_arrow = input.key_pressed_with(KEY_LEFT, MODIFIER_ALT) ||
                           input.key_pressed_with(KEY_RIGHT, MODIFIER_ALT);
    if (!typing && (!file_list->shows_cards() || alt_arrow)) {
        // Every press counts, so quick taps during a slow frame still step through history.
        const int back = input.key_press_count(KEY_LEFT) + input.key_press_count(KEY_KP_4);
        const int forward = input.key_press_count(KEY_RIGHT) + input.key_press_count(KEY_KP_6);
        // Three quick presses give three steps; those beyond the oldest entry do nothing. If both
        // directions were pressed in one frame, only the steps back are taken.
        for (int i = 0; i < back; ++i) {
            go_back();
        }
        if (back == 0) {
            for (int i = 0; i < forward; ++i) {
                go_forward();
            }
        }
    }
    if (input.key_pressed(KEY_UP) || input.key_pressed(KEY_DOWN)) {
        unfocus_all();
    }
    if (input.key_pressed_with(KEY_H, MODIFIER_CTRL)) {
        toggle_hidden_files();
    }
    // Backspace must keep deleting characters while a name is typed; Alt+Up goes up in either
    // case.
    if ((!typing && input.key_pressed(KEY_BACKSPACE)) ||
        input.key_pressed_with(KEY_UP, MODIFIER_ALT)) {
        go_up();
    }

    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::SHOW_MENU, "");
    }

    if (typing && (input.key_pressed(KEY_RETURN) || input.key_pressed(KEY_KP_ENTER))) {
        open_or_save("");
    }

    for (const auto& control : controls) {
        control->update(elapsed_ms, input);
    }
    // Must be set before list_area->update, so that the list knows in this frame that keys are
    // meant for the name box.
    file_list->set_text_entry_active(typing);
    list_area->update(elapsed_ms, input);

    // Scrolling up past the start would leave a gap above the first row, so the top of the list is
    // held at the top of the area.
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
    const Point mouse = input.mouse_position();
    const int count = static_cast<int>(components.size());
    bool hovered = false;
    int chosen = -1;
    int x = path_bar_x;
    for (int i = 0; i < count; ++i) {
        // A separator stands before every visible component but the first, and before the
        // ellipsis. With six components and a hidden range of 1 to 4, the bar reads component 0,
        // separator, ellipsis, separator, component 4, separator, component 5; components 2 and 3
        // add no width at all.
        if (i != 0 && (i <= hide_start || i >= hide_end)) {
            x += metrics.separator_width + scaled(separator_gap);
        }
        if (i == hide_start && hide_start < hide_end) {
            x += metrics.ellipsis_width + scaled(separator_gap);
        } else if (i < hide_start || i >= hide_end) {
            const Rect area{x, path_bar_y, metrics.component_widths[i], metrics.line_height};
            if (contains(area, mouse)) {
                hovered = true;
                if (input.mouse_pressed(MOUSE_LEFT)) {
                    chosen = i;
                    break;
                }
            }
            x += area.width + scaled(separator_gap);
        }
    }
    // Done after the loop, because going to a component replaces the components, metrics and
    // hidden range the loop reads.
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
    const bool backwards = input.key_pressed_with(KEY_TAB, MODIFIER_SHIFT);
    int focused = -1;
    for (int i = 0; i < count; ++i) {
        if (controls[i]->has_focus()) {
            focused = i;
            break;
        }
    }
    // With nothing focused, Tab starts at the menu button and Shift+Tab at the name box.
    if (focused < 0) {
        (backwards ? controls[NAME_SLOT] : controls[MENU])->focus();
        return;
    }
    controls[focused]->unfocus();
    // Wraps at both ends of the ten controls: forward from 9 gives 10 % 10 = 0. Adding count keeps
    // the backward step from going negative: from 0 it gives (0 + 10 - 1) % 10 = 9.
    const int next = backwards ? (focused + count - 1) % count : (focused + 1) % count;
    controls[next]->focus();
}

// Each part is placed from the ones before it: the navigation buttons fix the height of the path
// bar and toolbar, the toolbar fixes the top of the list, and the list fixes the bottom row. The
// base class goes first, as width and height are read throughout.
void FileView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);

    int right = width - scaled(margin);
    // Laid out from the right edge inwards, so FORWARD ends up outermost and MENU nearest the
    // path.
    for (int i = 5; i >= 0; --i) {
        ImageButton& button = *navigation_buttons[i];
        button.set_position(right - button.width, scaled(margin));
        right = button.x - scaled(button_gap);
    }

    path_bar_x = scaled(margin);
    path_bar_y = scaled(margin) + navigation_buttons[MENU]->height / 2 - text_height(separator) / 2;
    update_hidden_range();

    layout_toolbar();
    const int list_top = sort_button->y + sort_button->height + scaled(toolbar_gap);
    file_list->set_size(width - 2 * scaled(margin), file_list->height);
    list_area->set_position(scaled(margin), list_top);
    // The list takes the height left over. For a window 720 high, a list top of 130 and a button
    // of 40, at a scale that leaves layout pixels unchanged, it gets 720 - 130 - 16 - 40 - 32 =
    // 502.
    list_area->set_size(width - 2 * scaled(margin), height - list_top - scaled(button_gap) -
                                                        action_button->height - scaled(margin));
    file_list->set_position(file_list->x, list_area->y);

    const int row_y = list_area->y + list_area->height + scaled(button_gap);
    name_box->set_position(scaled(margin), row_y);
    // The 80 is two margins of 32 plus a gap of 16 between the box and the button; it must change
    // along with those constants.
    name_box->set_size(width - action_button->width - scaled(80), name_box->height);
    action_button->set_position(width - action_button->width - scaled(margin), row_y);
}

int FileView::scaled(int layout_pixels) const {
    return manager->ui_scale().scaled(layout_pixels);
}

void FileView::size_navigation_buttons() {
    // A button's side is a quarter of the icon image's height, so an image 192 high gives 48
    // before scaling. Without an image the buttons shrink to nothing.
    const int side = nav_icons ? scaled(nav_icons->height() / 4) : 0;
    for (const auto& button : navigation_buttons) {
        button->set_size(side, side);
    }
}

// The fonts are changed in place, so the pointers held by the buttons and the list stay good. All
// sizes that depend on font or scale are renewed before resize, which positions things by them.
void FileView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *bar_font, theme::small_point_size);
    rescale_view_font(*manager, *list_font, theme::list_point_size);
    rescale_view_font(*manager, *large_font, theme::medium_point_size);
    // Both hold results for the old font size. With the path unchanged, update_hidden_range would
    // go on using the old widths if measured_path were kept.
    measured_widths.clear();
    measured_path.clear();
    for (Button* button : {sort_button.get(), hidden_button.get(), action_button.get()}) {
        button->set_caption(button->caption());
    }
    name_box->fit_height_to_font();
    size_navigation_buttons();
    file_list->set_scale(manager->ui_scale());
    list_area->set_scale(manager->ui_scale());
    resize(new_width, new_height);
}

// The order is the stacking order: the tooltip comes last because it hangs below its button and
// may cover the toolbar or the list.
void FileView::draw(Renderer& renderer) {
    renderer.set_draw_color(theme::background);
    renderer.fill_rect({0, 0, width, height});

    if (current) {
        draw_path_bar(renderer);
    }

    for (const auto& control : controls) {
        control->draw(renderer);
    }
    draw_loading_status(renderer);

    renderer.set_draw_color(theme::list_background);
    renderer.fill_rect(list_area->rect());
    list_area->draw(renderer);

    draw_tooltip(renderer);
}

void FileView::draw_path_bar(Renderer& renderer) {
    const int count = static_cast<int>(components.size());
    renderer.set_draw_color(theme::text);
    int x = path_bar_x;
    const int y = path_bar_y;
    for (int i = 0; i < count; ++i) {
        if (i != 0 && (i <= hide_start || i >= hide_end)) {
            renderer.draw_text({x, y}, *bar_font, separator);
            x += metrics.separator_width + scaled(separator_gap);
        }
        // Drawn once, at the first hidden component, for the whole hidden run. It gets no
        // underline, which marks the components that can be clicked.
        if (i == hide_start && hide_start < hide_end) {
            renderer.draw_text({x, y}, *bar_font, ellipsis);
            x += metrics.ellipsis_width + scaled(separator_gap);
        } else if (i < hide_start || i >= hide_end) {
            renderer.draw_text({x, y}, *bar_font, components[i]);
            const int w = metrics.component_widths[i];
            const int underline_y = y + metrics.line_height;
            renderer.draw_line({x, underline_y}, {x + w, underline_y});
            x += w + scaled(separator_gap);
        }
    }
}

// While summaries are still being read, how far along it is, at the right of the toolbar.
void FileView::draw_loading_status(Renderer& renderer) {
    if (file_list->all_loaded()) {
        return;
    }
    const int total = static_cast<int>(file_list->file_entries().size());
    // The total is passed on its own to choose the plural form, since the numbers filled in are
    // already text, as in "Reading puzzles: 1,200 of 10,000".
    const std::string text =
        fill_in(tr_plural("Reading puzzles: {0} of {1}", "Reading puzzles: {0} of {1}",
                          static_cast<unsigned long>(total)),
                {with_separators(file_list->loaded_entries()), with_separators(total)});
    int text_w = 0;
    int text_h = 0;
    list_font->text_size(text, &text_w, &text_h);
    const int x = width - scaled(margin) - text_w;
    if (x < hidden_button->x + hidden_button->width + scaled(button_gap)) {
        return; // a narrow window has no room for it; the rows still say "Loading"
    }
    renderer.set_draw_color(theme::text);
    renderer.draw_text({x, sort_button->y + sort_button->height / 2 - text_h / 2}, *list_font,
                       text);
}

void FileView::draw_tooltip(Renderer& renderer) {
    const auto show = [&](const UIPanel& button, const std::string& text) {
        const int w = text_width(text);
        // Starts at the button's left edge unless the text would run off the window. With a width
        // of 800, a button at 700 and text of 150, it moves to 800 - 150 - 4 = 646.
        const int x = button.x + w < width ? button.x : width - w - 4;
        draw_tooltip_box(renderer, *bar_font, x, button.y + button.height + 2, text);
    };
    for (int i = 0; i < 6; ++i) {
        if (navigation_buttons[i]->is_hovered()) {
            const bool card_keys = file_list->shows_cards() && (i == BACK || i == FORWARD);
            show(*navigation_buttons[i],
                 tr(card_keys ? card_history_tooltips[i - BACK] : tooltips[i]));
            return;
        }
    }
    if (sort_button->is_hovered()) {
        show(*sort_button, tr(sort_tooltip));
    } else if (hidden_button->is_hovered()) {
        show(*hidden_button, tr(hidden_tooltip));
    }
}
