// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_manager.hpp"

#include "files/error_messages.hpp"
#include "platform/input_handler.hpp"
#include "platform/video_system.hpp"
#include "save/recovery_file.hpp"
#include "text/translate.hpp"
#include "ui/file_entry.hpp"
#include "ui/folder_listing.hpp"
#include "ui/text_box.hpp"
#include "views/analyze_view.hpp"
#include "views/browser_settings.hpp"
#include "views/settings_view.hpp"
#include "views/colors_view.hpp"
#include "views/data_edit_view.hpp"
#include "views/file_view.hpp"
#include "views/help_view.hpp"
#include "views/import_picture_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/new_puzzle_view.hpp"
#include "views/puzzle_loading_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

namespace {

// The puzzle view nearest the top of the stack, or null.
PuzzleView* topmost_puzzle_view(const std::vector<std::shared_ptr<View>>& views) {
    // Walks from the top down, so the puzzle is found beneath a menu, a browser or a message box.
    // This lets the questions about unsaved changes work from any of those screens.
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (auto* puzzle_view = dynamic_cast<PuzzleView*>(view->get())) {
            return puzzle_view;
        }
    }
    return nullptr;
}

} // namespace

ViewManager::ViewManager(VideoSystem* video_system, Renderer* renderer, Paths* paths, int width,
                         int height, Settings settings)
    : video(video_system), render_target(renderer), resource_paths(paths), saves(paths),
      user_settings(std::move(settings)), window_width(width), window_height(height) {}

// Writes the values changed since the last periodic save in update, which would otherwise be lost
// with the manager.
ViewManager::~ViewManager() {
    user_settings.save_if_changed();
}

namespace {

const std::string last_open_directory_key = "last_open_folder";
const std::string last_save_directory_key = "last_save_folder";
const std::string last_picture_directory_key = "last_picture_folder";
const std::string show_contradictions_key = "show_contradictions";
const std::string auto_cross_key = "auto_cross";
const std::string check_key = "check_mistakes";
const std::string color_symbols_key = "color_symbols";

// The in-game menu of the open puzzle, or the main menu without one.
MenuView::Kind menu_kind_for(ViewManager::PuzzleMode mode) {
    switch (mode) {
    case ViewManager::PLAYING:
        return MenuView::PLAYING;
    case ViewManager::EDITING:
        return MenuView::EDITING;
    case ViewManager::NO_PUZZLE:
        break;
    }
    return MenuView::MAIN;
}

} // namespace

PlayAssists ViewManager::play_assists() const {
    const PlayAssists defaults;
    PlayAssists assists;
    assists.show_contradictions =
        user_settings.get_bool(show_contradictions_key, defaults.show_contradictions);
    assists.auto_cross = user_settings.get_bool(auto_cross_key, defaults.auto_cross);
    assists.check = user_settings.get_bool(check_key, defaults.check);
    assists.color_symbols = user_settings.get_bool(color_symbols_key, defaults.color_symbols);
    return assists;
}

void ViewManager::set_play_assists(const PlayAssists& assists) {
    user_settings.set_bool(show_contradictions_key, assists.show_contradictions);
    user_settings.set_bool(auto_cross_key, assists.auto_cross);
    user_settings.set_bool(check_key, assists.check);
    user_settings.set_bool(color_symbols_key, assists.color_symbols);
}

std::string ViewManager::last_open_directory() const {
    return user_settings.get_string(last_open_directory_key);
}

std::string ViewManager::last_save_directory() const {
    return user_settings.get_string(last_save_directory_key);
}

void ViewManager::remember_open_directory(const std::string& directory) {
    user_settings.set_string(last_open_directory_key, directory);
}

void ViewManager::remember_save_directory(const std::string& directory) {
    user_settings.set_string(last_save_directory_key, directory);
}

std::string ViewManager::last_picture_directory() const {
    return user_settings.get_string(last_picture_directory_key);
}

void ViewManager::remember_picture_directory(const std::string& directory) {
    user_settings.set_string(last_picture_directory_key, directory);
}

void ViewManager::set_action(Action action, const std::string& action_argument) {
    Request request;
    request.action = action;
    request.argument = action_argument;
    queue(std::move(request));
}

void ViewManager::replace_requests(Action action, const std::string& action_argument) {
    requests.clear();
    set_action(action, action_argument);
}

