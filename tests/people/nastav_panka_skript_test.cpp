// Person assembly on the real person rigs (assets/prefabs/people): looks from
// the look tables and the per-level counters, hand-set looks, the eat count
// and the top border, sorting bands, the rex's food display, arms and weapons,
// hidden passengers, and a rig with a broken clothing piece.
#include <algorithm>
#include <climits>
#include <iterator>
#include <set>

#include "common/engine_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/_game.hpp"
#include "people/nastav_panka_skript.hpp"
#include "people/target_skript.hpp"

using namespace engine;

namespace {

using Look = std::vector<int>;  // typ, typ_ciapka, typ_vlasy, typ_kosela, typ_gate, typ_topanky

// A person from a prefab, standing with its soles at (x, y).
std::string person(const std::string& name, const std::string& fields, double x = 0, double y = 0,
                   const std::string& prefab = "people/panko") {
    return R"({"prefab": ")" + prefab + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y + 0.88) + R"(], "components": [{"type": "nastav_panka_skript", "fields": {)" + fields +
           "}}]}";
}

const std::string kCamera = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "_game"}]})";

class Assembly : public EngineTest {
public:
    void build(const std::string& objects, const std::string& scene = "fixture") { load("[" + objects + "]", scene); }
    nastav_panka_skript* np(const std::string& path) {
        Object* o = find(path);
        return o ? o->get_component<nastav_panka_skript>() : nullptr;
    }
    static Look look(const nastav_panka_skript& p) {
        return {p.typ, p.typ_ciapka, p.typ_vlasy, p.typ_kosela, p.typ_gate, p.typ_topanky};
    }
    // Names of the tagged sprites left under `root` that are active in the hierarchy.
    static std::set<std::string> shown(Object& root, const std::string& tag) {
        std::set<std::string> out;
        root.walk([&](Object& o) {
            if (!o.active_in_hierarchy()) return false;
            if (o.compare_tag(tag)) out.insert(o.name());
            return true;
        });
        return out;
    }
    static int sprites(Object& root) { return int(root.get_components_in_children<SpriteRenderer>(true).size()); }
};

}  // namespace

// Day 1 seeds the counters at 4, 3 and 3; the first person of each table takes the row after.
TEST_F(Assembly, TheFirstAutomaticPeopleOfDayOneTakeTheRowsAfterTheDaysCounters) {
    build(kCamera + "," + person("panko_c", R"("automatika": "clovek", "typ_zbran": 0)") + "," +
             person("panko_p", R"("automatika": "policajt")", 2) + "," +
             person("panko_r", R"("automatika": "robos")", 4, 0, "people/panko_robos"),
         "level001");
    step();
    auto* c = np("panko_c");
    auto* p = np("panko_p");
    auto* r = np("panko_r");
    ASSERT_TRUE(c && p && r);
    EXPECT_EQ(look(*c), c->pole_clovek[5]);
    EXPECT_EQ(look(*p), p->pole_policajt[4]);
    EXPECT_EQ(look(*r), r->pole_robos[4]);
    EXPECT_EQ(nastav_panka_skript::poradove_clovek, 5);
    EXPECT_EQ(nastav_panka_skript::poradove_policajt, 4);
    EXPECT_EQ(nastav_panka_skript::poradove_robos, 4);
    for (auto* x : {c, p, r}) EXPECT_EQ(x->automatika, "hra je spustena");

    // Row 5 of the civilians: body 06, hair 09, shirt 12 (no sleeves), skirt 13, shoes 06.
    Object& cg = c->go();
    EXPECT_EQ(shown(cg, "ud"), (std::set<std::string>{"hip06", "torso06", "head06", "arm06", "lowerarm06", "hand06",
                                                      "leg06", "lowerleg06", "foot06"}));
    EXPECT_EQ(shown(cg, "vlasy"), std::set<std::string>{"vlasy09"});
    EXPECT_EQ(shown(cg, "oblecenie"), (std::set<std::string>{"kotorso12", "gahip13", "tofoot06"}));
    // Whatever does not fit is not there. What the person has not needed yet (its
    // ragdoll, a gun) it does not carry: each comes in the person's look when needed.
    EXPECT_EQ(cg.find("bones/hip_bone/torso_bone/torso_pref/torso01"), nullptr);
    EXPECT_EQ(cg.find("ragdoll"), nullptr);
    EXPECT_EQ(cg.find("bones/hip_bone/torso_bone/zbran/zbran04"), nullptr);
    Object* rag = c->urob_ragdoll(cg.position(), cg.euler(), nullptr);
    ASSERT_TRUE(rag);
    EXPECT_EQ(rag->find("torso_ragdoll/torso_pref/kotorso01"), nullptr);
    EXPECT_NE(rag->find("torso_ragdoll/torso_pref/kotorso12"), nullptr);
    c->typ_zbran = 4;
    c->nastav_stringy();
    c->prekresli_zbran();
    EXPECT_NE(cg.find("bones/hip_bone/torso_bone/zbran/zbran04/w_arm_bone/arm_pref/arm06"), nullptr);
    EXPECT_EQ(cg.find("bones/hip_bone/torso_bone/zbran/zbran04/w_arm_bone/arm_pref/arm01"), nullptr);
    // The robot wears the robot set: body 04, dome helmet 08, robot legs 28, metal boots.
    EXPECT_EQ(shown(r->go(), "oblecenie"),
              (std::set<std::string>{"cihead08", "gahip28", "galeg28", "galowerleg28", "tofoot01"}));
}

