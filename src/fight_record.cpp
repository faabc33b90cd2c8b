/*
 * Turns the difference between two states of a fight into told lines, per-panel changes for
 * drawing and a running tally. A snapshot is taken before an action and handed back to
 * record_action afterwards, which subtracts it from the present values. All of it lives in one
 * shared record: the changes last until the next action or combat, the tally and the result until
 * the next combat begins. A combat therefore goes through begin_combat_record, then a snapshot and
 * a record for each action, then settle_combat.
 */
#include "fight_record.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <utility>

#include "fight_log.h"
#include "key_words.h"

namespace {

// An enemy's change is filed under its panel's rectangle, not its index, so a lookup needs only
// the panel being drawn.
struct Panel_change {
    Rectangle panel{};
    Stat_values change{};
};

struct Fight_record {
    // Numbers the headings; begin_combat_record raises it and leaves it standing when it clears
    // the rest.
    int combats = 0;
    Stat_values player_change{};
    std::vector<Panel_change> ennemy_changes;
    Combat_tally tally;
    Combat_result result = Combat_result::NONE;
};

Fight_record& fight_record() {
    static Fight_record record;
    return record;
}

// Indexed by the value of Stats, so the order must follow that enumeration, here and in
// STATISTIC_WORDS.
const char* const STATISTIC_NAMES[STAT_COUNT] = {"Health", "Shield", "Speed",
                                                 "Mana",   "Energy", "Tame"};

// The order in which a line names what was lost, spent or gained: damage takes the shield
// first, then health.
const Stats LOST[] = {SHIELD, HEALTH, TAME};
// A fall in mana or energy reads as "spends" whoever caused it.
const Stats SPENT[] = {MANA, ENERGY};
const Stats GAINED[] = {HEALTH, SHIELD, MANA, ENERGY, TAME};

// Statistics not copied here stay zero in both snapshots, so they never show as a change.
Stat_values values_of(const Player& player) {
    Stat_values values{};
    values[HEALTH] = player.health;
    values[SHIELD] = player.shield;
    values[MANA] = player.mana;
    values[ENERGY] = player.energy;
    return values;
}

Stat_values values_of(const Ennemy& ennemy) {
    Stat_values values{};
    values[HEALTH] = ennemy.health;
    values[SHIELD] = ennemy.shield;
    values[TAME] = ennemy.tame;
    return values;
}

// After minus before, statistic by statistic; a value that is not a number changes nothing
// the window could say.
Stat_values change_between(const Stat_values& before, const Stat_values& after) {
    Stat_values change{};
    for (std::size_t stat = 0; stat < STAT_COUNT; ++stat) {
        const float difference = after[stat] - before[stat];
        change[stat] = std::isfinite(difference) ? difference : 0.0f;
    }
    return change;
}

bool changed(const Stat_values& change) {
    return std::any_of(change.begin(), change.end(), [](float value) { return value != 0.0f; });
}

// The statistics' names as a line says them, in lower case.
const char* const STATISTIC_WORDS[STAT_COUNT] = {"health", "shield", "speed",
                                                 "mana",   "energy", "tame"};

// "10 shield", "10 shield and 5 health", "1 shield, 2 health and 3 tame": the statistics of
// the list whose change has the sign asked for.
template <std::size_t N>
std::string amounts_of(const Stat_values& change, const Stats (&stats)[N], float sign) {
    std::vector<std::string> amounts;
    for (Stats stat : stats) {
        // With sign -1 a change of -10 becomes 10 and is named, while a gain of 5 becomes -5 and
        // is passed over.
        const float amount = change[stat] * sign;
        if (amount > 0.0f) {
            amounts.push_back(amount_text(amount) + " " + STATISTIC_WORDS[stat]);
        }
    }
    return names_list(amounts, " and ");
}

// Tells up to three lines for one name, losses first: shield -10 and mana +3 give a "loses" line,
// then a "gains" line.
void tell_change(const std::string& name, const Stat_values& change) {
    const std::pair<const char*, std::string> verbs[] = {
        {" loses ",  amounts_of(change, LOST,   -1.0f)},
        {" spends ", amounts_of(change, SPENT,  -1.0f)},
        {" gains ",  amounts_of(change, GAINED, 1.0f) }
    };
    for (const auto& [verb, amounts] : verbs) {
        if (!amounts.empty()) {
            std::string line = name;
            line.append(verb).append(amounts);
            tell_in_the_window(std::move(line), Line_kind::TOLD);
        }
    }
}

// Health and shield lost: the damage of a hit.
float damage_in(const Stat_values& change) {
    // Each loss is clamped on its own, so a gain in one does not hide a loss in the other: shield
    // -10 with health +4 is 10 damage.
    return std::max(0.0f, -change[HEALTH]) + std::max(0.0f, -change[SHIELD]);
}

}  // namespace