void ViewManager::show_dialog(const std::string& message, DialogKind kind,
                              std::function<void()> first, std::function<void()> second,
                              std::function<void()> third) {
    Request request;
    request.action = SHOW_DIALOG;
    request.argument = message;
    request.dialog_kind = kind;
    request.dialog_callbacks = {std::move(first), std::move(second), std::move(third)};
    requested_dialog_kind = kind;
    queue(std::move(request));
}

void ViewManager::queue(Request request) {
    if (!performing && !view_stack.empty()) {
        request.origin = view_stack.back();
        request.has_origin = true;
    }
    if (request.action == SHOW_VICTORY) {
        requests.push_front(std::move(request));
    } else {
        requests.push_back(std::move(request));
    }
}

ViewManager::Action ViewManager::pending_action() const {
    return requests.empty() ? NONE : requests.back().action;
}

const std::string& ViewManager::pending_argument() const {
    static const std::string none;
    return requests.empty() ? none : requests.back().argument;
}

bool ViewManager::still_meant(const Request& request) const {
    if (!request.has_origin) {
        return true;
    }
    const std::shared_ptr<View> origin = request.origin.lock();
    return origin && !view_stack.empty() && view_stack.back() == origin;
}

void ViewManager::update(uint32_t elapsed_ms, InputHandler& input) {
    // The requests of the last frame; those made while carrying them out wait for the next.
    std::deque<Request> batch;
    batch.swap(requests);
    bool performed = false;
    for (const Request& request : batch) {
        if (request.action == NONE || !still_meant(request)) {
            continue;
        }
        perform(request);
        performed = true;
    }
    if (performed) {
        input.release_mouse();
        input.reset_cursor();
    }
    // At every start, once the first screen is up and nothing else waits: the editor puzzle
    // a closed program left unsaved is offered back, also over a puzzle named on the command
    // line.
    if (!startup_notice_shown && requests.empty() && (top_is<MenuView>() || top_puzzle_view())) {
        show_startup_notice();
    }
    if (!view_stack.empty()) {
        view_stack.back()->update(elapsed_ms, input);
    }
    // The open puzzle's unsaved work is written on time also while a menu, the help or a
    // dialog covers it.
    if (PuzzleView* covered = topmost_puzzle_view(view_stack);
        covered && covered != view_stack.back().get()) {
        covered->autosave(elapsed_ms);
    }
    // Writing the file syncs it to the disk, which can take tens of milliseconds, and some
    // values change with every step (the folder shown in the browser): changed values are
    // written at most every settings_save_interval_ms, and when the manager goes. A failed
    // write is not worth stopping the game for: the values stay in memory.
    since_settings_saved_ms += elapsed_ms;
    if (user_settings.changed() && since_settings_saved_ms >= settings_save_interval_ms) {
        user_settings.save_if_changed();
        since_settings_saved_ms = 0;
    }
}

void ViewManager::perform(const Request& request) {
    // A message box on top goes away before any other navigation step.
    if (dialog_on_top && request.action != SHOW_DIALOG) {
        dialog_on_top = false;
        pop();
    }
    // Carrying out one request never carries out another inside it: those wait their turn.
    assert(!performing);
    argument = request.argument;
    requested_dialog_kind = request.dialog_kind;
    dialog_callbacks = request.dialog_callbacks;
    performing = true;
    try {
        perform(request.action);
    } catch (...) {
        performing = false;
        throw;
    }
    performing = false;
}

uint32_t ViewManager::next_tick_ms() const {
    if (!requests.empty() || view_stack.empty()) {
        return tick_every_frame;
    }
    const uint32_t top_tick = view_stack.back()->next_tick_ms();
    const PuzzleView* covered = topmost_puzzle_view(view_stack);
    if (covered && covered != view_stack.back().get()) {
        return sooner_tick(top_tick, covered->autosave_due_ms());
    }
    return top_tick;
}

void ViewManager::resize(int new_width, int new_height) {
    window_width = new_width;
    window_height = new_height;
    // Index and copy: a view may not outlive the stack's reference in the middle of its call.
    for (size_t i = 0; i < view_stack.size(); ++i) {
        std::shared_ptr<View> view = view_stack[i];
        view->resize(new_width, new_height);
    }
}

