#include "utilities.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>

#include "utilities_detail.h"

namespace {

// The operating system's entropy source, fresh for every draw.
std::random_device system_device() {
    return std::random_device();
}

}  // namespace

namespace utilities_detail {

std::uint32_t fallback_seed() {
    static std::atomic<std::uint32_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq sequence{static_cast<std::uint32_t>(ticks),
                           static_cast<std::uint32_t>(ticks >> 32), counter.fetch_add(1)};
    std::uint32_t seed = 0;
    sequence.generate(&seed, &seed + 1);
    return seed;
}

}  // namespace utilities_detail

bool random_success(float probability) {
    return utilities_detail::random_success_with(probability, system_device);
}

int random_choice(std::vector<int> items) {
    return utilities_detail::random_choice_with(static_cast<int>(items.size()), system_device);
}
