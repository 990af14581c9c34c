// The child of the store's crash test: commits numbered generations to the
// store in the folder it is given, one after another, and prints each number
// once its commit has returned, until it is killed.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/store/key_value_store.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_child DIR\n");
        return 2;
    }
    engine::KeyValueStore store(argv[1]);
    int gen = store.get_int("generation");
    for (;;) {
        ++gen;
        store.set_int("generation", gen);
        for (int k = 0; k < 16; ++k) store.set_int(std::string(1, 'k').append(std::to_string(k)), gen);
        store.set_float("half", float(gen) * 0.5f);
        // The file grows and shrinks from one generation to the next.
        store.set_string("text", std::string(size_t(gen % 97) * 13, 'x') + std::to_string(gen));
        if (gen % 2)
            store.set_int("odd", gen);
        else
            store.delete_key("odd");
        if (!store.commit()) return 3;
        std::string line = std::to_string(gen) + "\n";
        if (::write(1, line.data(), line.size()) != ssize_t(line.size())) return 4;
    }
}
