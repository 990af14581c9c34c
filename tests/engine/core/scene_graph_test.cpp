// Finding objects and components, copies of templates, deferred destruction
// and weak handles.
#include "common/engine_fixture.hpp"

using namespace engine;
using fixture::test_lifecycle;
using fixture::test_refs;

namespace {
// Builds small object trees from JSON and checks how they are searched, copied, destroyed and
// carried into another scene. Each test calls load first, since the lookups through find and eng
// work on the scene it made. Running frames with step(n) is what lets timed destruction fall due
// and handles expire. Components of type test_lifecycle write label:event lines into log(), which
// is compared as a whole list, so order counts as well as content.
class SceneGraph : public EngineTest {};

// The tree holds an inactive branch with a tagged child, two roots named dup with different
// children, and farba02 listed ahead of farba01, so a search that ignores activity, the rest of a
// path or sibling order gives a wrong answer.
const char* kTree = R"([
  {"name": "Canvas", "children": [
     {"name": "scalovacka", "children": [{"name": "eaten_txt"}, {"name": "farba02"}, {"name": "farba01"}]},
     {"name": "off", "active": false, "children": [{"name": "deep", "tag": "poda"}]}]},
  {"name": "pseudoreklama", "children": [{"name": "spodok"}]},
  {"name": "dup", "children": [{"name": "x"}]},
  {"name": "dup", "children": [{"name": "y"}]}
])";
}  // namespace

TEST_F(SceneGraph, FindByNamePathAndSuffix) {
    load(kTree);
    EXPECT_EQ(eng->find("Canvas/scalovacka/eaten_txt")->name(), "eaten_txt");
    // A leading slash is accepted in a lookup, but path() gives the form without it.
    EXPECT_EQ(eng->find("/Canvas/scalovacka/eaten_txt")->path(), "Canvas/scalovacka/eaten_txt");
    EXPECT_EQ(eng->find("eaten_txt")->path(), "Canvas/scalovacka/eaten_txt");
    // Plain lookups see active objects only; find_any sees the inactive ones too.
    EXPECT_EQ(eng->find("Canvas/off/deep"), nullptr);
    // The tree sets no active flag on deep itself; it is hidden because its parent is inactive.
    EXPECT_EQ(eng->find("deep"), nullptr);
    ASSERT_NE(eng->find_any("Canvas/off/deep"), nullptr);
    EXPECT_EQ(eng->find_any("deep")->path(), "Canvas/off/deep");
    EXPECT_EQ(eng->find_path_suffix("pseudoreklama/spodok")->path(), "pseudoreklama/spodok");
    EXPECT_EQ(eng->find_path_suffix("off/deep", false), nullptr);
    // Duplicate names: the first whose subtree holds the rest of the path.
    EXPECT_EQ(eng->find_any("dup/y")->path(), "dup/y");
    // With no rest of the path to decide between the two, the first dup wins, the one that holds
    // x.
    EXPECT_EQ(eng->find_any("dup")->child("x")->name(), "x");
    // Children by name prefix: the first in sibling order.
    EXPECT_EQ(eng->find("scalovacka")->child_with_prefix("farba")->name(), "farba02");
    // A missing middle step fails the whole path. eaten_txt does exist below Canvas, but the
    // search does not fall back to the last name.
    EXPECT_EQ(eng->find("Canvas")->find("nope/eaten_txt"), nullptr);
    EXPECT_EQ(eng->find_with_tag("poda"), nullptr);  // inactive
    // Only the parent's flag changes, yet deep becomes findable, because activity is read through
    // the hierarchy.
    eng->find_any("Canvas/off")->set_active(true);
    EXPECT_EQ(eng->find_with_tag("poda")->name(), "deep");
}

