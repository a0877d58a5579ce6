// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/new_puzzle_view.hpp"

#include "files/error_messages.hpp"
#include "formats/puzzle_file.hpp"
#include "paths/paths.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "ui/option_dialog.hpp"
#include "ui/progress_box.hpp"
#include "ui/puzzle_grades.hpp"
#include "ui/text_box.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// Takes the player's choice of size, colours and difficulty, makes such a puzzle in a background
// job, saves it and asks the view manager to open it. A view built with a date skips the form: its
// first update opens that day's saved puzzle or starts making it. Both routes meet in start, after
// which update polls the job and calls finish once it is done. The job pointer is the state that
// decides what is shown: while it is set, the progress box and its Cancel button replace the form.
// The form has to be built before anything measures, reads or places it.
const std::string times_sign = "\xC3\x97";
// A reference, not a copy, so a change made in place to the active colour shows at the next draw.
const Color& problem_red = theme_detail::active.field_error;
constexpr int cancel_gap = 16;
// The progress box's height besides its two lines of text: margins and the bar.
constexpr int progress_box_extra = 52;
constexpr int problem_gap = 12;
// Seeds tried, one after the other, before the options are given up.
constexpr int seeds_tried = 8;

// The choices of the last puzzle made, offered again.
const std::string width_key = "new_puzzle_width";
const std::string height_key = "new_puzzle_height";
const std::string colors_key = "new_puzzle_colors";
const std::string difficulty_key = "new_puzzle_difficulty";

std::string size_caption(int width, int height) {
    return std::to_string(width) + times_sign + std::to_string(height);
}

// The difficulty inside the sentence that tells what is being made.
const char* difficulty_in_sentence(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::easy:
        return tr_context("difficulty inside a sentence", "easy");
    case Difficulty::medium:
        return tr_context("difficulty inside a sentence", "medium");
    case Difficulty::hard:
        return tr_context("difficulty inside a sentence", "hard");
    // Covers expert and any value outside the enum, so the sentence gets a word in every case.
    default:
        return tr_context("difficulty inside a sentence", "expert");
    }
}

std::string colors_caption(int colors) {
    return std::to_string(colors);
}

// A seed of its own for every puzzle asked for, kept in the file so it can be made again.
std::uint64_t fresh_seed() {
    std::random_device device;
    // Two draws fill the upper and lower halves of 64 bits, and the remainder keeps the seed
    // between 0 and 999999999, at most nine digits in the file name.
    return (static_cast<std::uint64_t>(device()) << 32 | device()) % 1'000'000'000ULL;
}

// Whole numbers only: the field takes digits, but may be empty or far too long.
std::optional<int> side_from(const std::string& text) {
    // std::stoi throws on empty text and on numbers too large for an int. With at most four
    // characters the largest result is 9999; "0020" still reads as 20, while "00020" is turned
    // away.
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    return std::stoi(text);
}

} // namespace

NewPuzzleView::NewPuzzleView(ViewManager* manager) : View(manager) {
    const Settings& settings = manager->settings();
    // The colours and the difficulty are read here and not in build_form, so building the form
    // again keeps choices that have not been saved yet.
    colors =
        settings.get_int(colors_key, 1, GeneratorOptions::min_colors, GeneratorOptions::max_colors);
    // A stored name that matches no difficulty falls back to medium.
    difficulty = difficulty_from_name(settings.get_string(difficulty_key, "medium"))
                     .value_or(Difficulty::medium);
    font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    build_form();
}

// The other constructor runs first and builds the form for a daily puzzle too. That form is not
// drawn, but resize and next_tick_ms still use it.
NewPuzzleView::NewPuzzleView(ViewManager* manager, CalendarDate daily_date)
    : NewPuzzleView(manager) {
    daily = daily_date;
}

NewPuzzleView::~NewPuzzleView() = default;

