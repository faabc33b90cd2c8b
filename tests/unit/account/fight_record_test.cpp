// What the actions of a combat did, from the fighters' values before and after each: the
// window's lines in the log, the amounts beside the bars until the next action, the combat's
// tally and its result. Nothing of it reaches standard output.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "fight_log.h"
#include "fight_record.h"
#include "fresh_double.h"
#include "screen.h"
#include "ui_elements.h"

namespace {

using test_support::Cout_capture;

class FightRecord : public test_double::FreshDouble {
protected:
    void SetUp() override {
        FreshDouble::SetUp();
        start_fight_log();
        start_fight_record();
        ennemies = {test_support::emplialin(), test_support::emplialin()};
        ennemies[1].name = "Coindithaï";
        const std::vector<float>& screen = test_support::screen_size();
        for (std::size_t i = 0; i < ennemies.size(); ++i) {
            ennemies_stats.push_back(create_ennemy_stats(
                ennemies[i], {0.5f + 0.25f * static_cast<float>(i), 0.5f}, screen));
        }
    }
    void TearDown() override {
        stop_fight_log();
        start_fight_record();
        FreshDouble::TearDown();
    }

    // The lines the window kept for the action that changes the fighters so, and the amounts
    // it leaves beside the bars.
    std::vector<std::string> told_after(Actor actor, const std::function<void()>& action) {
        const std::size_t kept = fight_lines().size();
        const Fight_snapshot before = snapshot_of(player, ennemies);
        action();
        record_action(actor, before, player, ennemies, ennemies_stats);
        std::vector<std::string> lines;
        for (std::size_t i = kept; i < fight_lines().size(); ++i) {
            EXPECT_EQ(fight_lines()[i].kind, Line_kind::TOLD) << fight_lines()[i].text;
            lines.push_back(fight_lines()[i].text);
        }
        return lines;
    }

