// Lifecycle order: created, first active, per-frame phases, enable/disable,
// destruction, in the order the game's scripts rely on.
#include <functional>

#include "common/engine_fixture.hpp"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Builds the JSON text of one object with one component. Nothing is escaped or checked, so the
// pieces must fit as text: `extra_fields` lands right after the label and has to begin with a
// comma, `extra` lands before "components" and has to end with one. With name a, label a and `,
// "log_frames": true` the fields become {"label": "a", "log_frames": true}.
std::string obj(const std::string& name, const std::string& type, const std::string& label,
                const std::string& extra_fields = "", const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", )" + extra + R"("components": [{"type": ")" + type +
           R"(", "fields": {"label": ")" + label + "\"" + extra_fields + "}}]}";
}

struct Case {
    const char* what;
    std::string objects;
    // Runs after the objects are loaded. It may write markers into the log, or clear it, to cut
    // the history at a chosen point.
    std::function<void(EngineTest&)> act;
    Strings expected;
};

class Lifecycle : public EngineTest {};

}  // namespace

TEST_F(Lifecycle, OrderTable) {
    std::vector<Case> cases = {
        {"a scene wakes every component (class order first) before any start",
         "[" + obj("a", "test_lifecycle", "a") + "," + obj("b", "test_lifecycle_early", "b") + "," +
             obj("c", "test_lifecycle", "c", "", R"("active": false, )") + "]",
         [](EngineTest& t) { t.step(1); },
         {"b:awake", "b:enable", "a:awake", "a:enable", "b:start", "a:start"}},
        {"a disabled component is created but neither enabled nor started until enabled",
         R"([{"name": "a", "components": [{"type": "test_lifecycle", "enabled": false, "fields": {"label": "a"}}]}])",
         [](EngineTest& t) {
             // Two whole frames pass first, so a start that merely waits for the next frame would
             // show up before the marker.
             t.step(2);
             // The marker goes into the same log as the components' entries, so the expected list
             // also fixes what came before the change and what came after.
             t.log().push_back("--");
             t.find("a")->get_component<fixture::test_lifecycle>()->set_enabled(true);
             t.step(1);
         },
         {"a:awake", "--", "a:enable", "a:start"}},
        {"disabling itself in awake skips enable and start",
         "[" + obj("a", "test_lifecycle", "a", R"(, "disable_self_in_awake": true)") + "]",
         [](EngineTest& t) { t.step(3); },
         {"a:awake"}},
        {"a copy of an inactive template wakes only when activated, and starts the next frame",
         "[" + obj("tpl", "test_lifecycle", "t", "", R"("active": false, )") + "]",
         [](EngineTest& t) {
             // The copy takes the label field along, so its entries read "t:" although the object
             // is renamed. Nothing is logged before "copied": instantiating an inactive template
             // wakes nothing.
             Object* copy = t.eng->instantiate(*t.find("tpl"));
             copy->set_name("copy");
             t.log().push_back("copied");
             // Awake and enable run inside this call, which is why they stand between "copied" and
             // "activated". Start waits for the step.
             copy->set_active(true);
             t.log().push_back("activated");
             t.step(1);
         },
         {"copied", "t:awake", "t:enable", "activated", "t:start"}},
        {"one frame runs fixed, then update, then late; late in class order",
         "[" + obj("n", "test_lifecycle", "n", R"(, "log_frames": true)") + "," +
             obj("l", "test_lifecycle_late", "l", R"(, "log_frames": true)") + "," +
             obj("e", "test_lifecycle_early", "e", R"(, "log_frames": true)") + "]",
         [](EngineTest& t) {
             t.step(1);
             // Drops awake, enable, start and the first frame's phases, so what remains is exactly
             // one ordinary frame.
             t.log().clear();
             t.step(1);
         },
         {"e:fixed", "n:fixed", "l:fixed", "e:update", "n:update", "l:update", "e:late", "n:late", "l:late"}},
        {"deactivating in start disables and stops updates",
         "[" + obj("a", "test_lifecycle", "a", R"(, "deactivate_in_start": true, "log_frames": true)") + "]",
         [](EngineTest& t) { t.step(3); },
         {"a:awake", "a:enable", "a:start", "a:disable"}},
        {"destroy is deferred to the end of the frame",
         "[" + obj("a", "test_lifecycle", "a") + "]",
         [](EngineTest& t) {
             // The component has to be started before it is destroyed. "asked" then comes ahead of
             // a:disable, which shows that destroy() itself runs no callback.
             t.step(1);
             t.eng->destroy(t.find("a"));
             t.log().push_back("asked");
             t.step(1);
         },
         {"a:awake", "a:enable", "a:start", "asked", "a:disable", "a:destroy"}},
        {"deactivating a parent disables its children's components; reactivating enables without a second awake",
         R"([{"name": "p", "children": [)" + obj("k", "test_lifecycle", "k") + "]}]",
         [](EngineTest& t) {
             t.step(1);
             // No frame passes between the two calls, yet both the disable and the enable are
             // expected, so each switch must take effect without waiting for a step to compare
             // states.
             t.find("p")->set_active(false);
             t.find("p")->set_active(true);
             t.step(1);
         },
         {"k:awake", "k:enable", "k:start", "k:disable", "k:enable"}},
        {"components whose object went inactive before they started start when it is active again",
         R"([{"name": "a", "components": [{"type": "test_lifecycle_early", "fields": {"label": "e", )"
         R"("deactivate_in_start": true}}, {"type": "test_lifecycle", "fields": {"label": "n"}}]}])",
         [](EngineTest& t) {
             // e starts first and deactivates the object, so n has been enabled but is disabled
             // before its own start comes. The further frames show that the start is not made up
             // while the object is inactive.
             t.step(3);
             t.log().push_back("--");
             // Both components are enabled again, but only n still has a start to come. e had its
             // own before the marker and gets no second one.
             t.eng->find_any("a")->set_active(true);
             t.step(1);
         },
         {"e:awake", "e:enable", "n:awake", "n:enable", "e:start", "e:disable", "n:disable", "--", "e:enable",
          "n:enable", "n:start"}},
        {"time scale 0 stops fixed steps but not updates",
         "[" + obj("a", "test_lifecycle", "a", R"(, "log_frames": true)") + "]",
         [](EngineTest& t) {
             t.step(1);
             t.log().clear();
             t.eng->time().set_time_scale(0);
             t.step(2);
         },
         {"a:update", "a:late", "a:update", "a:late"}},
    };
    for (auto& c : cases) {
        // Each case needs a fresh engine and an empty log. The order is teardown first, because
        // the test framework has already run SetUp() once before this body and runs TearDown()
        // once after it; the other way round the calls would not pair up.
        TearDown();
        SetUp();
        load(c.objects);
        c.act(*this);
        // The whole list is compared, so an extra callback fails a case just as a missing one
        // does.
        EXPECT_EQ(log(), c.expected) << c.what;
    }
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    load(R"([{"name": "a"}])");
    step(1);
    auto* c = find("a")->add_component<fixture::test_lifecycle>();
    // Awake and enable ran inside add_component(), before the label could be set, hence the "?".
    // Code that configures a component after adding it can rely on the fields by start, not by
    // awake.
    EXPECT_EQ(log(), (Strings{"?:awake", "?:enable"}));
    c->label = "x";
    c->log_frames = true;
    step(1);
    EXPECT_EQ(log(), (Strings{"?:awake", "?:enable", "x:start", "x:fixed", "x:update", "x:late"}));
}