// The same component type sits on inactive a and on active b, so the label or the count tells
// whether a query skipped a. With true the inactive ones join in, and a comes first because it
// precedes b.
TEST_F(SceneGraph, ComponentQueriesRespectActivity) {
    load(R"([{"name": "root", "components": [{"type": "test_refs"}], "children": [
               {"name": "a", "active": false, "components": [{"type": "test_lifecycle", "fields": {"label": "a"}}]},
               {"name": "b", "components": [{"type": "test_lifecycle", "fields": {"label": "b"}}]}]}])");
    Object* root = find("root");
    EXPECT_EQ(root->get_component_in_children<test_lifecycle>()->label, "b");
    EXPECT_EQ(root->get_component_in_children<test_lifecycle>(true)->label, "a");
    EXPECT_EQ(root->get_components_in_children<test_lifecycle>().size(), 1u);
    EXPECT_EQ(root->get_components_in_children<test_lifecycle>(true).size(), 2u);
    EXPECT_EQ(find("root/b")->get_component_in_parent<test_refs>(), root->get_component<test_refs>());
    EXPECT_EQ(eng->find_components<test_lifecycle>(true).size(), 2u);
    EXPECT_EQ(eng->find_component<test_lifecycle>()->label, "b");
    EXPECT_NE(root->get_component("test_refs"), nullptr);
    // The lookup by type name covers the object's own components, not those of its children.
    EXPECT_EQ(root->get_component("test_lifecycle"), nullptr);
}

// References to something inside the template must point to its twin in the copy, while those to
// something outside stay on the original. The template lies under an inactive parent, so its own
// components do not wake and the single "in" pair in the log belongs to the copy.
TEST_F(SceneGraph, CopyRepointsInternalReferencesAndKeepsExternalOnes) {
    load(R"([{"name": "outside", "components": [{"type": "test_lifecycle", "fields": {"label": "out"}}]},
             {"name": "zdroje", "active": false, "children": [
               {"name": "tpl", "children": [
                  {"name": "inner", "components": [{"type": "test_lifecycle", "fields": {"label": "in"}}]},
                  {"name": "holder", "components": [{"type": "test_refs", "fields": {
                     "target": "@../inner", "partner": {"ref": "zdroje/tpl/inner", "component": "test_lifecycle"}, "targets": ["@/outside", "@./"],
                     "count": 3, "table": [[1, 2], [3]], "tint": "#ff000080"}}]}]}]}])");
    Object* tpl = find("zdroje/tpl");
    Object* copy = eng->instantiate(*tpl, nullptr);
    auto* src = tpl->find("holder")->get_component<test_refs>();
    auto* dst = copy->find("holder")->get_component<test_refs>();
    ASSERT_NE(dst, nullptr);
    // Repointing must write to the copy alone, so the template's own reference is checked too.
    EXPECT_EQ(src->target.get(), tpl->find("inner"));
    EXPECT_EQ(dst->target.get(), copy->find("inner"));
    EXPECT_EQ(dst->partner.get(), copy->find("inner")->get_component<test_lifecycle>());
    ASSERT_EQ(dst->targets.size(), 2u);
    EXPECT_EQ(dst->targets[0].get(), find("outside"));
    EXPECT_EQ(dst->targets[1].get(), copy->find("holder"));
    EXPECT_EQ(dst->count, 3);
    EXPECT_EQ(dst->table, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    // The last pair of hex digits is alpha: 80 is 128, and 128 / 255 is about 0.5.
    EXPECT_FLOAT_EQ(dst->tint.a, 128 / 255.f);
    // The copy sits at the scene root and is active: a template copy keeps the
    // template's own flag (true here; the holder "zdroje" is what is inactive).
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(copy->active_in_hierarchy());
    EXPECT_EQ(log(), (std::vector<std::string>{"out:awake", "out:enable", "in:awake", "in:enable"}));
}

