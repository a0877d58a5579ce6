// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ui_panel.hpp"

// A panel that can take keyboard focus. The container decides which control is focused;
// a control only takes focus itself when the mouse is pressed on it.
class Control : public UIPanel {
public:
    virtual void focus() { focused = true; }
    virtual void unfocus() { focused = false; }
    virtual bool can_focus() const { return false; }
    virtual bool has_focus() const { return focused; }

protected:
    bool focused = false;
};
