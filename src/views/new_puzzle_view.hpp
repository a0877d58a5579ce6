// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generate/generator.hpp"
#include "play/daily_puzzle.hpp"
#include "solver/background_job.hpp"
#include "views/view.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Button;
class Font;
class OptionDialog;

// "New puzzle...": a form for the size (a preset or any width and height), the colours and
// the difficulty of a puzzle to generate, then a progress box with Cancel while a worker
// thread makes it. The puzzle is saved in the user's puzzles folder under "Generated" and
// opened for play. Made for a date, the view skips the form and makes (or, once made, opens
// again) that date's daily puzzle.
class NewPuzzleView : public View {
public:
    struct SizePreset {
        int width;
        int height;
    };
    static constexpr std::array<SizePreset, 7> size_presets = {
        {{10, 10}, {15, 15}, {20, 20}, {25, 25}, {30, 30}, {40, 40}, {50, 50}}};
    // The progress box is drawn this often while the puzzle is made.
    static constexpr uint32_t progress_tick_ms = 50;

    explicit NewPuzzleView(ViewManager* manager);
    NewPuzzleView(ViewManager* manager, CalendarDate daily_date);
    ~NewPuzzleView() override;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;
    uint32_t next_tick_ms() const override;

    // The folder generated puzzles are saved in: "Generated" in the user's puzzles folder.
    static std::string generated_folder(const ViewManager& manager);
    // The file name a puzzle made with these options is saved under.
    static std::string file_name_for(const GeneratorOptions& options);

    // The choices the form shows now; nothing when the size typed is out of range.
    std::optional<GeneratorOptions> chosen_options() const;
    // Starts making the puzzle, as "Generate" does.
    void generate();
    // Stops making it, as "Cancel" and Escape do while the progress box shows.
    void cancel_generation();
    bool generating() const { return job != nullptr; }
    bool is_daily() const { return daily.has_value(); }
    OptionDialog& form() { return *dialog; }
    Button& size_button() { return *size_choice; }
    Button& colors_button() { return *colors_choice; }
    Button& difficulty_button() { return *difficulty_choice; }
    Button& cancel_button() { return *cancel; }
    // What went wrong with the last try; empty when nothing did.
    const std::string& problem() const { return problem_text; }

private:
    struct Made {
        Puzzle puzzle;
        // With the seed that made it.
        GeneratorOptions options;
    };
    using GenerationJob = BackgroundJob<Made>;

    void build_form();
    void refresh_captions();
    std::string typed_size() const;
    void next_size_preset();
    void start(const GeneratorOptions& options);
    void finish();
    std::string progress_text() const;

    std::optional<CalendarDate> daily;
    bool daily_checked = false;
    int colors = 1;
    Difficulty difficulty = Difficulty::medium;
    std::unique_ptr<Font> font;
    std::unique_ptr<OptionDialog> dialog;
    std::shared_ptr<Button> size_choice;
    std::shared_ptr<Button> colors_choice;
    std::shared_ptr<Button> difficulty_choice;
    std::shared_ptr<Button> cancel;
    std::unique_ptr<GenerationJob> job;
    GeneratorOptions job_options;
    std::string problem_text;
    // The size fields as the size button's caption was last chosen for.
    std::string shown_size;
    uint32_t shown_ms = 0;
};