// Creates the form and the separate Cancel button from the current scale and font. The sides start
// from the saved settings, 20 if there are none, so text typed since then has to be put back by
// the caller, as rescale does.
void NewPuzzleView::build_form() {
    const Settings& settings = manager->settings();
    const int width_choice =
        settings.get_int(width_key, 20, GeneratorOptions::min_side, GeneratorOptions::max_side);
    const int height_choice =
        settings.get_int(height_key, 20, GeneratorOptions::min_side, GeneratorOptions::max_side);
    const UiScale scale = manager->ui_scale();
    dialog = std::make_unique<OptionDialog>(font.get(), font.get(), scale);
    size_choice = std::make_shared<Button>(font.get(), tr_context("puzzle size", "Custom"));
    size_choice->callback = [this] { next_size_preset(); };
    colors_choice = std::make_shared<Button>(font.get(), colors_caption(colors));
    colors_choice->callback = [this] {
        // Counts up and wraps to 1 after the maximum. If the maximum were 4, a 3 would give 3 % 4
        // + 1 = 4 and a 4 would give 4 % 4 + 1 = 1.
        colors = colors % GeneratorOptions::max_colors + 1;
        refresh_captions();
    };
    difficulty_choice = std::make_shared<Button>(font.get(), shown_difficulty(difficulty));
    difficulty_choice->callback = [this] {
        // Uses the enum value as an index, so all_difficulties has to list the values in the
        // enum's order for the cycle to reach each of them.
        difficulty = all_difficulties[(static_cast<std::size_t>(difficulty) + 1) %
                                      std::size(all_difficulties)];
        refresh_captions();
    };
    dialog->add_labelled(tr("Size:"), size_choice);
    // The names "width" and "height" are the keys by which the other methods find these two
    // fields; they are not shown text and must stay as they are.
    dialog->add_number_pair(tr("Width and height:"), times_sign, "width", "height", width_choice,
                            height_choice);
    dialog->add_labelled(tr("Colours:"), colors_choice);
    dialog->add_labelled(tr("Difficulty:"), difficulty_choice);
    dialog->add_button_pair(
        tr("Generate"), tr("Cancel"), [this] { generate(); },
        [this] { this->manager->set_action(ViewManager::CLOSE_VIEW, ""); });
    // Kept outside the dialog because it is updated and drawn only while a job runs, when the
    // dialog is not.
    cancel = std::make_shared<Button>(font.get(), tr("Cancel"));
    cancel->set_size(scale.scaled(150), cancel->height);
    cancel->callback = [this] { cancel_generation(); };
    // Comes last because it ends in resize, which places both the dialog and this Cancel button.
    refresh_captions();
}

void NewPuzzleView::refresh_captions() {
    // The choice buttons share the width of the widest caption they can have, so the form
    // does not change its shape as they cycle.
    const auto widen = [this](Button& button, const std::string& caption, int widest_text) {
        button.set_caption(caption);
        button.set_size(std::max(button.width, widest_text), button.height);
    };
    int widest = 0;
    // 50×50 serves as the sample for the width of a size with two digits on each side.
    std::vector<std::string> captions = {tr_context("puzzle size", "Custom"), size_caption(50, 50)};
    for (const Difficulty shown : all_difficulties) {
        captions.emplace_back(shown_difficulty(shown));
    }
    for (const std::string& text : captions) {
        int text_width = 0;
        font->text_size(text, &text_width, nullptr);
        // The widest text plus a scaled margin: at scale 1 a text 90 pixels wide asks for a button
        // of 106.
        widest = std::max(widest, text_width + manager->ui_scale().scaled(16));
    }
    // "Custom" stays when a side is missing or out of range, or when the pair matches no preset.
    std::string size_text = tr_context("puzzle size", "Custom");
    if (const std::optional<GeneratorOptions> options = chosen_options()) {
        for (const SizePreset& preset : size_presets) {
            if (preset.width == options->width && preset.height == options->height) {
                size_text = size_caption(preset.width, preset.height);
            }
        }
    }
    // Remembers the text these captions were made for, so update can tell when the player has
    // typed something else.
    shown_size = typed_size();
    widen(*size_choice, size_text, widest);
    widen(*colors_choice, colors_caption(colors), widest);
    widen(*difficulty_choice, shown_difficulty(difficulty), widest);
    // The layout has to be settled before resize, which centres the dialog by its width and
    // height.
    dialog->layout();
    resize(width, height);
}

// Moves both fields to the preset after the current one. Sizes that are invalid or match no preset
// leave next at 0 and so lead to the first preset; with three presets the last one gives (2 + 1) %
// 3 = 0 and wraps round.
void NewPuzzleView::next_size_preset() {
    const std::optional<GeneratorOptions> options = chosen_options();
    std::size_t next = 0;
    for (std::size_t i = 0; options && i < size_presets.size(); ++i) {
        if (size_presets[i].width == options->width && size_presets[i].height == options->height) {
            next = (i + 1) % size_presets.size();
        }
    }
    dialog->field("width").set_text(std::to_string(size_presets[next].width));
    dialog->field("height").set_text(std::to_string(size_presets[next].height));
    refresh_captions();
}