TEST_F(Lifecycle, OperationsAreCallableByName) {
    load("[" + obj("a", "test_lifecycle", "a") + "]");
    auto* c = find("a")->get_component<fixture::test_lifecycle>();
    // Removes the entries made by loading, so the final check sees the called operations alone.
    log().clear();
    EXPECT_TRUE(eng->call(*c, "ping"));
    EXPECT_TRUE(eng->call(*c, "ping_with", "hi"));
    // An unknown operation is reported by the false result and a logged error, not by an
    // exception, so the log is captured around this one call.
    log::capture(true);
    EXPECT_FALSE(eng->call(*c, "no_such_op"));
    EXPECT_NE(log::captured().find("no operation 'no_such_op'"), std::string::npos);
    log::capture(false);
    EXPECT_EQ(log(), (Strings{"a:ping", "a:ping:hi"}));
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulatorWithACatchUpCap) {
    load("[" + obj("a", "test_lifecycle", "a") + "]");
    int64_t before = eng->time().fixed_step_count();
    eng->frame(1.0 / 120);  // half a step
    eng->frame(1.0 / 120);  // completes one
    EXPECT_EQ(eng->time().fixed_step_count() - before, 1);
    before = eng->time().fixed_step_count();
    // 5 s would be 300 steps of 1/60 s.
    eng->frame(5.0);  // a long stall runs at most the cap
    EXPECT_EQ(eng->time().fixed_step_count() - before, Time::kMaxCatchUpSteps);
    eng->time().set_time_scale(0.5f);
    before = eng->time().fixed_step_count();
    // At half speed each frame adds half a step, so 4 frames give 2. That also needs the rest of
    // the stall to be dropped: a backlog kept from the 5 s would run extra steps here.
    step(4);
    EXPECT_EQ(eng->time().fixed_step_count() - before, 2);
    // Game time is whole ticks: 600 frames are exactly 10 s.
    eng->time().set_time_scale(1);
    // Measured as a difference, since the frames above have already moved the clock.
    double t0 = eng->time().time();
    step(600);
    EXPECT_DOUBLE_EQ(eng->time().time() - t0, 10.0);
}
