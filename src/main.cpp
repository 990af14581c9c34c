// Rex Days: the game's entry point.
#include "engine/app/app.hpp"

int main(int argc, char** argv) {
    // The menu opens first.
    return engine::run_app(argc, argv, "_menu");
}
