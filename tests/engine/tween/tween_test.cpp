// Tweens and delayed calls driven through real scenes, frame by frame: the
// turns the rex and the stars rely on, cancelling, ownership and destruction,
// time scale, loops, order, and the fields of other components.
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "engine/core/registry.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_system.hpp"

using namespace engine;
namespace tw = engine::tween;

namespace {

// Stands in for the sprites, texts, audio sources and UI rectangles: the
// fields the adapters look for, and one member that is not registered.
class tween_probe : public Component {
public:
    Color color{1, 1, 1, 1};
    float volume = 1;
    Vec2 anchored_position{0, 0};
    Vec2 offset{0, 0};
    int count = 0;
    float unregistered = 0;
};

class Tweens : public EngineTest {
public:
    Object& obj(const char* name) { return *find(name); }
    tween_probe& probe(const char* name) { return *find(name)->get_component<tween_probe>(); }
};

void expect_vec(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

const char* kTwo = R"([{"name": "a"}, {"name": "b"}])";
const char* kProbe = R"([{"name": "p", "components": [{"type": "tween_probe"}]}, {"name": "q"}])";

}  // namespace

ENGINE_COMPONENT(tween_probe, color, volume, anchored_position, offset, count)

// 60 frames are one second. Tweens made between frames start counting at once.
TEST_F(Tweens, RotationsTakeTheShortWayOrTurnByTheAmountGiven) {
    struct Case {
        const char* what;
        Vec3 start;
        std::function<void(Object&)> make;
        Vec3 middle, end;
    } cases[] = {
        {"0 to 330 turns back by 30", {0, 0, 0}, [](Object& o) { tw::rotate_z(o, 330, 1); }, {0, 0, 345}, {0, 0, 330}},
        {"a target of 384 is 24", {0, 0, 0}, [](Object& o) { tw::rotate_z(o, 384, 1); }, {0, 0, 12}, {0, 0, 24}},
        {"facing left keeps its y turn", {0, 180, 10}, [](Object& o) { tw::rotate_z(o, 350, 1); }, {0, 180, 0},
         {0, 180, 350}},
        {"+360 turns a whole circle", {0, 0, 0}, [](Object& o) { tw::rotate_by(o, 360, 1); }, {0, 0, 180},
         {0, 0, 0}},
        {"-90 from 45", {0, 0, 45}, [](Object& o) { tw::rotate_by(o, -90, 1); }, {0, 0, 0}, {0, 0, 315}},
        {"each Euler angle the short way", {0, 0, 10}, [](Object& o) { tw::rotate(o, {0, 0, 352}, 1); },
         {0, 0, 1}, {0, 0, 352}},
    };
    load(kTwo);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object& o = obj("a");
        o.set_local_euler(c.start);
        c.make(o);
        step(15);
        if (std::string(c.what) == "+360 turns a whole circle") expect_vec(o.local_euler(), {0, 0, 90});
        step(15);
        expect_vec(o.local_euler(), c.middle);
        step(30);
        expect_vec(o.local_euler(), c.end);
        EXPECT_FALSE(tw::is_tweening(o));
    }
}

TEST_F(Tweens, MovesScalesAndEasingReachTheirTargetsExactly) {
    load(R"([{"name": "a", "position": [1, 2, 3]}, {"name": "b", "children": [{"name": "c", "position": [1, 1, 0]}]}])");
    Object& a = obj("a");
    Object& c = *find("b/c");
    find("b")->set_local_position({10, 0, 0});
    int updates = 0, completes = 0;
    tw::move(a, Vec2(5, 6), 0.5).ease(tw::Ease::out_back).on_update([&](float) { ++updates; }).on_complete([&] {
        ++completes;
    });
    tw::move_local_y(c, 4, 0.5);
    tw::scale(c, 2, 0.5).ease(tw::Ease::in_out_expo);
    step(15);
    EXPECT_GT(a.position().x, 3.f) << "out_back is past the middle at the middle";
    EXPECT_EQ(a.position().z, 3) << "a 2D move keeps z";
    step(15);
    expect_vec(a.position(), {5, 6, 3}, 0);
    expect_vec(c.local_position(), {1, 4, 0}, 0);
    expect_vec(c.local_scale(), {2, 2, 2}, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 30);
    step(5);
    EXPECT_EQ(updates, 30);
}

