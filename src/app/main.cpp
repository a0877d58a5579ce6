#include "app/game.hpp"

#include <exception>
#include <iostream>

int main(int, char**) {
    try {
        Game game;
        game.run();
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
    return 0;
}
