// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/platform_events.hpp"
#include "play/daily_puzzle.hpp"
#include "play/play_assists.hpp"
#include "save/save_manager.hpp"
#include "save/settings.hpp"
#include "ui/ui_scale.hpp"
#include "views/dialog_kind.hpp"
#include "views/view.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class InputHandler;
class PuzzleGrades;
class Renderer;
class PuzzleView;
class VideoSystem;
struct Puzzle;
struct Paths;

// The stack of views and the one place where views are created and destroyed. Views ask for
// navigation with set_action or show_dialog; the requests are queued and carried out, in the
// order they were made, at the start of the next update, so the stack never changes while a
// view is running. Two rules decide between requests of one frame:
// - a request made by a view that is no longer on top when its turn comes is dropped: it was
//   meant for a screen that has gone (Escape on a puzzle that the same frame completed);
// - SHOW_VICTORY goes before every other request waiting: a completed puzzle always shows
//   its victory screen.
// Requests made while the manager carries one out (its own follow-ups, such as the close
// after "Quit Puzzle") always run, in the next update.
class ViewManager {
public:
    enum Action : int {
        NONE = 0,
        QUIT,
        QUIT_WITHOUT_SAVING,
        SAVE_AND_QUIT,
        PLAY,
        CREATE,
        APPLY_PROPERTIES,
        SHOW_MENU,
        CLOSE_VIEW,
        OPEN_PUZZLE,
        SAVE_PUZZLE,
        SAVE_PUZZLE_AS,
        ANALYZE,
        EDIT_PUZZLE,
        SOLVE_AND_EDIT,
        QUIT_PUZZLE,
        SAVE_AND_QUIT_PUZZLE,
        CLOSE_PUZZLE,
        SAVE_GAME,
        START_OVER,
        SHOW_VICTORY,
        EDIT_PROPERTIES,
        SHOW_DIALOG,
        DISMISS_DIALOG,
        RESTORE_RECOVERED,
        // A puzzle file named on the command line or dropped on the window (argument: its
        // path), for play or in the editor; unsaved work is asked about first.
        OPEN_FILE,
        EDIT_FILE,
        // The buttons of that question: save the work and open, or open without saving.
        SAVE_AND_OPEN_FILE,
        OPEN_FILE_WITHOUT_SAVING,
        // The editor's pictures: choose one to import (file view), show the import form
        // (argument: the picture's path), take the result into the puzzle.
        CHOOSE_PICTURE,
        IMPORT_PICTURE,
        ACCEPT_PICTURE,
        // Choose where to export the drawn picture (file view), then write it there
        // (argument: the path; .png or .pbm).
        CHOOSE_PICTURE_EXPORT,
        EXPORT_PICTURE,
        SHOW_HELP,
        EDIT_COLORS,
        // A puzzle file read in the background is ready (or failed) under the loading view.
        SHOW_LOADED_PUZZLE,
        // From the victory screen: close the puzzle and open the next one of its folder
        // (argument: that puzzle's path), or show the folder in the file browser with the
        // solved puzzle selected (argument: the solved puzzle's path).
        NEXT_PUZZLE,
        BACK_TO_FOLDER,
        // "New puzzle...": the form for a puzzle to generate; "Daily puzzle": today's daily
        // puzzle, made on the first visit of the day and opened again afterwards.
        NEW_PUZZLE,
        DAILY_PUZZLE,
        // The Settings page, over the menu it was opened from.
        SHOW_SETTINGS
    };

    // What the open puzzle is being used for.
    enum PuzzleMode : int { NO_PUZZLE = 0, PLAYING = 1, EDITING = 2 };

    // The settings default to values kept only in memory, which is what tests want.
    ViewManager(VideoSystem* video_system, Renderer* renderer, Paths* paths, int width, int height,
                Settings settings = Settings());
    // Writes changed settings one last time.
    ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    // Queues a request (see the rules above).
    void set_action(Action action, const std::string& argument = "");
    // Queues a request in place of every request still waiting.
    void replace_requests(Action action, const std::string& argument = "");
    // Requests a MessageBoxView with message and the buttons of kind; the callbacks are
    // copied and may be empty.
    void show_dialog(const std::string& message, DialogKind kind, std::function<void()> first,
                     std::function<void()> second, std::function<void()> third);

