#pragma once

#include <cstdint>

class InputHandler;
class Renderer;
class ViewManager;

// One screen or overlay on the view stack. Views ask the manager for navigation; they never
// change the stack themselves.
class View {
public:
    explicit View(ViewManager* manager) : manager(manager) {}
    virtual ~View() = default;

    virtual void update(uint32_t elapsed_ms, InputHandler& input) = 0;
    virtual void draw(Renderer& renderer) = 0;
    virtual void resize(int new_width, int new_height) {
        width = new_width;
        height = new_height;
    }
    virtual bool is_overlay() const { return false; }

protected:
    ViewManager* manager;
    int width = 0;
    int height = 0;
};