const char* statistic_name(Stats stat) {
    const auto index = static_cast<std::size_t>(stat);
    return index < STAT_COUNT ? STATISTIC_NAMES[index] : "";
}

Fight_snapshot snapshot_of(const Player& player, const std::vector<Ennemy>& ennemies) {
    Fight_snapshot snapshot;
    snapshot.player = values_of(player);
    for (const Ennemy& ennemy : ennemies) {
        snapshot.ennemies.push_back(values_of(ennemy));
    }
    return snapshot;
}

// Enemies are paired with the snapshot by index, so none may be removed or reordered between the
// two. The player's line comes first on an enemy's turn and last on the player's own, so whoever
// was acted on by the other side is told before the actor's own costs.
void record_action(Actor actor, const Fight_snapshot& before, const Player& player,
                   const std::vector<Ennemy>& ennemies,
                   const std::vector<Ennemy_stats>& ennemies_stats) {
    Fight_record& record = fight_record();
    const Stat_values mage_change = change_between(before.player, values_of(player));
    record.player_change = mage_change;
    record.ennemy_changes.clear();
    bool anything_changed = changed(mage_change);
    float dealt = 0.0f;
    if (actor == Actor::ENNEMY) {
        tell_change(player.name, mage_change);
    }
    const std::size_t count = std::min(before.ennemies.size(), ennemies.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Stat_values change = change_between(before.ennemies[i], values_of(ennemies[i]));
        if (!changed(change)) {
            continue;
        }
        anything_changed = true;
        dealt += damage_in(change);
        // An enemy without a matching panel is still told and counted in the damage; only its
        // panel entry is left out.
        if (i < ennemies_stats.size()) {
            record.ennemy_changes.push_back({ennemies_stats[i].rect, change});
        }
        tell_change(ennemies[i].name, change);
    }
    Combat_tally& tally = record.tally;
    if (actor == Actor::PLAYER) {
        tell_change(player.name, mage_change);
        ++tally.turns;
        tally.damage_dealt += dealt;
        // A turn that changed nothing on either side counts as a turn but not as a spell cast.
        tally.spells_cast += anything_changed ? 1 : 0;
    } else {
        tally.damage_taken += damage_in(mage_change);
    }
}

float player_change(Stats stat) {
    const auto index = static_cast<std::size_t>(stat);
    return index < STAT_COUNT ? fight_record().player_change[index] : 0.0f;
}

float ennemy_change(const Rectangle& panel, Stats stat) {
    const auto index = static_cast<std::size_t>(stat);
    if (index >= STAT_COUNT) {
        return 0.0f;
    }
    for (const Panel_change& each : fight_record().ennemy_changes) {
        // Exact comparison works as long as the panel has not been moved or resized since the
        // action was recorded; otherwise the answer is 0, as for an unchanged enemy.
        if (each.panel.x == panel.x && each.panel.y == panel.y && each.panel.width == panel.width &&
            each.panel.height == panel.height) {
            return each.change[index];
        }
    }
    return 0.0f;
}

std::string amount_text(float amount) {
    // The whole amounts of the game's spells, without a stream's cost; any other as a stream
    // writes it.
    if (std::abs(amount) < 1e6f && amount == std::trunc(amount)) {
        return std::to_string(static_cast<int>(amount));
    }
    std::ostringstream text;
    text << amount;
    return text.str();
}

std::string signed_amount(float change) {
    // A negative amount brings its own minus, and zero gets no sign.
    return (change > 0.0f ? "+" : "") + amount_text(change);
}

void begin_combat_record() {
    Fight_record& record = fight_record();
    ++record.combats;
    record.player_change = {};
    record.ennemy_changes.clear();
    record.tally = {};
    record.result = Combat_result::NONE;
    // Told last, because a listener is called at once and then finds the record already cleared.
    tell_in_the_window("Combat " + std::to_string(record.combats), Line_kind::HEADING);
}

// Defeat is tested first, so it wins when the player's health is 0 and no enemy is left. Victory
// is read from an empty list, so fallen enemies must have been taken out before this call.
void settle_combat(const Player& player, const std::vector<Ennemy>& ennemies) {
    Combat_result& result = fight_record().result;
    if (player.health == 0) {
        result = Combat_result::DEFEAT;
    } else if (ennemies.empty()) {
        result = Combat_result::VICTORY;
    } else {
        result = Combat_result::ESCAPED;
    }
}

const Combat_tally& combat_tally() {
    return fight_record().tally;
}

Combat_result combat_result() {
    return fight_record().result;
}

void start_fight_record() {
    // Also puts the count of combats back to 0, so the next heading reads "Combat 1".
    fight_record() = Fight_record{};
}