TEST_F(SceneGraph, ACopyCanLeaveOutPartsOfItsSubtree) {
    load(R"([{"name": "tpl", "active": false, "children": [
               {"name": "holder", "components": [{"type": "test_refs", "fields": {"target": "@../skip/deep"}}]},
               {"name": "skip", "children": [{"name": "deep"}]},
               {"name": "keep", "children": [{"name": "skip"}, {"name": "kid"}]}]}])");
    Object* tpl = eng->find_any("tpl");
    Object* copy = eng->instantiate(*tpl, nullptr, [](const Object& o) { return o.name() != "skip"; });
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->active_self()) << "keeps the template's flag";
    EXPECT_EQ(copy->child("skip"), nullptr) << "left out with what hangs on it";
    EXPECT_EQ(copy->find("keep/skip"), nullptr) << "at any depth";
    EXPECT_NE(copy->find("keep/kid"), nullptr);
    EXPECT_EQ(copy->child_count(), 2u);
    // A reference to what was left out still points at the template's object.
    EXPECT_EQ(copy->find("holder")->get_component<test_refs>()->target.get(), tpl->find("skip/deep"));
}

TEST_F(SceneGraph, LiveObjectsCanBeCopiedToo) {
    load(R"([{"name": "w", "components": [{"type": "test_mover", "fields": {"speed": 9}}]}])");
    step(5);
    auto* m = find("w")->get_component<fixture::test_mover>();
    EXPECT_EQ(m->steps, 5);
    Object* copy = eng->instantiate(*find("w"));
    auto* cm = copy->get_component<fixture::test_mover>();
    EXPECT_EQ(cm->speed, 9);
    EXPECT_EQ(cm->steps, 5);  // registered fields carry their live values
    step(1);
    EXPECT_EQ(cm->steps, 6);
}

// One destroy call on the parent must also expire the handles to its child and to the child's
// component, though neither was named in the call.
TEST_F(SceneGraph, DestructionIsDeferredAndHandlesExpire) {
    load(R"([{"name": "a", "children": [{"name": "b", "components": [{"type": "test_lifecycle", "fields": {"label": "b"}}]}]}])");
    step(1);
    ObjRef a = find("a");
    ObjRef b = find("a/b");
    Handle<test_lifecycle> comp = find("a/b")->get_component<test_lifecycle>();
    eng->destroy(a.get());
    EXPECT_TRUE(a);  // still there until the end of the frame
    EXPECT_TRUE(a->destroyed());
    EXPECT_EQ(eng->find("a"), nullptr);  // but no longer found
    step(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(comp);
    EXPECT_EQ(a.get(), nullptr);
}

TEST_F(SceneGraph, DelayedDestroyFollowsScaledTime) {
    load(R"([{"name": "a"}, {"name": "c", "components": [{"type": "test_refs"}]}])");
    ObjRef a = find("a");
    Handle<test_refs> r = find("c")->get_component<test_refs>();
    eng->destroy(a.get(), 0.5);
    eng->destroy(r.get(), 0.25);
    // 14 frames are 0.233 s, short of the 0.25 s delay; two more make 0.267 s, just past it.
    step(14);
    EXPECT_TRUE(r);
    step(2);
    EXPECT_FALSE(r);
    // Destroying a component leaves its object in place.
    EXPECT_TRUE(find("c"));
    eng->time().set_time_scale(0);
    step(60);
    EXPECT_TRUE(a);  // frozen time holds it
    eng->time().set_time_scale(1);
    // The 16 frames before the freeze and these 15 make 31, or 0.517 s, past the 0.5 s delay. The
    // 60 frozen frames add nothing.
    step(15);
    EXPECT_FALSE(a);
}

TEST_F(SceneGraph, StructuralChangeDuringUpdatesIsSafe) {
    // The spawner copies and destroys objects from inside update().
    load(R"([{"name": "zdroje", "active": false, "children": [{"name": "kus", "components": [
                {"type": "test_lifecycle", "fields": {"label": "k"}}]}]},
             {"name": "bordel"},
             {"name": "s", "components": [{"type": "test_spawner", "fields": {
                "vzor": "@zdroje/kus", "parent": "@bordel", "every": 2, "lifetime": 0.1}}]}])");
    step(30);
    auto* s = find("s")->get_component<fixture::test_spawner>();
    // One copy every 2 frames for 30 frames makes 15; an update lost to the changing lists would
    // lower the count.
    EXPECT_EQ(s->spawned, 15);
    // Each copy lives 0.1 s (6 frames), so about three are alive at once.
    EXPECT_LE(find("bordel")->child_count(), 4u);
    EXPECT_GE(find("bordel")->child_count(), 2u);
}