TEST_F(Tweens, CancelByObjectLeavesOtherObjectsRunning) {
    load(kTwo);
    Object& a = obj("a");
    Object& b = obj("b");
    bool a_called = false, a_done = false;
    tw::move_x(a, 10, 1).on_complete([&] { a_done = true; });
    tw::move_y(a, 10, 1).delay(0.5);  // still waiting when cancelled
    tw::after(0.5, [&] { a_called = true; }, a);
    auto b_tween = tw::move_x(b, 10, 1);
    step(20);
    const float ax = a.position().x;
    EXPECT_TRUE(tw::is_tweening(a));
    tw::cancel(a);
    EXPECT_FALSE(tw::is_tweening(a));
    EXPECT_TRUE(tw::running(b_tween));
    step(60);
    EXPECT_EQ(a.position().x, ax);
    EXPECT_EQ(a.position().y, 0);
    EXPECT_FALSE(a_called);
    EXPECT_FALSE(a_done);
    EXPECT_EQ(b.position().x, 10);

    // One tween by its id.
    auto t1 = tw::move_x(a, 0, 1);
    auto t2 = tw::move_y(a, 5, 1);
    step(1);
    tw::cancel(t1);
    EXPECT_FALSE(tw::running(t1));
    EXPECT_TRUE(tw::running(t2));
    step(60);
    EXPECT_EQ(a.position().y, 5);
    EXPECT_NEAR(a.position().x, ax * 59 / 60, 1e-4) << "one frame of the way back to 0";
}

// The rex dies: its failure call is made unbound, then all its tweens are
// cancelled; the call must still come 0.4 s later.
TEST_F(Tweens, AnUnboundCallSurvivesItsObjectsTweensBeingCancelled) {
    load(kTwo);
    Object& rex = obj("a");
    int failed = 0, bound = 0;
    tw::rotate_z(rex, 20, 0.3);
    tw::after(0.4, [&] { ++failed; }, tw::unbound);
    tw::after(0.4, [&] { ++bound; }, rex);
    tw::cancel(rex);
    step(23);
    EXPECT_EQ(failed, 0);
    step(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(bound, 0);
    step(30);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rex.local_euler().z, 0);

    // bind(unbound) on a tween of an object: cancel() of the object leaves it.
    tw::move_x(rex, 3, 0.5).bind(tw::unbound);
    tw::cancel(rex);
    step(30);
    EXPECT_EQ(rex.position().x, 3);
}

TEST_F(Tweens, ADestroyedObjectsTweensStopWithoutTouchingIt) {
    load(kProbe);
    Object& p = obj("p");
    tween_probe& pr = probe("p");
    int updates = 0, completes = 0, calls = 0;
    auto count = [&](float) { ++updates; };
    auto done = [&] { ++completes; };
    tw::move_x(p, 10, 1).on_update(count).on_complete(done);
    tw::to(pr, &tween_probe::offset, {4, 4}, 1).on_update(count).on_complete(done);
    tw::alpha(p, 0, 1).on_update(count).on_complete(done);
    tw::after(0.5, [&] { ++calls; }, pr);
    tw::value(p, 0.f, 1.f, 1, [&](float) { ++updates; });
    // Another object's tween that animates p's member: dies with p too.
    tw::to(pr, &tween_probe::volume, 0, 1).bind(obj("q"));
    p.set_active(false);  // an inactive object's tweens keep running
    step(10);
    EXPECT_EQ(updates, 40);
    EXPECT_NEAR(p.position().x, 10.f / 6, 1e-4);
    eng->destroy(&p);
    // Marked for destruction: from now on nothing of it is written or called,
    // and once it is freed the handles read null (ASan would see a write).
    step(60);
    EXPECT_EQ(updates, 40);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw::is_tweening(obj("q")));
}