void ViewManager::rescale(UiScale scale, int new_width, int new_height) {
    // The new scale is stored before the views are told, because they read it back from the
    // manager when they resize their fonts.
    display_scale = scale;
    window_width = new_width;
    window_height = new_height;
    for (size_t i = 0; i < view_stack.size(); ++i) {
        std::shared_ptr<View> view = view_stack[i];
        view->rescale(new_width, new_height);
    }
}

void ViewManager::handle(const PlatformEvents& events) {
    if (events.resized) {
        resize(events.resized->width, events.resized->height);
    }
    if (!events.dropped_files.empty()) {
        // One puzzle is open at a time: of several files dropped at once, the first opens and
        // a notice on the puzzle screen says that the others were left.
        dropped_files_left_out = static_cast<int>(events.dropped_files.size()) - 1;
        open_dropped_file(events.dropped_files.front());
    }
    if (events.quit_requested) {
        replace_requests(QUIT);
    }
}

void ViewManager::push(std::shared_ptr<View> view) {
    if (!view_stack.empty()) {
        view_stack.back()->leave();
    }
    view_stack.push_back(view);
    view->resize(window_width, window_height);
    view->enter();
}

void ViewManager::pop() {
    if (view_stack.empty()) {
        throw std::out_of_range("ViewManager::pop: no game view found");
    }
    // Held until its leave is over.
    const std::shared_ptr<View> leaving = view_stack.back();
    view_stack.pop_back();
    leaving->leave();
    if (!view_stack.empty()) {
        view_stack.back()->enter();
    }
}

void ViewManager::clear_views() {
    if (!view_stack.empty()) {
        const std::shared_ptr<View> leaving = view_stack.back();
        leaving->leave();
    }
    view_stack.clear();
}

// Compares the exact dynamic type, so a class derived from T does not match. The check for an
// empty stack has to come first, since back() needs an element.
template <typename T> bool ViewManager::top_is() const {
    return !view_stack.empty() && typeid(*view_stack.back()) == typeid(T);
}

// Returns null as soon as anything covers the puzzle view, even a menu. Handlers reached from the
// menu therefore pop it before they call this; topmost_puzzle_view is the one that looks beneath
// covering views.
PuzzleView* ViewManager::top_puzzle_view() const {
    return top_is<PuzzleView>() ? static_cast<PuzzleView*>(view_stack.back().get()) : nullptr;
}

// The callback holds a plain pointer to the manager, so it must not be called after the manager is
// gone. Calling it records the action and leaves the work to the next update.
std::function<void()> ViewManager::request(Action action) {
    return [this, action] { set_action(action); };
}

bool ViewManager::has_unsaved_changes() const {
    // The player's progress is saved by itself; only the author's puzzle waits for "Save".
    const PuzzleView* puzzle_view = topmost_puzzle_view(view_stack);
    return puzzle_view && puzzle_view->is_editing() && puzzle_view->is_modified();
}

bool ViewManager::ready_to_leave(Action save_and_leave, Action leave) {
    PuzzleView* puzzle_view = topmost_puzzle_view(view_stack);
    if (!puzzle_view) {
        return true;
    }
    if (!puzzle_view->is_editing()) {
        // After a failed save the user reads why, and the leave goes on from the box.
        return puzzle_view->save_before_leaving(leave);
    }
    if (!puzzle_view->is_modified()) {
        return true;
    }
    show_dialog(save_question(), DialogKind::YES_NO_CANCEL, request(save_and_leave), request(leave),
                request(DISMISS_DIALOG));
    return false;
}

void ViewManager::discard_unsaved_work() {
    PuzzleView* puzzle_view = topmost_puzzle_view(view_stack);
    if (puzzle_view && puzzle_view->is_editing()) {
        puzzle_view->discard_recovery();
    }
}

// Returns true when the caller may go on and leave. Success is read from the modified flag after
// the save, not from the save itself, and having no puzzle view counts as success because there is
// nothing to lose.
bool ViewManager::save_current() {
    PuzzleView* puzzle_view = topmost_puzzle_view(view_stack);
    if (!puzzle_view) {
        return true;
    }
    if (current_puzzle_mode == PLAYING) {
        // A failed save is shown in a message box and keeps the modified flag, so the
        // leave is cancelled.
        puzzle_view->save_progress_or_report();
    } else if (current_puzzle_mode == EDITING) {
        puzzle_view->save_puzzle("");
    }
    return !puzzle_view->is_modified();
}

