// Scene files: prefabs with overrides, references, and the errors a broken
// file gives (the file, the JSON place, the reason).
#include <atomic>
#include <chrono>
#include <thread>

#include "common/engine_fixture.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene_file.hpp"
#include "engine/tween/tween.hpp"

using namespace engine;

namespace {

// Loads scenes against a private assets folder holding two prefabs: kit/box, whose component
// refers to its own child, and kit/loop, which contains itself. The second does no harm until a
// scene names it.
class SceneFile : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A private assets folder with a prefab; project settings stay the game's.
        old_assets = assets_dir();
        std::filesystem::create_directories(dir.path() / "assets/prefabs/kit");
        std::filesystem::copy_file(old_assets + "/project.json", dir.file("assets/project.json"));
        // The target "@~/lid" is relative, so each instance has to resolve it against itself. The
        // child "label" carries a component so that removing it takes away more than an empty
        // object.
        dir.write("assets/prefabs/kit/box.json", R"({"format": "rexdays-prefab", "version": 1, "root":
          {"name": "box", "components": [{"type": "test_refs", "fields": {"count": 1, "target": "@~/lid"}}],
           "children": [{"name": "lid", "position": [0, 1, 0]}, {"name": "label",
             "components": [{"type": "test_lifecycle", "fields": {"label": "box"}}]}]}})");
        dir.write("assets/prefabs/kit/loop.json", R"({"format": "rexdays-prefab", "version": 1, "root":
          {"name": "loop", "children": [{"prefab": "kit/loop"}]}})");
        // The folder is complete before it is made the current one, and the cache is emptied after
        // that, so nothing read from the old folder is left in it.
        set_assets_dir(dir.file("assets"));
        clear_prefab_cache();
    }
    void TearDown() override {
        // The setting is shared by the whole process and has to be restored for the tests that
        // follow.
        set_assets_dir(old_assets);
        clear_prefab_cache();
        EngineTest::TearDown();
    }
    std::string old_assets;
};

}  // namespace

// Two instances of one prefab: b1 uses each kind of override, b2 changes nothing but the name. b2
// is the control that shows b1's changes stayed in b1.
TEST_F(SceneFile, PrefabInstancesApplyTheirOverrides) {
    load(R"([{"prefab": "kit/box", "name": "b1", "position": [5, 0, 0],
              "components": [{"type": "test_refs", "fields": {"amount": 4}}],
              "modify": {"lid": {"position": [0, 2, 0], "active": false}},
              "remove": ["label"],
              "children": [{"name": "extra"}]},
             {"prefab": "kit/box", "name": "b2"}])");
    Object* b1 = find("b1");
    ASSERT_NE(b1, nullptr);
    // The instance lists a component type the prefab already has, so its fields are merged into
    // that component: count keeps the prefab's 1 while amount becomes 4.
    auto* r = b1->get_component<fixture::test_refs>();
    EXPECT_EQ(r->count, 1);        // from the prefab
    EXPECT_FLOAT_EQ(r->amount, 4); // from the instance
    EXPECT_EQ(r->target.get(), find("b1/lid"));  // "~/" is the instance's own root
    // The override gives 2 where the prefab has 1.
    EXPECT_FLOAT_EQ(find("b1/lid")->local_position().y, 2);
    EXPECT_FALSE(find("b1/lid")->active_self());
    EXPECT_EQ(find("b1/label"), nullptr);
    EXPECT_NE(find("b1/extra"), nullptr);
    // The same text "@~/lid" leads to another object here, so the reference is resolved per
    // instance and not once for the prefab.
    EXPECT_EQ(find("b2")->get_component<fixture::test_refs>()->target.get(), find("b2/lid"));
    // Removing the child from b1 must not touch the prefab both instances are made from.
    EXPECT_NE(find("b2/label"), nullptr);
}