TEST_F(Assembly, ACounterOnTheLastRowWrapsToTheFirst) {
    nastav_panka_skript::poradove_clovek = 17;  // no level controller here to seed it
    nastav_panka_skript::poradove_robos = 5;
    build(person("panko_a", R"("automatika": "clovek")") + "," + person("panko_b", R"("automatika": "clovek")", 2) +
         "," + person("panko_r", R"("automatika": "robos")", 4, 0, "people/panko_robos"));
    step();
    EXPECT_EQ(look(*np("panko_a")), np("panko_a")->pole_clovek[0]);
    EXPECT_EQ(look(*np("panko_b")), np("panko_b")->pole_clovek[1]);
    EXPECT_EQ(look(*np("panko_r")), np("panko_r")->pole_robos[0]);
}

TEST_F(Assembly, AHandSetLookKeepsItsNumbersAndItsPieces) {
    build(kCamera + "," +
             person("panko01", R"("typ": 3, "typ_ciapka": 4, "typ_vlasy": 5, "typ_kosela": 19, "typ_gate": 20,
                                  "typ_topanky": 2, "typ_zbran": 0)"),
         "level007");
    step();
    auto* p = np("panko01");
    EXPECT_EQ(look(*p), (Look{3, 4, 5, 19, 20, 2}));
    EXPECT_EQ(p->automatika, "");
    EXPECT_FALSE(p->zena);
    Object& g = p->go();
    EXPECT_EQ(shown(g, "vlasy"), std::set<std::string>{"vlasy05"});
    // Suit 19 has sleeves down to the wrist; shorts 20 leave the shins bare.
    EXPECT_EQ(shown(g, "oblecenie"), (std::set<std::string>{"cihead04", "kotorso19", "koarm19", "kolowerarm19",
                                                            "gahip20", "galeg20", "tofoot02"}));
    for (const std::string& n : shown(g, "ud")) EXPECT_EQ(n.substr(n.size() - 2), "03") << n;
}

