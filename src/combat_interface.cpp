/*
 * Lays out the fight's panels and draws them frame by frame. Centres are worked out first as
 * fractions, running from the middle of the screen towards its right edge, and the panels are then
 * built from them. Drawing pairs enemy i with panel i by index alone, so both lists must stay in
 * the same order whenever an enemy is removed.
 */
#include "combat_interface.h"

#include <algorithm>
#include <cstddef>

#include "fight_account.h"
#include "frame.h"

std::vector<std::vector<float>> generate_enemies_positions(int n) {
    std::vector<std::vector<float>> positions;
    if (n <= 0) {
        return positions;
    }
    // The step shrinks as n grows, so the last centre stays below 1: for n = 4 it is 0.125, giving
    // 0.5, 0.625, 0.75 and 0.875.
    float step = 0.5f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Alternately on the middle row and on the row a quarter of the way down.
        float row = i % 2 == 0 ? 0.5f : 0.25f;
        positions.push_back({0.5f + static_cast<float>(i) * step, row});
    }
    return positions;
}

void create_combat_interface(Player& player, std::vector<Ennemy>& ennemies,
                             const std::vector<float>& screen_size,
                             std::vector<Ennemy_stats>& ennemies_stats,
                             Player_stats& player_stats) {
    player_stats = create_player_stats(player, screen_size);
    std::vector<std::vector<float>> positions =
        generate_enemies_positions(static_cast<int>(ennemies.size()));
    for (std::size_t i = 0; i < ennemies.size(); ++i) {
        // Nothing is cleared first: panels already in the list would shift the pairing by index.
        ennemies_stats.push_back(create_ennemy_stats(ennemies[i], positions[i], screen_size));
    }
}

void display_combat_interface(Player& player, Player_stats& player_stats,
                              std::vector<Ennemy>& ennemies,
                              std::vector<Ennemy_stats>& ennemies_stats) {
    draw_frame(
        [&] {
            // An enemy without a panel is not drawn rather than read past the panels' end.
            const std::size_t drawn = std::min(ennemies.size(), ennemies_stats.size());
            for (std::size_t i = 0; i < drawn; ++i) {
                draw_ennemy_stats(ennemies_stats[i], ennemies[i]);
            }
            draw_player_stats(player_stats, player);
        },
        [&] { draw_fight_account(player, player_stats, ennemies, ennemies_stats); });
}
