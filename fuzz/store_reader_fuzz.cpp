// libFuzzer target: the key-value store's file reader on any bytes. It must
// never crash, read out of bounds or allocate without bound; a file it accepts
// must be written back byte for byte by the writer.
//
// Random bytes almost never carry a valid checksum, so for inputs whose first
// byte is odd the rest is taken as a file body and given its correct checksum:
// that half of the runs reaches the entry parser.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/store/key_value_store.hpp"

using engine::KeyValueStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (size > 0 && (data[0] & 1)) {
        file.assign(data + 1, data + size);
        const uint32_t crc = KeyValueStore::checksum(file);
        for (int i = 0; i < 4; ++i) file.push_back(uint8_t(crc >> (8 * i)));
    }
    std::string why;
    if (auto entries = KeyValueStore::decode(file, &why)) {
        if (KeyValueStore::encode(*entries) != file) __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}