TEST_F(SceneGraph, PersistentObjectsSurviveASceneChange) {
    load(R"([{"name": "keep", "components": [{"type": "test_lifecycle", "fields": {"label": "keep"}}]},
             {"name": "gone", "components": [{"type": "test_lifecycle", "fields": {"label": "gone"}}]}])");
    // Must come before the second load, which discards what was not marked. keep then adds no line
    // to the log, as it is neither disabled nor woken again.
    eng->dont_destroy_on_load(find("keep"));
    step(1);
    log().clear();
    load(R"([{"name": "fresh", "components": [{"type": "test_lifecycle", "fields": {"label": "fresh"}}]}])", "second");
    EXPECT_EQ(eng->scene().name(), "second");
    EXPECT_NE(eng->find("keep"), nullptr);
    EXPECT_EQ(eng->find("gone"), nullptr);
    // The old scene is discarded before the new one wakes.
    EXPECT_EQ(log(), (std::vector<std::string>{"gone:disable", "gone:destroy", "fresh:awake", "fresh:enable"}));
    EXPECT_DOUBLE_EQ(eng->time().time_since_level_load(), 0.0);
}

// An object without a parent belongs to whoever holds it: a scene's hidden
// root to its scene, the resource holder to the engine, an object made outside
// any scene to its maker. set_parent refuses to take any of them over (taking
// one would free it twice); a detached object is handed over with add_child.
TEST_F(SceneGraph, ParentlessObjectsAreHandedOverNotTaken) {
    load(R"([{"name": "home", "children": [{"name": "kid"}]}, {"name": "away"}])");
    Object* home = find("home");
    Object* away = find("away");
    eng->dont_destroy_on_load(away);
    Object* holder = eng->resource("krvavnicka01")->parent();
    ASSERT_NE(holder, nullptr);
    auto loose = std::make_unique<Object>("loose");
    loose->add_component<test_lifecycle>()->label = "loose";
    struct Case {
        const char* what;
        Object* obj;
        Object* to;
    } cases[] = {{"scene root", &eng->scene().root(), away},
                 {"persistent root", &eng->persistent_scene().root(), home},
                 {"resource holder", holder, home},
                 {"detached object", loose.get(), home}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = c.to->child_count();
        log::capture(true);
        c.obj->set_parent(c.to);
        EXPECT_NE(log::captured().find("has no parent to take it from"), std::string::npos) << log::captured();
        log::capture(false);
        EXPECT_EQ(c.to->child_count(), before);
        EXPECT_EQ(c.obj->parent(), nullptr);
    }
    EXPECT_EQ(eng->scene().find("home/kid"), find("home/kid"));
    EXPECT_EQ(eng->persistent_scene().find("away"), away);
    EXPECT_EQ(eng->resource("krvavnicka01")->parent(), holder);

    // The explicit hand-over: the tree takes it, it wakes, and the scene frees it.
    Object* raw = home->add_child(std::move(loose));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(loose, nullptr);
    EXPECT_EQ(raw->path(), "home/loose");
    EXPECT_EQ(log(), (std::vector<std::string>{"loose:awake", "loose:enable"}));
    // An owned object is not handed over twice; the caller keeps what it passed.
    std::unique_ptr<Object> again(find("home/kid"));
    EXPECT_EQ(away->add_child(std::move(again)), nullptr);
    ASSERT_NE(again, nullptr);
    (void)again.release();  // still owned by "home"
    step(2);
    ASSERT_TRUE(eng->load_scene_now(dir.write("next.json", testutil::scene_json("[]", "next"))));
    EXPECT_EQ(log().back(), "loose:destroy");
    EXPECT_NE(eng->find("away"), nullptr);
}