TEST_F(Tweens, ARemovedComponentsTweensAndCallsStop) {
    load(kProbe);
    Object& p = obj("p");
    tween_probe& pr = probe("p");
    bool called = false;
    tw::after(0.2, [&] { called = true; }, pr);  // dies with the component
    auto member = tw::to(pr, &tween_probe::offset, {4, 4}, 1);
    auto move = tw::move_x(p, 1, 0.5);
    p.remove_component(&pr);
    step(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tw::running(member));
    EXPECT_EQ(p.position().x, 1) << "the object's own tween goes on";
    EXPECT_FALSE(tw::running(move));
}

TEST_F(Tweens, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    load(kTwo);
    Object& a = obj("a");
    Object& b = obj("b");
    bool scaled_call = false, unscaled_call = false;
    tw::move_x(a, 10, 1);
    tw::move_x(b, 10, 1).unscaled();
    tw::after(0.75, [&] { scaled_call = true; }, a);
    tw::after(0.75, [&] { unscaled_call = true; }, b).unscaled();
    step(30);
    EXPECT_NEAR(a.position().x, 5, 1e-4);
    eng->time().set_time_scale(0);
    // Something else may move a frozen object; the frozen tween writes nothing.
    a.set_position({-1, 0, 0});
    step(30);
    EXPECT_EQ(a.position().x, -1);
    EXPECT_EQ(b.position().x, 10);
    EXPECT_FALSE(scaled_call);
    EXPECT_TRUE(unscaled_call);
    eng->time().set_time_scale(1);
    step(15);
    EXPECT_NEAR(a.position().x, 7.5, 1e-4);
    EXPECT_TRUE(scaled_call);
}

TEST_F(Tweens, RunInCreationOrderOnceAFrameAndCallbacksMadeOnesWaitAFrame) {
    load(kTwo);
    std::vector<std::string> order;
    auto log_as = [&](std::string n) { return [&order, n](auto&&...) { order.push_back(n); }; };
    tw::move_x(obj("b"), 1, 1).on_update(log_as("first"));
    tw::value(obj("a"), 0.f, 1.f, 1, log_as("second"));
    tw::after(0, [&] {
        order.push_back("call");
        tw::after(0, log_as("made by the call"), tw::unbound);
        tw::next_frame(log_as("next frame"), tw::unbound);
    }, tw::unbound);
    tw::move_x(obj("a"), 1, 1).on_update(log_as("third"));
    step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "call", "third"}));
    order.clear();
    step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "made by the call", "next frame"}));

    // Two tweens of the same axis: the later one writes last and wins.
    tw::cancel_all();
    tw::move_x(obj("a"), 10, 1);
    tw::move_x(obj("a"), -10, 1);
    step(30);
    EXPECT_LT(obj("a").position().x, 0.f);
}

TEST_F(Tweens, StartValuesAreTakenWhenTheDelayEnds) {
    load(kTwo);
    Object& a = obj("a");
    tw::move_x(a, 10, 1).delay(0.5);
    step(15);
    a.set_position({6, 0, 0});  // moved while the tween waits
    step(15 + 30);
    EXPECT_NEAR(a.position().x, 8, 1e-4) << "halfway from 6, not from 0";
    // from() overrides the start; a single value is the one axis tweened.
    Object& b = obj("b");
    tw::rotate_z(b, 90, 1).from(-90.f);
    step(30);
    expect_vec(b.local_euler(), {0, 0, 0});
    tw::scale(b, Vec3(1, 1, 1), 1).from(Vec2(3, 3));
    step(30);
    expect_vec(b.local_scale(), {2, 2, 1});
}