std::string ViewManager::save_question() const {
    switch (current_puzzle_mode) {
    case PLAYING:
        return tr("Do you want to save your progress before exiting?");
    case EDITING:
        return tr("Do you want to save your puzzle before exiting?");
    default:
        return "";
    }
}

void ViewManager::perform(Action action) {
    switch (action) {
    case NONE:
        break;
    case QUIT:
        quit();
        break;
    case QUIT_WITHOUT_SAVING:
        discard_unsaved_work();
        clear_views();
        break;
    case SAVE_AND_QUIT:
        save_and_quit();
        break;
    case PLAY:
        play();
        break;
    case CREATE:
        create();
        break;
    case APPLY_PROPERTIES:
        apply_properties();
        break;
    case SHOW_MENU:
        show_menu();
        break;
    case CLOSE_VIEW:
        pop();
        break;
    case SHOW_SETTINGS:
        push(std::make_shared<SettingsView>(this));
        break;
    case OPEN_PUZZLE:
        open_puzzle();
        break;
    case SAVE_PUZZLE:
        save_puzzle();
        break;
    case SAVE_PUZZLE_AS:
        save_puzzle_as();
        break;
    case ANALYZE:
        analyze();
        break;
    case EDIT_PUZZLE:
        edit_puzzle();
        break;
    case SOLVE_AND_EDIT:
        solve_and_edit();
        break;
    case QUIT_PUZZLE:
        quit_puzzle();
        break;
    case SAVE_AND_QUIT_PUZZLE:
        save_and_quit_puzzle();
        break;
    case CLOSE_PUZZLE:
        close_puzzle();
        break;
    case SAVE_GAME:
        save_game();
        break;
    case START_OVER:
        start_over();
        break;
    case SHOW_VICTORY:
        show_victory();
        break;
    case EDIT_PROPERTIES:
        edit_properties();
        break;
    case SHOW_DIALOG:
        push_dialog();
        break;
    case SHOW_HELP:
        show_help();
        break;
    case EDIT_COLORS:
        edit_colors();
        break;
    case RESTORE_RECOVERED:
        restore_recovered();
        break;
    case OPEN_FILE:
    case EDIT_FILE:
        open_file(action == EDIT_FILE);
        break;
    case SAVE_AND_OPEN_FILE:
        save_and_open_file();
        break;
    case OPEN_FILE_WITHOUT_SAVING:
        discard_unsaved_work();
        open_file_now();
        break;
    case CHOOSE_PICTURE:
        choose_picture();
        break;
    case NEW_PUZZLE:
        new_puzzle();
        break;
    case DAILY_PUZZLE:
        daily_puzzle();
        break;
    case IMPORT_PICTURE:
        import_picture();
        break;
    case ACCEPT_PICTURE:
        accept_picture();
        break;
    case CHOOSE_PICTURE_EXPORT:
        choose_picture_export();
        break;
    case EXPORT_PICTURE:
        export_picture();
        break;
    case SHOW_LOADED_PUZZLE:
        show_loaded_puzzle();
        break;
    case NEXT_PUZZLE:
        next_puzzle();
        break;
    case BACK_TO_FOLDER:
        back_to_folder();
        break;
    default:
        // DISMISS_DIALOG and unknown values: the dismissal rule has already done the work.
        break;
    }
}

void ViewManager::quit() {
    if (ready_to_leave(SAVE_AND_QUIT, QUIT_WITHOUT_SAVING)) {
        clear_views();
    }
}

void ViewManager::save_and_quit() {
    // When the save fails the stack stays as it is, and a message box requested by the failed save
    // is still pending for the next update.
    if (save_current()) {
        clear_views();
    }
}

void ViewManager::quit_puzzle() {
    if (view_stack.empty() || top_is<VictoryView>() ||
        ready_to_leave(SAVE_AND_QUIT_PUZZLE, CLOSE_PUZZLE)) {
        set_action(CLOSE_PUZZLE);
    }
}

