// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty of the open puzzle file in the side bar.
#include "ui/puzzle_grades.hpp"
#include "ui/side_bar.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

// Gets the open file's difficulty in two steps: request_grade asks and sets grade_awaited, then
// show_grade_when_known polls until an answer comes and clears the flag, even when that answer
// holds no difficulty.
void PuzzleView::request_grade() {
    if (file_path.empty() || edit_mode) {
        return;
    }
    manager->puzzle_grades().request(file_path, true);
    grade_awaited = true;
}

void PuzzleView::show_grade_when_known() {
    if (!grade_awaited) {
        return;
    }
    // Switching to the editor while waiting ends the wait without a grade.
    if (edit_mode) {
        grade_awaited = false;
        return;
    }
    const std::optional<PuzzleGrades::Answer> answer = manager->puzzle_grades().answer(file_path);
    if (!answer) {
        return;
    }
    grade_awaited = false;
    if (answer->difficulty) {
        side_panel->set_grade_text(shown_difficulty(*answer->difficulty));
    }
}
