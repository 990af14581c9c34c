// A child process for the store's tests, on the store in the folder it is given.
//
// store_child DIR: commits numbered generations one after another and prints
// each number once its commit has returned, until it is killed (the crash test).
//
// store_child DIR hold: a run that keeps the store open and does what its
// standard input says, one command a line, answering each with one line:
//   set KEY N   sets an integer           -> "ok"
//   get KEY     reads one                 -> its value
//   commit      commits                   -> "saved" or "not saved"
//   saving      the store's saving state  -> "yes", "read_only" or "failing"
// and at the end of its input it exits without committing.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/store/key_value_store.hpp"

namespace {

int hold(engine::KeyValueStore& store) {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd, key;
        in >> cmd >> key;
        if (cmd == "set") {
            int v = 0;
            in >> v;
            store.set_int(key, v);
            std::cout << "ok" << std::endl;
        } else if (cmd == "get") {
            std::cout << store.get_int(key) << std::endl;
        } else if (cmd == "commit") {
            std::cout << (store.commit() ? "saved" : "not saved") << std::endl;
        } else if (cmd == "saving") {
            using S = engine::KeyValueStore::Saving;
            const S s = store.saving();
            std::cout << (s == S::yes ? "yes" : s == S::read_only ? "read_only" : "failing") << std::endl;
        } else {
            std::cout << "unknown command " << cmd << std::endl;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "hold")) {
        std::fprintf(stderr, "usage: store_child DIR [hold]\n");
        return 2;
    }
    engine::KeyValueStore store(argv[1]);
    if (argc == 3) return hold(store);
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