void ViewManager::save_and_quit_puzzle() {
    if (save_current()) {
        // Set only after a successful save: setting it regardless would overwrite the error
        // message that a failed save has put in the same slot.
        set_action(CLOSE_PUZZLE);
    }
}

void ViewManager::close_puzzle() {
    discard_unsaved_work();
    // A puzzle chosen in the browser goes back to its folder.
    const PuzzleView* puzzle_view = topmost_puzzle_view(view_stack);
    const bool from_browser =
        puzzle_view && !puzzle_view->path().empty() && browsed_puzzle.lock().get() == puzzle_view;
    const std::string file = from_browser ? puzzle_view->path() : std::string();
    close_puzzle_views();
    if (from_browser) {
        show_browser_at(file);
    }
}

void ViewManager::close_puzzle_views() {
    // The menu or victory view, then the puzzle view.
    pop();
    pop();
    current_puzzle_mode = NO_PUZZLE;
    browsed_puzzle.reset();
}

void ViewManager::show_browser_at(const std::string& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) {
        return;
    }
    auto browser =
        std::make_shared<FileView>(this, FileView::OPEN, absolute.parent_path().string());
    push(browser);
    // Selected once the list has its size, so that the entry is scrolled into sight.
    browser->select_file(absolute.filename().string());
}

void ViewManager::back_to_folder() {
    if (!top_is<VictoryView>()) {
        return;
    }
    close_puzzle_views();
    show_browser_at(argument);
}

void ViewManager::next_puzzle() {
    if (!top_is<VictoryView>()) {
        return;
    }
    close_puzzle_views();
    // As if chosen in the browser, which is left below it while a large file is read: leaving
    // the puzzle returns there.
    show_browser_at(argument);
    open_puzzle();
}

void ViewManager::play() {
    push(std::make_shared<FileView>(this, FileView::OPEN));
}

void ViewManager::show_menu() {
    if (top_is<FileView>()) {
        pop();
    }
    if (view_stack.empty() || !top_is<MenuView>()) {
        const MenuView::Kind kind = menu_kind_for(current_puzzle_mode);
        push(std::make_shared<MenuView>(this, kind));
    }
}

void ViewManager::show_startup_notice() {
    if (startup_notice_shown) {
        return;
    }
    startup_notice_shown = true;
    if (!user_folder_problem.empty()) {
        // TRANSLATORS: {0} is the reason, in English, ending with a full stop.
        show_dialog(fill_in(tr("Your progress and your puzzles cannot be saved: {0} The default "
                               "puzzles can still be played."),
                            {user_folder_problem}),
                    DialogKind::OKAY, request(DISMISS_DIALOG), {}, {});
        return;
    }
    offered_recovery.clear();
    std::optional<RecoveredPuzzle> recovered;
    for (const std::string& path : unclaimed_recoveries(*resource_paths)) {
        if ((recovered = read_recovery(path))) {
            offered_recovery = path;
            break;
        }
    }
    if (!recovered) {
        return;
    }
    // The whole path: the user must know which file a "Yes" would later save over.
    std::string question =
        tr("Tavlo was closed while a new puzzle had unsaved changes in the editor. Do you want "
           "to open it in the editor again? \"No\" discards the changes.");
    if (!recovered->origin.empty()) {
        question = fill_in(tr("Tavlo was closed while \"{0}\" had unsaved changes in the editor. "
                              "Do you want to open it in the editor again? \"No\" discards the "
                              "changes."),
                           {recovered->origin});
    } else if (!recovered->refused_origin.empty()) {
        question = fill_in(
            tr("Tavlo was closed while a puzzle from \"{0}\" (which cannot be saved to, so it "
               "opens as a new puzzle) had unsaved changes in the editor. Do you want to open it "
               "in the editor again? \"No\" discards the changes."),
            {recovered->refused_origin});
    }
    // "Cancel", the default, keeps the puzzle for the next start.
    show_dialog(
        question, DialogKind::YES_NO_CANCEL, request(RESTORE_RECOVERED),
        [this] {
            if (std::optional<RecoveryFile> claimed = RecoveryFile::claim(offered_recovery)) {
                claimed->discard();
            }
            set_action(DISMISS_DIALOG);
        },
        request(DISMISS_DIALOG));
}

