#pragma once
// The seedable random source. Headless runs seed it with a fixed number so a run
// is a pure function of its script, seed and store.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}

    void seed(uint32_t s) { gen_.seed(s); }

    // A non-negative value in [0, 2^31 - 1], like the C library's rand().
    int next() { return static_cast<int>(gen_() & 0x7fffffffu); }

    // Uniform in [0, 1).
    float nextFloat() { return static_cast<float>(next()) / 2147483648.0f; }

    // Uniform integer in [lo, hi], both included.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo +
               static_cast<int>(static_cast<uint32_t>(next()) % static_cast<uint32_t>(hi - lo + 1));
    }

    // Uniform in [-1, 1]: what particle variances want.
    float minusOneToOne() { return nextFloat() * 2.0f - 1.0f; }

  private:
    std::mt19937 gen_;
};

}  // namespace engine