// Every row of the three tables (the people sandbox) dresses completely: all
// fifteen body pieces, and the hair, cap and clothes the row names.
TEST_F(Assembly, EveryRowOfTheLookTablesFindsAllItsPieces) {
    std::string err;
    ASSERT_TRUE(eng->load_scene_now(testutil::fixture("people_lineup.json"), &err)) << err;
    step();
    std::set<Look> rows;
    int people = 0;
    for (auto* p : eng->find_components<nastav_panka_skript>(true)) {
        ++people;
        rows.insert(look(*p));
        SCOPED_TRACE(p->go().name());
        ASSERT_TRUE(p->urob_ragdoll(p->go().position(), p->go().euler(), nullptr)) << "its ragdoll, as when it falls";
        for (const ObjRef* part : {&p->hip, &p->torso, &p->head, &p->arm, &p->lowerarm, &p->hand, &p->arm2,
                                   &p->lowerarm2, &p->hand2, &p->leg, &p->lowerleg, &p->foot, &p->leg2,
                                   &p->lowerleg2, &p->foot2, &p->hip_ragdoll, &p->torso_ragdoll, &p->hand2_ragdoll,
                                   &p->foot2_ragdoll})
            EXPECT_TRUE(*part);
        Object& g = p->go();
        const std::string t = "bones/hip_bone/torso_bone/";
        auto has = [&](const std::string& path) {
            Object* o = g.find(path);
            return o && o->active_self();
        };
        if (p->typ_vlasy) {
            EXPECT_TRUE(has(t + "head_bone/head_pref/vlasy" + p->typ_vlasy_string));
        }
        if (p->typ_ciapka) {
            EXPECT_TRUE(has(t + "head_bone/head_pref/cihead" + p->typ_ciapka_string));
        }
        if (p->typ_kosela) {
            EXPECT_TRUE(has(t + "torso_pref/kotorso" + p->typ_kosela_string));
        }
        if (p->typ_gate) {
            EXPECT_TRUE(has("bones/hip_bone/hip_pref/gahip" + p->typ_gate_string));
        }
        if (p->typ_topanky) {
            EXPECT_TRUE(has("bones/hip_bone/leg_bone/lowerleg_bone/foot_bone/foot_pref/tofoot" + p->typ_topanky_string));
            EXPECT_TRUE(has("bones/hip_bone/leg2_bone/lowerleg2_bone/foot2_bone/foot_pref/tofoot" +
                            p->typ_topanky_string));
        }
    }
    auto* any = eng->find_component<nastav_panka_skript>(true);
    std::set<Look> tables;
    for (auto* pole : {&any->pole_clovek, &any->pole_policajt, &any->pole_robos})
        for (const Look& r : *pole) tables.insert(r);
    for (const Look& r : tables) EXPECT_TRUE(rows.count(r)) << "a row nobody in the sandbox wears";
    EXPECT_EQ(_game::to_eat, people) << "without a top border everybody counts";
}

