// The store's files in a browser: the folder's files, in memory, each write
// followed by a sync to IndexedDB (pre.js keeps one sync running at a time
// and starts another for writes made meanwhile).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/store/store_files.hpp"

namespace engine {

namespace {

class SyncedFiles : public StoreFiles {
public:
    explicit SyncedFiles(std::unique_ptr<StoreFiles> files) : files_(std::move(files)) {}
    bool claim(std::string& why) override { return files_->claim(why); }
    void discard_unfinished() override { files_->discard_unfinished(); }
    Read read(Generation g, std::vector<uint8_t>& out, std::string& why) override { return files_->read(g, out, why); }
    bool write(const std::vector<uint8_t>& bytes, std::string& why) override {
        if (!files_->write(bytes, why)) return false;
        MAIN_THREAD_ASYNC_EM_ASM({
            Module['rexStore'].written++;
            Module['rexStoreSync']();
        });
        return true;
    }
    std::optional<std::string> move_aside(Generation g, std::string& why) override {
        auto name = files_->move_aside(g, why);
        MAIN_THREAD_ASYNC_EM_ASM({ Module['rexStoreSync'](); });
        return name;
    }
    std::string name(Generation g) const override { return files_->name(g); }

private:
    std::unique_ptr<StoreFiles> files_;
};

}  // namespace

std::unique_ptr<StoreFiles> store_files_synced_to_browser(std::unique_ptr<StoreFiles> files) {
    return std::make_unique<SyncedFiles>(std::move(files));
}

}  // namespace engine
#endif
