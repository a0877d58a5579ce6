// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's drawing tools, in the order of the tool panel's buttons.
enum DrawingTool : int {
    TOOL_PENCIL = 0,
    TOOL_LINE = 1,
    TOOL_RECTANGLE = 2,
    TOOL_ELLIPSE = 3,
    TOOL_FLOOD_FILL = 4
};

// The tools that draw a shape from the stroke's start to its end when the stroke ends.
constexpr bool is_shape_tool(DrawingTool tool) {
    return tool == TOOL_LINE || tool == TOOL_RECTANGLE || tool == TOOL_ELLIPSE;
}