TEST_F(Assembly, OnlyPeopleBelowTheTopBorderCountTowardsTheEatGoal) {
    build(kCamera + R"(, {"name": "objekty", "children": [{"name": "border_top", "position": [0, 6]}]},
         {"name": "trex", "children": [)" +
         person("panko_zradlo", R"("typ_zbran": 0)", 0, 1) + "]}," + person("panko_dole", "", 2, 1) + "," +
         person("panko_hore", "", 4, 7) + "," + person("panko_na_hrane", "", 6, 5.2));
    step();
    // What counts is the root, at hip height: the one on the ledge has its feet
    // below the line but its hips (6.08) above it.
    EXPECT_EQ(_game::to_eat, 1);
    EXPECT_EQ(np("panko_hore")->cislo_hladiny - np("panko_dole")->cislo_hladiny, 200) << "counted or not, each takes a band";
}

// A person's sprites, every variant it kept (ragdoll, other weapons, the life
// bar) included, stay within its base -100 .. +99, so two people that start one
// after the other never interleave.
TEST_F(Assembly, NeighboursGetDisjointBandsOfOrders) {
    // Riot armour has the longest sleeves and gloves; the rifleman's arms are out.
    const std::string riot = R"("typ": 4, "typ_ciapka": 11, "typ_vlasy": 16, "typ_kosela": 26, "typ_gate": 26,
                                "typ_topanky": 1, "typ_zbran": 4)";
    build(kCamera + "," + person("panko01", riot) + "," + person("panko02", riot, 0.3) + "," +
             person("panko03", R"("typ": 7, "typ_vlasy": 15, "typ_kosela": 22, "typ_gate": 11, "typ_topanky": 6,
                                  "typ_zbran": 0)", 0.6),
         "level002");
    step(2);
    // Their ragdolls and life bars as they come when they fall and are hurt.
    for (const char* name : {"panko01", "panko02", "panko03"}) {
        np(name)->urob_ragdoll(np(name)->go().position(), np(name)->go().euler(), &np(name)->go());
        np(name)->urob_lifebar();
    }
    int last_max = INT_MIN;
    int expected_base = -10000;
    for (const char* name : {"panko01", "panko02", "panko03"}) {
        auto* p = np(name);
        EXPECT_EQ(p->cislo_hladiny, expected_base) << name;
        expected_base += 200;
        int lo = INT_MAX, hi = INT_MIN;
        for (auto* r : p->go().get_components_in_children<SpriteRenderer>(true)) {
            lo = std::min(lo, r->order);
            hi = std::max(hi, r->order);
            const bool bar = r->go().path().find("/lifebar/") != std::string::npos;
            EXPECT_EQ(r->sorting_layer, bar ? "canvas" : "panko_vpredu") << r->go().path();
        }
        EXPECT_EQ(lo, p->cislo_hladiny - 100) << name;
        EXPECT_EQ(hi, p->cislo_hladiny + 99) << name;
        EXPECT_GT(lo, last_max) << name;
        last_max = hi;
    }
    // Layering inside one person: shirt over torso, sleeve over the near arm, the gun
    // between the body and the near arm, the far arm behind everything.
    auto order = [&](const std::string& path) {
        Object* o = np("panko01")->go().find(path);
        return o ? o->get_component<SpriteRenderer>()->order : INT_MIN;
    };
    const std::string w = "bones/hip_bone/torso_bone/zbran/zbran04/";
    const int B = -10000;
    EXPECT_EQ(order("bones/hip_bone/torso_bone/torso_pref/kotorso26"), B + 34);
    EXPECT_EQ(order("bones/hip_bone/hip_pref/gahip26"), B + 44);
    EXPECT_EQ(order(w + "w_arm_bone/w_lowerarm_bone/w_hand_bone/puska"), B + 47);
    EXPECT_EQ(order(w + "w_arm_bone/arm_pref/arm04"), B + 50);
    EXPECT_EQ(order(w + "w_arm_bone/arm_pref/koarm26"), B + 94);
    EXPECT_EQ(order(w + "w_arm_bone/w_lowerarm_bone/w_hand_bone/hand_pref/kohand26"), B + 99);
    EXPECT_EQ(order(w + "w_arm2_bone/w_lowerarm2_bone/w_hand2_bone/hand_pref/hand04"), B - 100);
    EXPECT_EQ(order("bones/hip_bone/torso_bone/head_bone/head_pref/vlasy16"), B + 12);
    EXPECT_EQ(order("bones/hip_bone/torso_bone/head_bone/head_pref/vlasy16/doplnok_fuzy01"), B + 13);
    EXPECT_EQ(order("ragdoll/arm_ragdoll/arm_pref/koarm26"), B + 94);
    EXPECT_EQ(order("lifebar/bar_podklad"), B - 30);
}

