#include <exception>
#include <iostream>

#include "app/game.hpp"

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
