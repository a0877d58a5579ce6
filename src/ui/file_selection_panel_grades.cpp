// SPDX-License-Identifier: GPL-3.0-or-later
// The difficulty grades of the browser's rows, asked for in the background.
#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/puzzle_grades.hpp"

#include <algorithm>

namespace {

// Room between the grade and the row's right edge.
constexpr int grade_margin = 8;
const Color badge_background{255, 255, 255};
const Color badge_frame{0, 0, 0};

} // namespace

// A null stops the asking, as request_grades and collect_grades both return early, but entries
// that are graded already keep showing their grade.
void FileSelectionPanel::set_grades(PuzzleGrades* new_grades) {
    grades = new_grades;
    request_grades();
}

void FileSelectionPanel::request_grades() {
    if (!grades) {
        return;
    }
    // Has to come before the loop: called after it, this could also drop the requests made there.
    grades->drop_waiting();
    for (const FileEntry& entry : entries) {
        if (entry.kind == FileEntryKind::PUZZLE_FILE) {
            grades->request(entry.path);
        }
    }
    collected_grades_version = grades->version();
}

// Comparing versions first keeps a call with nothing new from going through the entries.
bool FileSelectionPanel::collect_grades() {
    if (!grades || grades->version() == collected_grades_version) {
        return false;
    }
    // Noted before the answers are read: an answer that raises the version during the loop is then
    // found by the next call, while noting it afterwards would hide that answer.
    collected_grades_version = grades->version();
    bool any = false;
    for (FileEntry& entry : entries) {
        // A graded entry is not asked about again, so the first answer stands for as long as the
        // entry does.
        if (entry.kind != FileEntryKind::PUZZLE_FILE || entry.graded) {
            continue;
        }
        if (const std::optional<PuzzleGrades::Answer> answer = grades->answer(entry.path)) {
            // An answer without a difficulty counts as graded too; grade then stays empty and the
            // row shows "?".
            entry.graded = true;
            entry.grade = answer->difficulty;
            any = true;
        }
    }
    return any;
}

std::string FileSelectionPanel::grade_label(const FileEntry& entry) {
    if (!entry.graded) {
        return "";
    }
    return entry.grade ? shown_difficulty(*entry.grade) : "?";
}

void FileSelectionPanel::draw_grade(Renderer& renderer, const FileEntry& entry, Rect row) {
    const std::string label = grade_label(entry);
    if (label.empty() || !info_font) {
        return;
    }
    int label_width = 0;
    info_font->text_size(label, &label_width, nullptr);
    const int margin = scale.scaled(grade_margin);
    // The list's scroll bar covers the rows' right end: the grade stays left of it.
    int right = row.x + row.width;
    if (last_clip.width > 0) {
        right = std::min(right, last_clip.x + last_clip.width);
    }
    // With a row from 0 to 600, a clip ending at 580, a margin of 8 and a label 40 wide, the text
    // starts at 532.
    renderer.draw_text({right - margin - label_width, row.y + margin}, *info_font, label);
}

void FileSelectionPanel::draw_grade_badge(Renderer& renderer, const FileEntry& entry,
                                          Rect picture) {
    const std::string label = grade_label(entry);
    if (label.empty() || !info_font) {
        return;
    }
    int label_width = 0;
    int label_height = 0;
    info_font->text_size(label, &label_width, &label_height);
    const int margin = scale.scaled(grade_margin) / 2;
    // With a margin of 4, a label 30 wide and a picture from 100 to 300, the badge starts at 262
    // and is 38 wide, flush with the picture's right edge.
    const Rect badge{picture.x + picture.width - label_width - 2 * margin, picture.y,
                     label_width + 2 * margin, label_height};
    renderer.set_draw_color(badge_background);
    renderer.fill_rect(badge);
    renderer.set_draw_color(badge_frame);
    renderer.draw_rect(badge);
    renderer.draw_text({badge.x + margin, badge.y}, *info_font, label);
}