// Joins the raw text, so it works for empty or invalid fields too. The separator keeps different
// pairs apart: 1 and 20 give "1x20", while 12 and 0 give "12x0".
std::string NewPuzzleView::typed_size() const {
    return dialog->text("width") + "x" + dialog->text("height");
}

// Gives options only if both sides are numbers within the generator's limits. The seed is not set
// here; generate adds it, and the callers that only compare sizes do not need it.
std::optional<GeneratorOptions> NewPuzzleView::chosen_options() const {
    const std::optional<int> chosen_width = side_from(dialog->text("width"));
    const std::optional<int> chosen_height = side_from(dialog->text("height"));
    const auto in_range = [](std::optional<int> side) {
        // The test for a value comes first, so an empty optional is not dereferenced.
        return side && *side >= GeneratorOptions::min_side && *side <= GeneratorOptions::max_side;
    };
    if (!in_range(chosen_width) || !in_range(chosen_height)) {
        return std::nullopt;
    }
    GeneratorOptions options;
    options.width = *chosen_width;
    options.height = *chosen_height;
    options.colors = colors;
    options.difficulty = difficulty;
    return options;
}

std::string NewPuzzleView::generated_folder(const ViewManager& manager) {
    // The cast is there to call paths() on a const manager; the paths are only read. This builds
    // the folder's name without creating the folder, which finish does before saving.
    const Paths& paths = *const_cast<ViewManager&>(manager).paths();
    return paths.user_puzzles_dir() + paths.separator + "Generated";
}

// Puts the choices and the seed into the name, which tells how to make the puzzle again. For 20 by
// 20, 3 colours and seed 42 the difficulty's caption is followed by "20x20 3 colours seed 42.non";
// with one colour the colour part is left out.
std::string NewPuzzleView::file_name_for(const GeneratorOptions& options) {
    std::string name = difficulty_caption(options.difficulty) + " " +
                       std::to_string(options.width) + "x" + std::to_string(options.height);
    if (options.colors > 1) {
        name += " " + std::to_string(options.colors) + " colours";
    }
    return name + " seed " + std::to_string(options.seed) + ".non";
}

void NewPuzzleView::generate() {
    // One job at a time: replacing a running one would drop its puzzle.
    if (job) {
        return;
    }
    std::optional<GeneratorOptions> options = chosen_options();
    if (!options) {
        problem_text = fill_in(tr("The width and height must be whole numbers from {0} to {1}."),
                               {std::to_string(GeneratorOptions::min_side),
                                std::to_string(GeneratorOptions::max_side)});
        return;
    }
    Settings& settings = manager->settings();
    // Saved before the work starts, so the choices are offered again even if the job is cancelled
    // or fails. The daily puzzle calls start directly and leaves these settings alone.
    settings.set_int(width_key, options->width);
    settings.set_int(height_key, options->height);
    settings.set_int(colors_key, options->colors);
    settings.set_string(difficulty_key, difficulty_name(options->difficulty));
    options->seed = fresh_seed();
    start(*options);
}

void NewPuzzleView::start(const GeneratorOptions& options) {
    problem_text.clear();
    // Kept for the progress text. The seed in it may differ from the one that finally works, so
    // finish names the file from the options returned with the puzzle.
    job_options = options;
    shown_ms = 0;
    // The options are captured by value, because the worker goes on after this call has returned,
    // and the view itself is not captured.
    job = std::make_unique<GenerationJob>([options](GenerationJob::Control& control) {
        // A seed that turns up no puzzle of that difficulty is followed by the next ones, so
        // that the same options still give the same puzzle.
        Made made;
        made.options = options;
        for (int attempt = 1;; ++attempt) {
            try {
                made.puzzle =
                    generate_puzzle(made.options, control.cancel_flag(),
                                    [&control](double share) { control.report_progress(share); });
                return made;
            } catch (const GenerationCancelled&) {
                // Cancelling says nothing about the seed, so it ends the loop at once instead of
                // trying the next one.
                throw;
            } catch (const std::invalid_argument&) {
                // Options the generator rejects would be rejected with another seed too.
                throw;
            } catch (const std::runtime_error&) {
                // Starting from seed 100, the attempts use 100 to 107. A failure of the eighth is
                // passed on and reaches finish through take_result.
                if (attempt == seeds_tried) {
                    throw;
                }
                made.options.seed += 1;
            }
        }
    });
}