TEST_F(Assembly, TheFoodDisplayKeepsEveryVariantAndIsReDressedAsTheBittenPerson) {
    const std::string mouth = R"({"name": "trex", "children": [)" +
                              person("panko_zradlo", R"("typ_zbran": 0, "automatika": "clovek")") + "]}";
    build(kCamera + "," + mouth + "," +
             person("panko01", R"("typ": 6, "typ_vlasy": 12, "typ_kosela": 32, "typ_gate": 12, "typ_topanky": 6,
                                  "typ_zbran": 2)", 3),
         "level003");
    step(2);
    const int before = sprites(*eng->resource("panko_satnik")->child("bones"));
    Object& food = *find("trex/panko_zradlo");
    auto* z = food.get_component<nastav_panka_skript>();
    EXPECT_FALSE(food.active_self()) << "the display hides itself once built";
    EXPECT_EQ(_game::to_eat, 1) << "the display never counts";
    EXPECT_EQ(z->cislo_hladiny, -500);
    EXPECT_EQ(sprites(food), before) << "nothing removed from the display";
    for (auto* r : food.get_components_in_children<SpriteRenderer>(true))
        EXPECT_EQ(r->sorting_layer, "zradlo") << r->go().path();

    // The rex bites panko01: its six look strings go over, with no weapon.
    auto* p = np("panko01");
    z->typ_string = p->typ_string;
    z->typ_vlasy_string = p->typ_vlasy_string;
    z->typ_kosela_string = p->typ_kosela_string;
    z->typ_gate_string = p->typ_gate_string;
    z->typ_topanky_string = p->typ_topanky_string;
    z->typ_ciapka_string = p->typ_ciapka_string;
    z->typ_zbran_string = "00";
    z->nastav_obrazky();
    z->nastav_hladiny(false);
    food.set_active(true);
    step();
    EXPECT_EQ(shown(food, "ud"), (std::set<std::string>{"hip06", "torso06", "head06", "arm06", "lowerarm06", "hand06",
                                                        "leg06", "lowerleg06", "foot06"}));
    EXPECT_EQ(shown(food, "vlasy"), std::set<std::string>{"vlasy12"});
    EXPECT_EQ(shown(food, "oblecenie"), (std::set<std::string>{"kotorso32", "koarm32", "kolowerarm32",
                                                               "doplnok_taska01", "gahip12", "tofoot06"}));
    EXPECT_EQ(sprites(food), before);
    // Its new pieces layer as a person's do, around the display's base of -500.
    auto order = [&](const std::string& path) { return food.find(path)->get_component<SpriteRenderer>()->order; };
    const std::string t = "bones/hip_bone/torso_bone/";
    EXPECT_EQ(order(t + "torso_pref/torso06"), -510);
    EXPECT_EQ(order(t + "torso_pref/kotorso32"), -466);
    EXPECT_EQ(order(t + "arm_bone/arm_pref/arm06"), -450);
    EXPECT_EQ(order(t + "arm_bone/arm_pref/koarm32"), -406);
    EXPECT_EQ(order(t + "head_bone/head_pref/vlasy12"), -488);
}