void ViewManager::restore_recovered() {
    std::optional<RecoveryFile> claimed = RecoveryFile::claim(offered_recovery);
    std::optional<RecoveredPuzzle> recovered;
    if (claimed) {
        recovered = read_recovery(offered_recovery);
    }
    if (!recovered) {
        return; // another window took it, or it went meanwhile
    }
    // A puzzle opened from the command line is left as any puzzle is, its progress saved;
    // the recovered one opens over the main menu, as when the editor is opened from it.
    if (PuzzleView* open_puzzle = topmost_puzzle_view(view_stack)) {
        open_puzzle->save_before_leaving(DISMISS_DIALOG);
    }
    clear_views();
    push(std::make_shared<MenuView>(this, MenuView::MAIN));
    push(std::make_shared<PuzzleView>(this, std::move(*recovered), std::move(*claimed)));
    current_puzzle_mode = EDITING;
}

void ViewManager::end_session() {
    if (PuzzleView* puzzle_view = topmost_puzzle_view(view_stack)) {
        try {
            if (!puzzle_view->is_editing()) {
                puzzle_view->save_progress();
            } else if (puzzle_view->is_modified()) {
                puzzle_view->write_recovery();
            }
        } catch (const std::exception&) {
            // Nobody is left to read a message; the session ends all the same.
        }
    }
    clear_views();
}

void ViewManager::save_puzzle_as() {
    if (!user_folder_problem.empty()) {
        // The browser would offer a folder that does not exist.
        show_dialog(fill_in(tr("Puzzles cannot be saved: {0}"), {user_folder_problem}),
                    DialogKind::OKAY, request(DISMISS_DIALOG), {}, {});
        return;
    }
    if (view_stack.empty() || top_is<FileView>()) {
        return;
    }
    auto browser = std::make_shared<FileView>(this, FileView::SAVE);
    // The program's own puzzles are read-only once installed: their copies go to the
    // user's puzzles folder, under the same name to begin with.
    const PuzzleView* puzzle_view = topmost_puzzle_view(view_stack);
    if (puzzle_view && puzzle_view->lives_in_data_folder()) {
        browser->go_to_saved_directory();
        browser->file_name_box().set_text(
            std::filesystem::path(puzzle_view->path()).filename().string());
    }
    push(browser);
}

void ViewManager::push_dialog() {
    push(std::make_shared<MessageBoxView>(this, argument, requested_dialog_kind,
                                          dialog_callbacks[0], dialog_callbacks[1],
                                          dialog_callbacks[2]));
    // Tells update to pop this view before it performs the next action other than another dialog.
    // Without the flag, handlers would find the message box on top instead of the view they
    // expect.
    dialog_on_top = true;
}

void ViewManager::show_help() {
    if (!top_is<HelpView>()) {
        push(std::make_shared<HelpView>(this));
    }
}

void ViewManager::edit_colors() {
    PuzzleView* puzzle_view = top_puzzle_view();
    if (puzzle_view && puzzle_view->is_editing()) {
        // The puzzle view stays below the window for as long as the window lives.
        auto colours = std::make_shared<ColorsView>(
            this, &puzzle_view->puzzle(), [puzzle_view] { puzzle_view->palette_changed(); });
        // The argument, when there is one, is the colour to show first.
        if (!argument.empty()) {
            try {
                colours->show_colour(std::stoul(argument));
            } catch (const std::logic_error&) {
                // Not a number: the window starts on the first colour.
            }
        }
        colours->on_undo = [puzzle_view] { puzzle_view->undo(); };
        colours->on_redo = [puzzle_view] { puzzle_view->redo(); };
        push(colours);
    }
}

void ViewManager::show_victory() {
    if (view_stack.empty()) {
        return;
    }
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        count_daily_solved(puzzle_view->puzzle());
        // The way on from a puzzle file: the next unsolved puzzle of its folder, in the
        // browser's order.
        const std::string& file = puzzle_view->path();
        std::string next;
        if (!file.empty()) {
            const BrowserSettings browser = load_browser_settings(*this);
            next = next_unsolved_puzzle(file, browser.sort_order, browser.show_hidden, saves,
                                        grades.get());
        }
        push(std::make_shared<VictoryView>(this, &puzzle_view->puzzle(),
                                           puzzle_view->elapsed_time(), puzzle_view->best_time(),
                                           file, next));
    }
    current_puzzle_mode = NO_PUZZLE;
}

