#include "utilities.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <random>

namespace {

// When the operating system's entropy source cannot be used, chance still has to go on:
// the clock, mixed with a counter so that two draws in the same tick differ.
std::uint32_t fallback_seed() {
    static std::atomic<std::uint32_t> counter{0};
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks),
                      static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) >> 32),
                      counter.fetch_add(1)};
    std::uint32_t seed = 0;
    seq.generate(&seed, &seed + 1);
    return seed;
}

std::mt19937 fresh_engine() {
    try {
        std::random_device device;
        return std::mt19937(device());
    } catch (const std::exception&) {
        return std::mt19937(fallback_seed());
    }
}

}  // namespace

bool random_success(float probability) {
    std::mt19937 engine = fresh_engine();
    std::bernoulli_distribution distribution(static_cast<double>(probability));
    return distribution(engine);
}

int random_choice(std::vector<int> items) {
    std::mt19937 engine = fresh_engine();
    std::uniform_int_distribution<int> distribution(0, static_cast<int>(items.size()) - 1);
    return distribution(engine);
}