void NewPuzzleView::cancel_generation() {
    // The worker stops soon after it sees the flag; the view waits for it (a moment) here.
    job.reset();
    // A daily view has no form to go back to, so it closes. Otherwise clearing the job is enough
    // to bring the form back.
    if (daily) {
        manager->set_action(ViewManager::CLOSE_VIEW, "");
    }
}

// Runs once the job is done: takes its result, drops the job, saves the puzzle and asks for the
// file to be opened. Each way out leaves the job cleared, so update does not call this again for
// the same result.
void NewPuzzleView::finish() {
    Made made;
    try {
        made = job->take_result();
    } catch (const GenerationCancelled&) {
        job.reset();
        return;
    } catch (const std::exception& error) {
        job.reset();
        // TRANSLATORS: {0} is the generator's own reason, in English.
        problem_text = fill_in(tr("No puzzle could be made: {0}"), {error.what()});
        if (daily) {
            // The callback holds a copy of the manager pointer and not this view, so it does not
            // depend on the view still existing when the button is pressed.
            ViewManager* views = manager;
            views->show_dialog(problem_text, DialogKind::OKAY,
                               [views] { views->set_action(ViewManager::CLOSE_VIEW, ""); }, {}, {});
        }
        return;
    }
    job.reset();
    Puzzle& puzzle = made.puzzle;
    std::string name = file_name_for(made.options);
    // The file name has to come from the date, since update looks for that name when the same
    // day's puzzle is asked for again; a name with the seed would not be found.
    if (daily) {
        puzzle.properties["title"] = daily_puzzle_title(*daily);
        puzzle.properties["id"] = daily_puzzle_id(*daily);
        name = daily_puzzle_file_name(*daily);
    }
    const std::string folder = generated_folder(*manager);
    const std::string path = folder + manager->paths()->separator + name;
    try {
        // With an error code, a folder that cannot be created does not throw here. The export that
        // follows decides whether saving worked, and its exception is caught below.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        export_puzzle_file(path, puzzle);
    } catch (const std::exception& error) {
        problem_text =
            fill_in(tr("The puzzle could not be saved: {0}"), {plain_reason(error, path)});
        if (daily) {
            ViewManager* views = manager;
            views->show_dialog(problem_text, DialogKind::OKAY,
                               [views] { views->set_action(ViewManager::CLOSE_VIEW, ""); }, {}, {});
        }
        return;
    }
    // The puzzle is opened from its saved file, the same way as a daily puzzle that already
    // existed.
    manager->set_action(ViewManager::OPEN_PUZZLE, path);
}

std::string NewPuzzleView::progress_text() const {
    if (daily) {
        return fill_in(tr("Making the daily puzzle of {0}..."), {date_text(*daily)});
    }
    const std::string size = size_caption(job_options.width, job_options.height);
    const char* difficulty_text = difficulty_in_sentence(job_options.difficulty);
    // One colour is not mentioned. Both English forms are the same, but the count is still passed
    // because other languages may need different plural forms.
    if (job_options.colors > 1) {
        // TRANSLATORS: {0} is the size as in "20×20", {1} the difficulty as in "medium".
        return fill_in(tr_plural("Making a {0} {1} puzzle in {2} colours...",
                                 "Making a {0} {1} puzzle in {2} colours...",
                                 static_cast<unsigned long>(job_options.colors)),
                       {size, difficulty_text, std::to_string(job_options.colors)});
    }
    // TRANSLATORS: {0} is the size as in "20×20", {1} the difficulty as in "medium".
    return fill_in(tr("Making a {0} {1} puzzle..."), {size, difficulty_text});
}

// A daily view needs a frame straight away, since its first update is what starts the work. A
// running job then sets the pace for polling and for the progress box; with neither, the dialog
// decides.
uint32_t NewPuzzleView::next_tick_ms() const {
    if (job || (daily && !daily_checked)) {
        return job ? progress_tick_ms : tick_every_frame;
    }
    return dialog->next_tick_ms();
}