void ViewManager::create() {
    push(std::make_shared<PuzzleView>(this));
    current_puzzle_mode = EDITING;
}

void ViewManager::apply_properties() {
    // Needs the properties view and a view beneath it, since one is popped and the other
    // refreshed.
    if (view_stack.size() < 2) {
        return;
    }
    if (top_is<DataEditView>()) {
        // The edits are applied before the pop, which releases the view that holds them; the title
        // is refreshed afterwards, when the puzzle view is on top again.
        static_cast<DataEditView&>(*view_stack.back()).apply();
    }
    pop();
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->refresh_title();
    }
}

void ViewManager::open_puzzle() {
    file_opens_in_editor = false;
    file_notice.clear();
    // A generated puzzle opens from its form, not from a folder: leaving it returns there.
    opening_from_browser = !top_is<NewPuzzleView>();
    // A large file is read on a worker thread, over the browser, so no frame waits for it.
    if (PuzzleLoadingView::reads_in_background(argument)) {
        push(std::make_shared<PuzzleLoadingView>(this, argument));
        return;
    }
    pop();
    try {
        show_opened_puzzle(std::make_shared<PuzzleView>(this, argument));
    } catch (const std::exception& error) {
        opening_from_browser = false;
        show_dialog(
            load_error_message(argument, error), DialogKind::OKAY, request(SHOW_MENU), [] {},
            [] {});
    }
}

void ViewManager::show_loaded_puzzle() {
    if (!top_is<PuzzleLoadingView>()) {
        return;
    }
    auto& loading = static_cast<PuzzleLoadingView&>(*view_stack.back());
    std::shared_ptr<PuzzleView> puzzle_view = loading.take_puzzle_view();
    const std::string error = loading.error();
    pop();
    // The browser below goes, as when a puzzle opens at once; the main menu below a file
    // opened from outside the game stays.
    if (!view_stack.empty() && !top_is<MenuView>()) {
        pop();
    }
    if (puzzle_view) {
        show_opened_puzzle(std::move(puzzle_view));
    } else {
        opening_from_browser = false;
        show_dialog(
            error, DialogKind::OKAY, request(SHOW_MENU), [] {}, [] {});
    }
}

void ViewManager::save_puzzle() {
    if (view_stack.empty()) {
        return;
    }
    // The path may come from the browser, which can itself lie over the menu. Both are removed in
    // that order so that the puzzle view is on top and receives the save.
    if (top_is<FileView>()) {
        pop();
    }
    if (top_is<MenuView>()) {
        pop();
    }
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->save_puzzle(argument);
    }
}

void ViewManager::analyze() {
    if (view_stack.empty()) {
        return;
    }
    if (top_is<MenuView>()) {
        pop();
    }
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        auto analysis = std::make_shared<AnalyzeView>(this, &puzzle_view->puzzle());
        // The puzzle view stays below the overlay for as long as the overlay lives.
        analysis->set_verdict_callback(
            [puzzle_view](const AnalysisVerdict& verdict) { puzzle_view->show_verdict(verdict); });
        push(analysis);
    }
}

void ViewManager::edit_puzzle() {
    if (view_stack.empty()) {
        return;
    }
    if (top_is<MenuView>()) {
        pop();
    }
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->edit_puzzle();
        // The view can stay in play mode after the request, so the mode follows what it reports; a
        // wrong mode would bring up the wrong menu and the wrong kind of save.
        if (puzzle_view->is_editing()) {
            current_puzzle_mode = EDITING;
        }
    }
}

void ViewManager::solve_and_edit() {
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->solve_and_edit();
        if (puzzle_view->is_editing()) {
            current_puzzle_mode = EDITING;
        }
    }
}

void ViewManager::save_game() {
    // Pops without checking the type, so this action is meant to come from a menu directly above
    // the puzzle view.
    pop();
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->save_game();
    }
}

void ViewManager::start_over() {
    pop();
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->start_over();
    }
}

void ViewManager::edit_properties() {
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        push(std::make_shared<DataEditView>(this, &puzzle_view->puzzle()));
    }
}