TEST_F(Tweens, LoopsRestartAndYoyoForTheCyclesAsked) {
    load(kTwo);
    Object& a = obj("a");
    Object& b = obj("b");
    int a_done = 0, b_done = 0;
    tw::move_x(a, 4, 0.5).loop(tw::Loop::restart, 3).on_complete([&] { ++a_done; });
    tw::move_x(b, 4, 0.5).loop(tw::Loop::yoyo, 2).on_complete([&] { ++b_done; });
    struct { int frames; float a, b; } checks[] = {
        {15, 2, 2}, {29, 3.8667f, 3.8667f}, {45, 2, 2}, {60, 0, 0}, {75, 2, 2}, {90, 4, 4}, {105, 4, 2}, {120, 4, 0},
    };
    int at = 0;
    for (auto& c : checks) {
        step(c.frames - at);
        at = c.frames;
        SCOPED_TRACE(c.frames);
        EXPECT_NEAR(a.position().x, c.a, 1e-3);
        EXPECT_NEAR(b.position().x, c.b, 1e-3);
    }
    EXPECT_EQ(a_done, 1);
    EXPECT_EQ(b_done, 1);

    // For ever, until cancelled.
    auto forever = tw::scale_y(a, 2, 0.1).loop(tw::Loop::yoyo);
    step(600);
    EXPECT_TRUE(tw::running(forever));
    tw::cancel(forever);
    EXPECT_FALSE(tw::running(forever));
}

TEST_F(Tweens, RepeatingTimersAndNextFrameCalls) {
    load(kTwo);
    std::vector<long long> frames;
    tw::every(0.5, [&] { frames.push_back(eng->time().frame_count()); }, obj("a"), 3);
    int next = 0;
    tw::after(0, [&] { tw::next_frame([&] { ++next; }, obj("b")); }, tw::unbound);
    step(1);
    EXPECT_EQ(next, 0);
    step(1);
    EXPECT_EQ(next, 1);
    step(200);
    EXPECT_EQ(frames, (std::vector<long long>{29, 59, 89}));
    EXPECT_EQ(next, 1);
}

TEST_F(Tweens, ComponentFieldsByAdapterByNameAndByMember) {
    load(kProbe);
    Object& p = obj("p");
    tween_probe& pr = probe("p");
    pr.anchored_position = {7, 100};
    tw::alpha(p, 0, 1);
    tw::volume(p, 0, 1);
    tw::anchored_y(p, 0, 1);
    tw::field(p, "tween_probe", "offset", Vec2(2, 4), 1);
    tw::to(pr, &tween_probe::unregistered, 10, 1);
    step(30);
    EXPECT_NEAR(pr.color.a, 0.5, 1e-4);
    EXPECT_EQ(pr.color.r, 1) << "alpha leaves the colour";
    EXPECT_NEAR(pr.volume, 0.5, 1e-4);
    EXPECT_EQ(pr.anchored_position.x, 7) << "anchored_y leaves x";
    EXPECT_NEAR(pr.anchored_position.y, 50, 1e-3);
    EXPECT_NEAR(pr.offset.x, 1, 1e-4);
    EXPECT_NEAR(pr.unregistered, 5, 1e-4);
    tw::color(p, Color(0, 0, 0, 1), 0.5);
    step(30);
    EXPECT_EQ(pr.color, Color(0, 0, 0, 1));

    // Wrong names and types say so and give an empty tween.
    log::capture(true);
    EXPECT_EQ(tw::alpha(obj("q"), 0, 1).id(), 0u);
    EXPECT_EQ(tw::field(pr, "count", 3.f, 1).id(), 0u);
    EXPECT_EQ(tw::field(p, "tween_probe", "offset", 1.f, 1).id(), 0u);
    EXPECT_EQ(tw::field(p, "no_such_class", "offset", Vec2(0, 0), 1).id(), 0u);
    std::string said = log::captured();
    log::capture(false);
    EXPECT_NE(said.find("'q' has no component with a color field 'color'"), std::string::npos) << said;
    EXPECT_NE(said.find("tween_probe on 'p' has no float field 'count'"), std::string::npos) << said;
    EXPECT_NE(said.find("'p' has no component no_such_class"), std::string::npos) << said;
    // The empty tween's setters do nothing.
    tw::Tween none;
    none.ease(tw::Ease::in_back).delay(1).on_complete([] { FAIL(); });
    tw::cancel(none);
}