void NewPuzzleView::update(uint32_t elapsed_ms, InputHandler& input) {
    shown_ms += elapsed_ms;
    if (daily && !daily_checked) {
        // Set before anything can fail: after a failed job this block would otherwise start the
        // same work again on the next frame.
        daily_checked = true;
        // The day's puzzle is made once; afterwards it opens with the progress made on it.
        const std::string path = generated_folder(*manager) + manager->paths()->separator +
                                 daily_puzzle_file_name(*daily);
        // With an error code, a path that cannot be examined counts as no file instead of
        // throwing, and the puzzle is made.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            manager->set_action(ViewManager::OPEN_PUZZLE, path);
            return;
        }
        start(daily_puzzle_options(*daily));
        return;
    }
    if (job) {
        if (input.key_pressed(KEY_ESCAPE)) {
            cancel_generation();
            return;
        }
        cancel->update(elapsed_ms, input);
        // The Cancel button's callback may just have cleared the job, so the pointer is tested
        // again before it is used.
        if (job && job->done()) {
            finish();
        }
        return;
    }
    if (daily) {
        return; // a failure is being told in a message box
    }
    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::CLOSE_VIEW, "");
        return;
    }
    // Return in a field generates; on a button it is the button's.
    const bool on_button =
        std::any_of(dialog->children().begin(), dialog->children().end(), [](const auto& control) {
            return control->has_focus() && dynamic_cast<const Button*>(control.get()) != nullptr;
        });
    // Returns before the dialog is updated, so the same key press does not reach the field as
    // well.
    if (!on_button && (input.key_pressed(KEY_RETURN) || input.key_pressed(KEY_KP_ENTER))) {
        generate();
        return;
    }
    dialog->update(elapsed_ms, input);
    // Generate in the dialog may have started a job, which leaves nothing to refresh. If the text
    // has not changed, a message set by generate stays visible; typing clears it and updates the
    // size caption.
    if (!job && typed_size() != shown_size) {
        problem_text.clear();
        refresh_captions();
    }
}

void NewPuzzleView::draw(Renderer& renderer) {
    renderer.set_draw_color(theme::background);
    renderer.fill_rect({0, 0, width, height});
    // While the puzzle is made the box and its Cancel stand alone.
    if (!daily && !job) {
        dialog->draw(renderer);
        if (!problem_text.empty()) {
            renderer.set_draw_color(problem_red);
            int text_width = 0;
            font->text_size(problem_text, &text_width, nullptr);
            renderer.draw_text(
                {width / 2 - text_width / 2,
                 dialog->y + dialog->height + manager->ui_scale().scaled(problem_gap)},
                *font, problem_text);
        }
    }
    if (job) {
        // Zero is passed on as no share at all, which keeps a job that has reported nothing apart
        // from one with measured progress.
        const std::optional<double> share =
            job->progress() > 0 ? std::optional<double>(job->progress()) : std::nullopt;
        draw_progress_box(renderer, *font, {0, 0, width, height}, progress_text(),
                          tr("Escape cancels"), share, shown_ms);
        cancel->draw(renderer);
    }
}

void NewPuzzleView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    dialog->set_position(width / 2 - dialog->width / 2, height / 2 - dialog->height / 2);
    // Below the progress box: two lines of text and the bar, with its margins.
    int line_height = 0;
    // A capital and a letter with a descender stand for a full line of text.
    font->text_size("Xg", nullptr, &line_height);
    // Half of two lines is one line height, plus half the extra. At scale 1 with lines of 20
    // pixels that is 20 + 26 = 46, and the gap of 16 puts the top of Cancel 62 below the centre.
    const int box_half_height = line_height + manager->ui_scale().scaled(progress_box_extra) / 2;
    cancel->set_position(width / 2 - cancel->width / 2,
                         height / 2 + box_half_height + manager->ui_scale().scaled(cancel_gap));
}

void NewPuzzleView::rescale(int new_width, int new_height) {
    // The font object is changed in place and not replaced, so controls that hold a pointer to it
    // stay valid.
    rescale_view_font(*manager, *font, theme::medium_point_size);
    // The old form stays alive until the end of the method so its typed text can be carried over.
    // Until build_form returns a new one, dialog is null and must not be used.
    const std::unique_ptr<OptionDialog> old_form = std::move(dialog);
    build_form();
    dialog->take_typing_from(*old_form);
    // build_form made its captions from the saved sizes; the restored text may name another size,
    // so they are worked out again.
    refresh_captions();
    // The refresh placed things by the old window size, so the new one is applied last.
    resize(new_width, new_height);
}