void ViewManager::open_dropped_file(const std::string& path) {
    // A picture dropped on the editor is imported into it; anything else is a puzzle to play.
    if (current_puzzle_mode == EDITING && top_puzzle_view() &&
        has_extension_among(path, video_system()->picture_extensions())) {
        set_action(IMPORT_PICTURE, path);
    } else {
        set_action(OPEN_FILE, path);
    }
}

void ViewManager::open_file(bool in_editor) {
    file_to_open = argument;
    file_opens_in_editor = in_editor;
    file_notice.clear();
    if (dropped_files_left_out > 0) {
        const auto left_out = static_cast<unsigned long>(dropped_files_left_out);
        file_notice =
            left_out == 1
                ? std::string(
                      tr("One puzzle opens at a time: the other dropped file was left out."))
                : fill_in(tr_plural("One puzzle opens at a time: the other {0} dropped file was "
                                    "left out.",
                                    "One puzzle opens at a time: the other {0} dropped files "
                                    "were left out.",
                                    left_out),
                          {std::to_string(left_out)});
    }
    dropped_files_left_out = 0;
    if (ready_to_leave(SAVE_AND_OPEN_FILE, OPEN_FILE_WITHOUT_SAVING)) {
        open_file_now();
    }
}

void ViewManager::save_and_open_file() {
    if (save_current()) {
        open_file_now();
    }
}

void ViewManager::open_file_now() {
    opening_from_browser = false;
    // Whatever was open goes, so that leaving the new puzzle returns to the main menu as if
    // it had been chosen there.
    clear_views();
    current_puzzle_mode = NO_PUZZLE;
    push(std::make_shared<MenuView>(this, MenuView::MAIN));
    // A large file is read on a worker thread over the main menu, as from the browser.
    if (PuzzleLoadingView::reads_in_background(file_to_open)) {
        push(std::make_shared<PuzzleLoadingView>(this, file_to_open));
        return;
    }
    try {
        show_opened_puzzle(std::make_shared<PuzzleView>(this, file_to_open));
    } catch (const std::exception& error) {
        show_dialog(
            load_error_message(file_to_open, error), DialogKind::OKAY, request(SHOW_MENU), [] {},
            [] {});
    }
}

void ViewManager::show_opened_puzzle(std::shared_ptr<PuzzleView> puzzle_view) {
    if (!file_notice.empty()) {
        puzzle_view->show_notice(file_notice);
        file_notice.clear();
    }
    if (opening_from_browser) {
        browsed_puzzle = puzzle_view;
        opening_from_browser = false;
    }
    push(std::move(puzzle_view));
    current_puzzle_mode = PLAYING;
    if (file_opens_in_editor) {
        file_opens_in_editor = false;
        edit_puzzle();
    }
}

void ViewManager::choose_picture() {
    if (top_is<MenuView>()) {
        pop();
    }
    if (top_puzzle_view()) {
        push(std::make_shared<FileView>(this, FileView::IMPORT_PICTURE));
    }
}

void ViewManager::import_picture() {
    if (top_is<FileView>()) {
        pop();
    }
    if (!top_puzzle_view()) {
        return;
    }
    try {
        push(std::make_shared<ImportPictureView>(this, argument));
    } catch (const std::exception& error) {
        show_dialog(
            fill_in(tr("Error loading picture:\n\n{0}"), {plain_reason(error, argument)}),
            DialogKind::OKAY, request(DISMISS_DIALOG), [] {}, [] {});
    }
}

void ViewManager::accept_picture() {
    if (!top_is<ImportPictureView>()) {
        return;
    }
    // Held as a separate object because the pop releases the import view, and the puzzle view can
    // take the picture only after it is uncovered.
    const Puzzle picture = static_cast<ImportPictureView&>(*view_stack.back()).result();
    pop();
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->import_picture(picture);
    }
}

void ViewManager::choose_picture_export() {
    if (top_is<MenuView>()) {
        pop();
    }
    if (top_puzzle_view()) {
        push(std::make_shared<FileView>(this, FileView::EXPORT_PICTURE));
    }
}

void ViewManager::export_picture() {
    if (top_is<FileView>()) {
        pop();
    }
    // The argument is the path chosen in the browser, and it is still intact here because no other
    // action has been recorded since.
    if (PuzzleView* puzzle_view = top_puzzle_view()) {
        puzzle_view->export_picture(argument);
    }
}