TEST_F(SceneFile, BrokenFilesNameTheFilePlaceAndReason) {
    // `expect` is a part of the message. The place in it points at the exact key, so an edit that
    // reports a parent's place instead fails here. 1e999 counts as invalid JSON because the number
    // is too large even for a double.
    struct { const char* text; const char* expect; } cases[] = {
        {"{ nope", "not valid JSON"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"position": [1e999, 0]}]})", "not valid JSON"},
        {R"({"format": "rexdays-scene", "version": 7, "objects": []})", "/version: unsupported version 7"},
        {R"({"format": "other", "version": 1})", "/format: expected \"rexdays-scene\""},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"name": "a", "components": [{"type": "no_such"}]}]})",
         "/objects/0/components/0/type: unknown component class 'no_such'"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"name": "a", "components": [{"type": "test_refs", "fields": {"cuont": 1}}]}]})",
         "/objects/0/components/0/fields/cuont: component test_refs has no field 'cuont'"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"name": "a", "components": [{"type": "test_refs", "fields": {"count": "x"}}]}]})",
         "/objects/0/components/0/fields/count: int field: expected an integer"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"children": [{"name": "a", "components": [{"type": "test_refs", "fields": {"target": "@nowhere"}}]}]}]})",
         "/objects/0/children/0/components/0/fields/target: reference 'nowhere' names no object"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"name": "a", "layer": "nolayer"}]})",
         "/objects/0/layer: unknown layer 'nolayer'"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"name": "a", "positon": [1, 2]}]})",
         "/objects/0/positon: unknown key"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"prefab": "kit/none"}]})",
         "/objects/0/prefab: in prefab 'kit/none'"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"prefab": "kit/loop"}]})",
         "contains itself"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"prefab": "kit/box", "modify": {"nope": {}}}]})",
         "/objects/0/modify/nope: the prefab has no child 'nope'"},
        {R"({"format": "rexdays-scene", "version": 1, "objects": [{"prefab": "../secret"}]})",
         "a prefab name is a path inside assets/prefabs"},
    };
    // Gives the failing loads a running scene to leave alone. Its name and its one object are
    // checked after each case.
    load(R"([{"name": "keep"}])", "good");
    for (auto& c : cases) {
        std::string err = load_error(c.text);
        EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << "expected '" << c.expect << "' in: " << err;
        // A failed load keeps the scene that was running.
        EXPECT_EQ(eng->scene().name(), "good");
        EXPECT_NE(find("keep"), nullptr);
    }
}

TEST_F(SceneFile, AsyncLoadHoldsActivationBackUntilAllowed) {
    load(R"([{"name": "old"}])", "first");
    dir.write("assets/scenes/next.json", testutil::scene_json(R"([{"name": "new"}])", "next"));
    dir.write("assets/scenes/other.json", testutil::scene_json(R"([{"name": "other"}])", "other"));
    EXPECT_TRUE(eng->scene_exists("next"));
    EXPECT_FALSE(eng->scene_exists("missing"));
    // From here on the name `load` is this handle and hides the fixture's load() for the rest of
    // the test.
    auto load = eng->load_scene_async("next");
    step(1);
    ASSERT_TRUE(load->ready_to_activate());
    // Full progress means the scene is read, not that it is running. The steps below show that it
    // waits for permission however many frames pass.
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    step(3);
    EXPECT_EQ(eng->scene().name(), "first");  // held back
    // A new load discards the one held back.
    auto second = eng->load_scene_async("other");
    // Permission given to the discarded load must do nothing. If it still counted, the step would
    // switch to "next", or let "other" through without its own permission.
    load->allow_activation();
    step(1);
    EXPECT_EQ(eng->scene().name(), "first");
    ASSERT_TRUE(second->ready_to_activate());
    // Now the load that is still pending gets its permission, and one frame is enough to switch.
    second->allow_activation();
    step(1);
    EXPECT_EQ(eng->scene().name(), "other");
    EXPECT_TRUE(second->done());
    // A missing scene fails without touching the running one.
    auto bad = eng->load_scene_async("missing");
    step(1);
    EXPECT_TRUE(bad->failed());
    EXPECT_FALSE(bad->ready_to_activate());
    // Allowing a failed load has to be harmless, as a caller may give permission without looking
    // at the result.
    bad->allow_activation();
    step(1);
    EXPECT_EQ(eng->scene().name(), "other");
}