// Weapon strings and arms for unarmed, armed, frozen and lost people.
TEST_F(Assembly, WeaponTypeDecidesBetweenBareArmsAndWeaponArms) {
    struct Case {
        const char* fields;
        const char* zbran_string;
        bool bare;
        bool armed;  // carries its weapon variant (an unarmed person gets one with a gun)
    };
    const Case cases[] = {
        {R"("typ_zbran": 0)", "01", true, false},
        {R"("typ_zbran": 4)", "04", false, true},
        {R"("typ_zbran": 7)", "07", false, true},
        {R"("typ_zbran": 4, "stratenec": true)", "04", true, true},
        {R"("typ_zbran": 0, "zmrznuty": true, "zbran_po_odmrznuti": 5)", "05", true, true},
    };
    std::string objs = kCamera;
    for (size_t i = 0; i < std::size(cases); ++i) {
        objs += ',';
        objs += person("panko" + std::to_string(i), cases[i].fields, double(i));
    }
    build(objs, "level004");
    step();
    const std::string t = "bones/hip_bone/torso_bone/";
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* p = np("panko" + std::to_string(i));
        SCOPED_TRACE(cases[i].fields);
        EXPECT_EQ(p->typ_zbran_string, cases[i].zbran_string);
        Object& g = p->go();
        EXPECT_EQ(g.find(t + "arm_bone")->active_self(), cases[i].bare);
        EXPECT_EQ(g.find(t + "arm2_bone")->active_self(), cases[i].bare);
        Object* shown_variant = nullptr;
        Object* z = g.find(t + "zbran");
        if (!cases[i].armed) {
            EXPECT_EQ(z->child_count(), 0u);
            continue;
        }
        for (size_t k = 0; k < z->child_count(); ++k)
            if (z->child(k)->active_self()) {
                EXPECT_EQ(shown_variant, nullptr) << "one weapon variant at a time";
                shown_variant = z->child(k);
            }
        ASSERT_NE(shown_variant, nullptr);
        EXPECT_EQ(shown_variant->name(), std::string("zbran") + cases[i].zbran_string);
        EXPECT_EQ(shown_variant->find("w_arm_bone")->active_self(), !cases[i].bare);
        EXPECT_EQ(shown_variant->find("w_arm2_bone")->active_self(), !cases[i].bare);
        EXPECT_EQ(shown_variant->find("w_arm_bone/w_lowerarm_bone/w_hand_bone/puska")->get_component<SpriteRenderer>()->order,
                  p->cislo_hladiny + 47);
    }
    // Thawed, the frozen one takes its gun in hand and its body moves again.
    auto* frozen = np("panko4");
    EXPECT_EQ(frozen->typ_zbran, 5);
    EXPECT_FALSE(frozen->go().get_component<Rigidbody2D>()->simulated) << "frozen in place";
    EXPECT_TRUE(np("panko1")->go().get_component<Rigidbody2D>()->simulated);
    frozen->odmrzni();
    EXPECT_TRUE(frozen->go().get_component<Rigidbody2D>()->simulated);
    EXPECT_FALSE(frozen->zmrznuty);
    EXPECT_FALSE(frozen->go().find(t + "arm_bone")->active_self());
    EXPECT_TRUE(frozen->go().find(t + "zbran/zbran05/w_arm_bone")->active_self());
    // Given a gun, the unarmed one shows it in its own look and band.
    auto* unarmed = np("panko0");
    unarmed->typ_zbran = 3;
    unarmed->nastav_stringy();
    unarmed->prekresli_zbran();
    unarmed->nastav_ruky();
    Object* v = unarmed->go().find(t + "zbran/zbran03");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->active_self());
    EXPECT_TRUE(v->find("w_arm_bone")->active_self());
    EXPECT_FALSE(unarmed->go().find(t + "arm_bone")->active_self());
    EXPECT_EQ(v->find("w_arm_bone/w_lowerarm_bone/w_hand_bone/puska")->get_component<SpriteRenderer>()->order,
              unarmed->cislo_hladiny + 47);
    EXPECT_NE(v->find("w_arm_bone/arm_pref/arm" + unarmed->typ_string), nullptr);
}