    Cout_capture out;  // made before SetUp: the log stands in front of it
    Player player = test_support::default_mage();
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;
};

// Damage as the shield and then health take it, what was spent, what was gained; the fighters
// hit first, in list order, the one who acted last; nothing for what did not change.
TEST_F(FightRecord, EachChangeOfEachFighterIsOneLine) {
    struct Case {
        const char* what;
        Actor actor;
        std::function<void(Player&, std::vector<Ennemy>&)> action;
        std::vector<std::string> lines;
    };
    const Case cases[] = {{"Fire Ball",
                           Actor::PLAYER,
                           [](Player& p, std::vector<Ennemy>& e) {
                               p.mana -= 5;
                               e[0].shield -= 10;
                               e[1].shield -= 10;
                           },
                           {"Emplialin loses 10 shield", "Coindithaï loses 10 shield",
                            "Odric le dieu spends 5 mana"}},
                          {"a hit through the shield",
                           Actor::ENNEMY,
                           [](Player& p, std::vector<Ennemy>&) {
                               p.shield = 0;
                               p.health -= 5;
                           },
                           {"Odric le dieu loses 20 shield and 5 health"}},
                          {"a spell that costs its caster health",
                           Actor::ENNEMY,
                           [](Player& p, std::vector<Ennemy>& e) {
                               p.shield -= 12.5f;
                               e[1].health -= 3;
                           },
                           {"Odric le dieu loses 12.5 shield", "Coindithaï loses 3 health"}},
                          {"three statistics at once",
                           Actor::PLAYER,
                           [](Player&, std::vector<Ennemy>& e) {
                               e[0].shield -= 1;
                               e[0].health -= 2;
                               e[0].tame -= 3;
                           },
                           {"Emplialin loses 1 shield, 2 health and 3 tame"}},
                          {"a gain and a loss",
                           Actor::PLAYER,
                           [](Player& p, std::vector<Ennemy>&) {
                               p.health += 5;
                               p.energy -= 2;
                           },
                           {"Odric le dieu spends 2 energy", "Odric le dieu gains 5 health"}},
                          {"the countdown alone",
                           Actor::PLAYER,
                           [](Player& p, std::vector<Ennemy>& e) {
                               p.speed -= 1;
                               e[0].speed = 0;
                           },
                           {}},
                          {"a pass", Actor::PLAYER, [](Player&, std::vector<Ennemy>&) {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(told_after(c.actor, [&] { c.action(player, ennemies); }), c.lines);
    }
    EXPECT_EQ(out.text(), "") << "the window's lines reach standard output";
}

// Beside each bar, the amount of the last action alone; the countdown never shows one.
TEST_F(FightRecord, TheAmountsAreTheLastActionsUntilTheNext) {
    told_after(Actor::PLAYER, [this] {
        player.mana -= 10;
        player.speed = 10;
        ennemies[1].shield -= 20;
    });
    EXPECT_EQ(player_change(MANA), -10.0f);
    EXPECT_EQ(player_change(SPEED), 0.0f);
    EXPECT_EQ(player_change(HEALTH), 0.0f);
    EXPECT_EQ(ennemy_change(ennemies_stats[1].rect, SHIELD), -20.0f);
    EXPECT_EQ(ennemy_change(ennemies_stats[0].rect, SHIELD), 0.0f) << "by the panel it is beside";
    EXPECT_EQ(signed_amount(ennemy_change(ennemies_stats[1].rect, SHIELD)), "-20");
    EXPECT_EQ(signed_amount(5.0f), "+5");
    EXPECT_EQ(signed_amount(-12.5f), "-12.5");

    told_after(Actor::ENNEMY, [this] { player.shield -= 5; });
    EXPECT_EQ(player_change(MANA), 0.0f) << "the last action's amounts went with it";
    EXPECT_EQ(player_change(SHIELD), -5.0f);
    EXPECT_EQ(ennemy_change(ennemies_stats[1].rect, SHIELD), 0.0f);
    told_after(Actor::PLAYER, [] {});
    EXPECT_EQ(player_change(SHIELD), 0.0f) << "a pass is an action too";
}

// The tally counts the player's turns and the spells that did something, the damage the
// player dealt and took; a new combat starts it again, with its number in the log.
TEST_F(FightRecord, TheTallyAddsUpTheCombatAndANewOneStartsAgain) {
    begin_combat_record();
    told_after(Actor::PLAYER, [this] {
        player.mana -= 5;
        ennemies[0].shield -= 10;
        ennemies[1].shield -= 10;
    });
    told_after(Actor::ENNEMY, [this] {
        player.shield = 0;
        player.health -= 5;
    });
    told_after(Actor::PLAYER, [] {});  // I, B, a failed escape, Not enough mana
    told_after(Actor::PLAYER, [this] {
        player.mana -= 10;
        ennemies[0].shield -= 15;
        ennemies[0].health -= 5;
    });
    const Combat_tally& tally = combat_tally();
    EXPECT_EQ(tally.turns, 3);
    EXPECT_EQ(tally.spells_cast, 2);
    EXPECT_EQ(tally.damage_dealt, 40.0f);
    EXPECT_EQ(tally.damage_taken, 25.0f);

    begin_combat_record();
    EXPECT_EQ(combat_tally().turns, 0);
    EXPECT_EQ(combat_tally().damage_dealt, 0.0f);
    EXPECT_EQ(player_change(SHIELD), 0.0f);
    std::vector<std::string> headings;
    for (const Fight_line& line : fight_lines()) {
        if (line.kind == Line_kind::HEADING) {
            headings.push_back(line.text);
        }
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Combat 1", "Combat 2"}));
}

// The result from the fighters left: a dead mage is a defeat, even with no enemy left; no
// enemy left, a victory; else the mage escaped.
TEST_F(FightRecord, TheResultFollowsTheFightersLeft) {
    struct Case {
        float health;
        std::size_t ennemies_left;
        Combat_result result;
    };
    const Case cases[] = {{0.0f, 1, Combat_result::DEFEAT},
                          {0.0f, 0, Combat_result::DEFEAT},
                          {12.0f, 0, Combat_result::VICTORY},
                          {12.0f, 1, Combat_result::ESCAPED}};
    for (const Case& c : cases) {
        begin_combat_record();
        EXPECT_EQ(combat_result(), Combat_result::NONE) << "while the combat runs";
        player.health = c.health;
        ennemies.resize(c.ennemies_left);
        settle_combat(player, ennemies);
        EXPECT_EQ(combat_result(), c.result) << c.health << ", " << c.ennemies_left;
    }
}

TEST(StatisticNames, AreTheBarsNames) {
    const std::vector<std::string> names = {statistic_name(HEALTH), statistic_name(SHIELD),
                                            statistic_name(SPEED),  statistic_name(MANA),
                                            statistic_name(ENERGY), statistic_name(TAME)};
    EXPECT_EQ(names,
              (std::vector<std::string>{"Health", "Shield", "Speed", "Mana", "Energy", "Tame"}));
    EXPECT_STREQ(statistic_name(static_cast<Stats>(6)), "");
}

}  // namespace
