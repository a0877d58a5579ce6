// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"
#include "ui/message_box.hpp"
#include "views/dialog_kind.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Button;

// The overlay showing one message with the buttons of its kind (a value outside DialogKind
// gives none). The last, least committal button is
// focused, so Return takes it, and Escape runs its callback too. Each button only runs its
// callback; the view manager removes the box before performing the action it requests.
class MessageBoxView : public View {
public:
    // At scale 1.
    static constexpr int button_width = 150;

    MessageBoxView(ViewManager* manager, const std::string& message, DialogKind kind,
                   std::function<void()> first, std::function<void()> second,
                   std::function<void()> third);

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;
    bool is_overlay() const override { return true; }
    uint32_t next_tick_ms() const override { return box.next_tick_ms(); }

    const MessageBox& message_box() const { return box; }

private:
    std::shared_ptr<Button> make_button(const char* caption, std::function<void()> callback);

    // Declared before the box, which keeps a pointer to it.
    std::unique_ptr<Font> font;
    MessageBox box;
    std::function<void()> escape_callback;
};