// Passengers ride hidden and awake inside their vehicle; they count from the
// start, and the holder's rebuild 0.4 s later changes neither count nor look.
TEST_F(Assembly, AHiddenPassengerCountsOnceAndShowsNothingUntilLetOut) {
    build(kCamera + R"(, {"name": "auto01", "children": [{"name": "pasazieri", "children": [)" +
             person("panko_pasazier", R"("automatika": "policajt", "neviditelny": true)") + "]}]}",
         "level009");
    step();
    auto* p = np("auto01/pasazieri/panko_pasazier");
    ASSERT_TRUE(p);
    EXPECT_EQ(_game::to_eat, 1);
    EXPECT_EQ(look(*p), p->pole_policajt[(3 * 9) % 18 + 1]);
    EXPECT_FALSE(p->go().find("bones")->active_self());
    EXPECT_FALSE(p->go().find("iks")->active_self());
    EXPECT_FALSE(p->go().get_component<Rigidbody2D>()->simulated) << "rides in the vehicle, does not fall out";
    const Look dressed = look(*p);
    const int band = p->cislo_hladiny;
    p->nastav_panka(true);
    step();
    EXPECT_EQ(_game::to_eat, 1);
    EXPECT_EQ(look(*p), dressed);
    EXPECT_EQ(p->cislo_hladiny, band);
    EXPECT_EQ(p->go().find("bones/hip_bone/hip_pref/hip" + p->typ_string)->get_component<SpriteRenderer>()->order, band);
}