TEST_F(Tweens, ASceneChangeDropsTheOldScenesTweensAndCalls) {
    load(R"([{"name": "keep"}, {"name": "local"}])");
    Object& keep = obj("keep");
    eng->dont_destroy_on_load(&keep);
    bool unbound_call = false, kept_call = false;
    tw::after(0.5, [&] { unbound_call = true; }, tw::unbound);
    tw::after(0.5, [&] { kept_call = true; }, keep);
    tw::move_x(keep, 5, 1);
    tw::move_x(obj("local"), 5, 1);
    step(10);
    load(R"([{"name": "other"}])", "second");
    step(60);
    EXPECT_FALSE(unbound_call);
    EXPECT_TRUE(kept_call);
    EXPECT_EQ(keep.position().x, 5);
    EXPECT_EQ(eng->system<tw::TweenSystem>()->live_count(), 0u);
}

TEST_F(Tweens, CallbacksMayCancelAndMakeTweensFreely) {
    load(kTwo);
    Object& a = obj("a");
    int chained = 0;
    std::function<void()> again = [&] {
        if (++chained < 3) tw::move_x(a, float(chained), 0.1).on_complete(again);
    };
    tw::move_x(a, 0, 0.1).on_complete(again);
    tw::after(0.05, [&] { tw::cancel_all(); tw::move_y(a, 1, 0.1).on_complete(again); }, tw::unbound);
    step(60);
    EXPECT_EQ(a.position().y, 1);
    EXPECT_EQ(chained, 3);
    EXPECT_EQ(a.position().x, 2);
    // A null owner is an object already gone: nothing is scheduled.
    log::capture(true);
    Object* gone = nullptr;
    EXPECT_EQ(tw::after(0.1, [] { FAIL(); }, gone).id(), 0u);
    log::capture(false);
    step(10);
}

// Two tweens of one value fight: each writes it every frame and the later in
// creation order wins the frame, so the value jumps. `replace` ends the older.
TEST_F(Tweens, ReplaceEndsOtherTweensOfTheSameValueOnly) {
    load(kProbe);
    Object& p = obj("p");
    Object& q = obj("q");
    tween_probe& pr = probe("p");
    bool old_completed = false;
    tw::to(pr, &tween_probe::offset, Vec2(10, 10), 2.5).on_complete([&] { old_completed = true; });
    tw::to(pr, &tween_probe::volume, 0.f, 1);    // another member of the same component
    tw::anchored_x(p, 50, 1);                     // an axis the new tween does not write
    tw::move_x(q, 5, 1);
    step(30);
    tw::to(pr, &tween_probe::offset, Vec2(-1, 0), 0.5).replace();
    tw::move_y(q, 3, 1).replace();  // q's x is not replaced by a tween of y
    step(30);
    EXPECT_EQ(pr.offset, Vec2(-1, 0));
    step(120);
    EXPECT_EQ(pr.offset, Vec2(-1, 0)) << "the older tween no longer writes";
    EXPECT_FALSE(old_completed);
    EXPECT_EQ(pr.volume, 0);
    EXPECT_EQ(pr.anchored_position.x, 50);
    expect_vec(q.position(), {5, 3, 0});

    // One axis of a vector member against the whole of it, and object transforms.
    tw::anchored_x(p, 0, 1);
    tw::anchored(p, Vec2(9, 9), 1).replace();
    tw::move(q, Vec3(0, 0, 0), 1);
    tw::move_local_x(q, 7, 1).replace();
    step(60);
    EXPECT_EQ(pr.anchored_position, Vec2(9, 9));
    expect_vec(q.position(), {7, 3, 0});  // the whole older move ended, its y too
}