    // Performs the pending action, if any, then updates the top view only, then writes the
    // settings if a view changed them and the last write is long enough ago.
    void update(uint32_t elapsed_ms, InputHandler& input);
    // When the frame loop must run the next update without input: at once while an action
    // waits, else when the top view (the only one updated) asks for it.
    uint32_t next_tick_ms() const;
    // Stores the size and resizes every view, bottom first.
    void resize(int new_width, int new_height);
    // Applies what the event pump reported: a resize at once; a dropped puzzle file as
    // OPEN_FILE (which asks about unsaved work first), a picture dropped on the editor as
    // IMPORT_PICTURE; a close request as QUIT (in place of any request made before it in the
    // frame, a drop included).
    void handle(const PlatformEvents& events);

    // The view on top leaves; the new one gets the window size and enters.
    void push(std::shared_ptr<View> view);
    // The top view leaves and the one below, if any, enters again. Throws std::out_of_range
    // "ViewManager::pop: no game view found" on an empty stack.
    void pop();
    void clear_views();

    const std::vector<std::shared_ptr<View>>& views() const { return view_stack; }
    VideoSystem* video_system() const { return video; }
    Renderer* renderer() const { return render_target; }
    Paths* paths() const { return resource_paths; }
    SaveManager& save_manager() { return saves; }
    Settings& settings() { return user_settings; }
    // The folders the file browser last showed while opening and while saving, empty when
    // none; kept in the settings, so they outlast the run.
    std::string last_open_directory() const;
    std::string last_save_directory() const;
    void remember_open_directory(const std::string& directory);
    void remember_save_directory(const std::string& directory);
    // The same for the pictures the editor imports and exports.
    std::string last_picture_directory() const;
    void remember_picture_directory(const std::string& directory);
    // The display scale that fonts and controls are sized by; views built afterwards use it.
    UiScale ui_scale() const { return display_scale; }
    void set_ui_scale(UiScale scale) { display_scale = scale; }
    // Changes the scale while views are open: every view, bottom first, sizes its fonts and
    // controls afresh and lays out at the new size, keeping what the user has done.
    void rescale(UiScale scale, int new_width, int new_height);
    int width() const { return window_width; }
    int height() const { return window_height; }
    PuzzleMode puzzle_mode() const { return current_puzzle_mode; }
    // The puzzle view opened its editor by itself (after a solve that ran over several frames).
    void editor_opened() { current_puzzle_mode = EDITING; }
    // The player's choices of help on the puzzle screen; kept in the settings.
    PlayAssists play_assists() const;
    void set_play_assists(const PlayAssists& assists);

    // The program carries out the settings it owns (theme, display scale, gamepad) after the
    // Settings page changed them; it rescales the views, which draws them in the new theme.
    void set_settings_applier(std::function<void()> apply) { settings_applier = std::move(apply); }
    void apply_settings() {
        if (settings_applier) {
            settings_applier();
        }
    }

    // The difficulty grades of puzzle files, shared by the browser and the puzzle screen;
    // its worker starts on first use.
    PuzzleGrades& puzzle_grades();
    // Today by the local calendar, which the daily puzzle goes by; tests set a clock of
    // their own.
    CalendarDate today() const { return calendar ? calendar() : local_date_today(); }
    void set_calendar(std::function<CalendarDate()> clock) { calendar = std::move(clock); }
    // The days in a row on which the daily puzzle was solved, as of today (kept in the
    // settings).
    int daily_streak() const;

    // The latest request still waiting: NONE, and an empty argument, when none is.
    Action pending_action() const;
    const std::string& pending_argument() const;
    // The number of requests waiting.
    std::size_t pending_count() const { return requests.size(); }
    // The button set of the latest dialog requested.
    DialogKind dialog_kind() const { return requested_dialog_kind; }
    bool dialog_shown() const { return dialog_on_top; }

    // The program is ended from outside (logout, shutdown), with nobody to answer a question:
    // the play progress is saved as "Save Game" does, an unsaved editor puzzle goes to the
    // recovery file, and every view is closed. Errors are ignored: there is no one to tell.
    void end_session();
    // Why the per-user folder cannot be written, told once the main menu is up; empty when
    // it can be.
    void set_user_folder_problem(const std::string& problem) { user_folder_problem = problem; }
    bool user_folder_unwritable() const { return !user_folder_problem.empty(); }