// A rig whose shirt has no body piece beside it, and an accessory that hangs on
// nothing: both are reported in red and left as they were; the rest is built.
TEST_F(Assembly, ABrokenClothingPieceIsReportedAndSkipped) {
    auto spr = [](const std::string& name, const std::string& tag, int order, const std::string& kids = "") {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag +
               R"(", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "people/torso01", "order": )" +
               std::to_string(order) + "}}]" + (kids.empty() ? "" : R"(, "children": [)" + kids + "]") + "}";
    };
    const std::string pref = R"({"name": "torso_pref", "children": [)" + spr("torso02", "ud", 7) + "," +
                             spr("kotorso03", "oblecenie", 5) + "," + spr("kotorso04", "oblecenie", 5) + "]}";
    const std::string head = R"({"name": "head_pref", "children": [{"name": "prazdny", "children": [)" +
                             spr("doplnok_fuzy01", "oblecenie", 3) + "]}]}";
    build(R"({"name": "panko_zly", "components": [{"type": "nastav_panka_skript", "fields": {"typ": 1, "typ_kosela": 3}}],
            "children": [{"name": "bones", "children": [{"name": "hip_bone", "children": [{"name": "torso_bone",
            "children": [)" +
         pref + R"(, {"name": "head_bone", "children": [)" + head + "]}]}]}]}]}");
    log::capture(true);
    step(2);
    std::string said = log::captured();
    log::capture(false);
    EXPECT_NE(said.find("<color=red>panko_zly: oblecenie kotorso03 nema vedla seba torso01</color>"), std::string::npos)
        << said;
    EXPECT_NE(said.find("<color=red>panko_zly: doplnok doplnok_fuzy01 nevisi na sprite</color>"), std::string::npos)
        << said;
    Object& g = *find("panko_zly");
    const std::string t = "bones/hip_bone/torso_bone/torso_pref/";
    EXPECT_EQ(g.find(t + "torso02"), nullptr) << "the other body type is still removed";
    EXPECT_EQ(g.find(t + "kotorso04"), nullptr);
    ASSERT_NE(g.find(t + "kotorso03"), nullptr);
    EXPECT_EQ(g.find(t + "kotorso03")->get_component<SpriteRenderer>()->order, 5);
}

// The ragdoll template as the behaviour uses it when a person falls: a copy
// takes the living pose, its hinges are switched on, it is pushed over. It must
// hold together within its limits and come to rest on the ground, dressed as
// the person was.
TEST_F(Assembly, TheRagdollTemplateFallsInOnePieceAndComesToRest) {
    build(R"({"name": "zem", "tag": "poda", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},)" +
          person("panko01", R"("typ": 5, "typ_vlasy": 8, "typ_kosela": 11, "typ_gate": 11, "typ_topanky": 5, "typ_zbran": 0)"));
    // The template by itself: the person stays in the pose its rig is built in.
    find("panko01")->get_component<Animator>()->set_enabled(false);
    step(30);
    Object& p = *find("panko01");
    EXPECT_NEAR(p.position().y, 0.88, 0.02) << "the living body stands on its soles";
    EXPECT_NEAR(p.euler().z, 0, 0.01);

    Object* copy = p.get_component<nastav_panka_skript>()->urob_ragdoll(p.position(), p.euler(), nullptr);
    ASSERT_TRUE(copy);
    copy->set_name("ragdoll2");
    copy->set_active(true);
    std::vector<Rigidbody2D*> bodies = copy->get_components_in_children<Rigidbody2D>(true);
    ASSERT_EQ(bodies.size(), 15u);
    struct Link {
        HingeJoint2D* joint;
        Object* own;
        Object* partner;
        float length;
    };
    std::vector<Link> links;
    for (Rigidbody2D* b : bodies) {
        Object& o = b->go();
        auto* t = o.get_component<target_skript>();
        ASSERT_TRUE(t && t->target.get() == &p && t->koncatina) << o.name();
        o.set_position(t->koncatina->position());
        o.set_euler(t->koncatina->euler());
        b->set_velocity(Vec2(2.5f, 1.5f));
        if (auto* j = o.get_component<HingeJoint2D>()) {
            ASSERT_TRUE(j->connected_body) << o.name();
            Object* partner = &j->connected_body->go();
            EXPECT_TRUE(partner->is_child_of(copy)) << "hinged inside the copy";
            links.push_back({j, &o, partner, glm::length(o.position() - partner->position())});
            j->set_enabled(true);
        }
    }
    EXPECT_EQ(links.size(), 14u);
    Object* hip = copy->find("hip_ragdoll");
    for (int f = 0; f < 300; ++f) {
        step();
        for (const Link& l : links) {
            ASSERT_NEAR(glm::length(l.own->position() - l.partner->position()), l.length, 0.04)
                << l.own->name() << " frame " << f;
            // Box2D's limits give a little on impact, and hold once it lies.
            const float give = f < 200 ? 15.0f : 3.0f;
            EXPECT_GE(l.joint->joint_angle(), l.joint->lower_angle - give) << l.own->name() << " frame " << f;
            EXPECT_LE(l.joint->joint_angle(), l.joint->upper_angle + give) << l.own->name() << " frame " << f;
        }
    }
    EXPECT_LT(hip->position().y, 0.4) << "lying down";
    EXPECT_LT(glm::length(hip->get_component<Rigidbody2D>()->velocity()), 0.5f) << "and still";
    for (Rigidbody2D* b : bodies) EXPECT_GT(b->go().position().y, -0.05f) << b->go().name();
    // Dressed as the person was.
    EXPECT_EQ(shown(*copy, "ud").count("torso05"), 1u);
    EXPECT_EQ(shown(*copy, "oblecenie"),
              (std::set<std::string>{"kotorso11", "koarm11", "doplnok_taska01", "gahip11", "galeg11", "galowerleg11",
                                     "tofoot05"}));
}

// The far arm follows its IK target (animations move it, a picked-up gun is
// held there) and bends at the elbow like an arm, backwards.
TEST_F(Assembly, TheFarArmReachesItsTargetWithTheElbowBehind) {
    build(person("panko01", R"("typ": 2, "typ_zbran": 0)"));
    step();
    Object& p = *find("panko01");
    Object& target = *p.find("iks/arm2_ik");
    target.set_local_position(Vec3(0.25f, 0.2f, 0));  // forward, at chest height
    step();
    const std::string a = "bones/hip_bone/torso_bone/arm2_bone";
    Vec3 shoulder = p.find(a)->position(), elbow = p.find(a + "/lowerarm2_bone")->position();
    Vec3 wrist = p.find(a + "/lowerarm2_bone/hand2_bone")->position();
    EXPECT_NEAR(glm::length(wrist - target.position()), 0, 0.01);
    Vec3 d = target.position() - shoulder, e = elbow - shoulder;
    EXPECT_LT(d.x * e.y - d.y * e.x, 0) << "the elbow is below and behind the line to the hand";
}