TEST_F(SceneFile, HeadlessAsyncLoadsReportAtTheEndOfAFrameWhateverTheMachine) {
    // However long the parse takes, a headless run sees the same thing on the
    // same frame: nothing while the frame that started the load runs, the
    // whole result once it has ended. Replays depend on it.
    std::string big = "[";
    // 3000 objects make the parse take noticeable time, against the tiny scene and the missing
    // one. All three must report at the same moment.
    for (int i = 0; i < 3000; ++i) big += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) + R"("})";
    dir.write("assets/scenes/big.json", testutil::scene_json(big + "]", "big"));
    dir.write("assets/scenes/small.json", testutil::scene_json(R"([{"name": "s"}])", "small"));
    load(R"([{"name": "old"}])", "first");
    for (const char* name : {"big", "small", "missing"}) {
        std::shared_ptr<engine::SceneLoad> l;
        // Starts at the value that fails, so the check below passes only if the callback has
        // really looked.
        bool seen_during_frame = true;
        // step() returns after a frame has ended, so a callback inside the frame is used to see
        // the load while its starting frame still runs. It holds references to locals of this loop
        // pass and therefore has to run before the pass ends.
        engine::tween::next_frame([&] {
            l = eng->load_scene_async(name);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker may well have finished
            seen_during_frame = l->ready_to_activate() || l->failed() || l->progress() > 0;
        }, tween::unbound);
        for (int i = 0; i < 3 && !l; ++i) step(1);  // the frame whose tween step runs the callback
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(seen_during_frame) << name;
        // Ready and failed exclude each other: the two scenes that exist are ready, the missing
        // one has failed with its progress still at 0.
        EXPECT_EQ(l->ready_to_activate(), std::string(name) != "missing") << name;
        EXPECT_EQ(l->failed(), std::string(name) == "missing") << name;
        EXPECT_FLOAT_EQ(l->progress(), std::string(name) == "missing" ? 0.0f : 1.0f) << name;
    }
    // None of the loads was allowed to activate, so finishing them has not replaced the scene.
    EXPECT_EQ(eng->scene().name(), "first");
}

TEST_F(SceneFile, LoadWorkRunsBeforeTheLoadIsReadyAndChangesNoFrame) {
    // The render system rasterises a scene's sprites as load work: however
    // long it takes, the load becomes ready (and the scene switches) on the
    // same frame as without it, and the work sees the whole description.
    dir.write("assets/scenes/next.json", testutil::scene_json(R"([{"name": "a", "children": [{"name": "b"}]}])", "next"));
    // Atomic because the work may run on a loading thread while the test's thread reads the
    // results. -1 would show that the work never ran.
    std::atomic<int> objects{-1};
    std::atomic<bool> done{false};
    // The work refers to locals of this test, so they have to outlive the loads that run it.
    eng->add_load_work([&](const engine::SceneDesc& d) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // One top object and its one child make 2. The scene "old" would give 1 + 0 = 1, so the
        // check below can tell which description was seen. The work reads the first object and
        // needs a scene that has one.
        objects = int(d.objects.size() + d.objects[0].children.size());
        done = true;
    });
    load(R"([{"name": "old"}])", "first");
    auto l = eng->load_scene_async("next");
    // Permission comes before the step, so this single frame has to wait for the 30 ms of work,
    // finish the load and switch.
    l->allow_activation();
    step(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(objects, 2);
    EXPECT_EQ(eng->scene().name(), "next");
}

TEST_F(SceneFile, ResourceTemplatesLoadByName) {
    dir.write("assets/prefabs/resources/krvavnicka01.json", R"({"format": "rexdays-prefab", "version": 1, "root":
        {"name": "x", "components": [{"type": "test_lifecycle", "fields": {"label": "decal"}}]}})");
    load(R"([{"name": "host"}])");
    // Looked up by file name without folder or extension.
    Object* tpl = eng->resource("krvavnicka01");
    ASSERT_NE(tpl, nullptr);
    // The template is named after its file; the root's own name "x" is replaced.
    EXPECT_EQ(tpl->name(), "krvavnicka01");
    EXPECT_TRUE(log().empty());  // templates never wake
    // With the parent given, the copy is placed in the running scene and wakes inside this call:
    // no step follows before the log is checked. Start is absent for the same reason.
    Object* copy = eng->instantiate(*tpl, find("host"));
    EXPECT_EQ(copy->parent(), find("host"));
    EXPECT_EQ(log(), (std::vector<std::string>{"decal:awake", "decal:enable"}));
    // A second request returns the same object, so a change made to a template would show in later
    // copies.
    EXPECT_EQ(eng->resource("krvavnicka01"), tpl);  // cached
    log::capture(true);
    // An unknown name gives null and a logged message, so callers have to check the result.
    EXPECT_EQ(eng->resource("no_such"), nullptr);
    EXPECT_NE(log::captured().find("no_such"), std::string::npos);
    log::capture(false);
}