    // The unsaved-work rules of leaving a puzzle: an editor puzzle with changes asks first;
    // the player's progress is saved without a question.
    bool has_unsaved_changes() const;
    bool save_current();
    std::string save_question() const;

private:
    std::function<void()> settings_applier;
    struct Request {
        Action action = NONE;
        std::string argument;
        // The view on top when the request was made; none for the manager's own requests.
        std::weak_ptr<View> origin;
        bool has_origin = false;
        DialogKind dialog_kind = DialogKind::OKAY;
        std::array<std::function<void()>, 3> dialog_callbacks;
    };
    void queue(Request request);
    // Whether the request still applies: its view, if it came from one, is on top.
    bool still_meant(const Request& request) const;
    void perform(const Request& request);
    void perform(Action action);
    // A callable for dialog buttons that requests one fixed action.
    std::function<void()> request(Action action);
    template <typename T> bool top_is() const;
    // The top view when it is a puzzle view, else null.
    PuzzleView* top_puzzle_view() const;

    void quit();
    void save_and_quit();
    void play();
    void create();
    void apply_properties();
    void show_menu();
    void open_puzzle();
    void show_loaded_puzzle();
    void save_puzzle();
    void save_puzzle_as();
    void analyze();
    void edit_puzzle();
    void solve_and_edit();
    void quit_puzzle();
    void save_and_quit_puzzle();
    void close_puzzle();
    void next_puzzle();
    void back_to_folder();
    // Closes the victory screen (or the menu) and the puzzle view under it.
    void close_puzzle_views();
    // Pushes the file browser at the file's folder with the file selected.
    void show_browser_at(const std::string& file);
    void save_game();
    void start_over();
    void show_victory();
    void edit_properties();
    void push_dialog();
    void show_help();
    void edit_colors();
    void new_puzzle();
    void daily_puzzle();
    // A completed puzzle that is the daily puzzle of today lengthens the streak.
    void count_daily_solved(const Puzzle& puzzle);
    void open_dropped_file(const std::string& path);
    void open_file(bool in_editor);
    void save_and_open_file();
    void open_file_now();
    // Pushes a puzzle opened for play, and opens the editor or shows the notice that the
    // request asked for.
    void show_opened_puzzle(std::shared_ptr<PuzzleView> puzzle_view);
    void choose_picture();
    void import_picture();
    void accept_picture();
    void choose_picture_export();
    void export_picture();
    void show_startup_notice();
    void restore_recovered();
    // The one home of the question before leaving the open puzzle (quitting, closing it,
    // opening another file): the player's progress is saved; an editor puzzle with unsaved
    // changes asks whether to save it first (save_and_leave), leave without saving (leave)
    // or stay. True when the leave may go on at once.
    bool ready_to_leave(Action save_and_leave, Action leave);
    // Leaving without saving: the editor's recovery file goes with its changes.
    void discard_unsaved_work();

    std::vector<std::shared_ptr<View>> view_stack;
    VideoSystem* video;
    Renderer* render_target;
    Paths* resource_paths;
    SaveManager saves;
    Settings user_settings;
    static constexpr uint32_t settings_save_interval_ms = 2000;
    uint32_t since_settings_saved_ms = settings_save_interval_ms;
    int window_width;
    int window_height;
    UiScale display_scale;
    PuzzleMode current_puzzle_mode = NO_PUZZLE;
    std::deque<Request> requests;
    // True while a request is carried out: requests made meanwhile are the manager's own.
    bool performing = false;
    // The argument and dialog of the request being carried out.
    std::string argument;
    DialogKind requested_dialog_kind = DialogKind::OKAY;
    std::array<std::function<void()>, 3> dialog_callbacks;
    bool dialog_on_top = false;
    // The puzzle view of a puzzle chosen in the file browser, which returns to the browser
    // when it is left; opening_from_browser: such a puzzle is on its way.
    std::weak_ptr<View> browsed_puzzle;
    bool opening_from_browser = false;
    // The file of OPEN_FILE or EDIT_FILE, kept while its save question is shown.
    std::string file_to_open;
    bool file_opens_in_editor = false;
    // Shown on the puzzle screen once the file has opened; empty for none.
    std::string file_notice;
    // Of the files dropped in the last drop, those after the first.
    int dropped_files_left_out = 0;
    bool startup_notice_shown = false;
    // The recovery file the start-up question offers.
    std::string offered_recovery;
    std::string user_folder_problem;
    std::shared_ptr<PuzzleGrades> grades;
    std::function<CalendarDate()> calendar;
};
