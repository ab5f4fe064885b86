#include "content/art/ArtMath.h"
#include <array>
#include <vector>

namespace {

// Noise is baked once into tileable tables (16 × 16 noise units, 16 texels a unit) and read
// with bilinear filtering: one lookup instead of four hashes per octave, which is what keeps
// the shaded balls and backgrounds inside the start-up budget.
constexpr int kUnits = 16;
constexpr int kTexelsPerUnit = 16;
constexpr int kSide = kUnits * kTexelsPerUnit;   // 256
constexpr int kOctaves = 4;

struct NoiseTables {
    // [octaves − 1]: sums of the first 1…4 octaves, normalised to 0…1.
    std::array<std::vector<float>, kOctaves> fbm;
    NoiseTables() {
        // The lattice values once, then smooth interpolation between them for every texel.
        float lattice[kUnits][kUnits];
        for (int y = 0; y < kUnits; ++y)
            for (int x = 0; x < kUnits; ++x) lattice[y][x] = Hash01(x, y, 12345);
        std::vector<float> base(size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y) {
            const int iy = y / kTexelsPerUnit, jy = (iy + 1) % kUnits;
            float ty = float(y % kTexelsPerUnit) / kTexelsPerUnit;
            ty = ty * ty * (3 - 2 * ty);
            for (int x = 0; x < kSide; ++x) {
                const int ix = x / kTexelsPerUnit, jx = (ix + 1) % kUnits;
                float tx = float(x % kTexelsPerUnit) / kTexelsPerUnit;
                tx = tx * tx * (3 - 2 * tx);
                base[size_t(y) * kSide + size_t(x)] = Lerp(Lerp(lattice[iy][ix], lattice[iy][jx], tx),
                                                           Lerp(lattice[jy][ix], lattice[jy][jx], tx), ty);
            }
        }
        std::vector<float> sum(base.size(), 0.f);
        float amp = 0.5f, norm = 0;
        for (int o = 0; o < kOctaves; ++o) {
            const int f = 1 << o;   // octave o repeats 2^o times over the table: still tileable
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    // Shifted per octave so that the octaves do not line up.
                    int sx = (x * f + o * 37) % kSide, sy = (y * f + o * 91) % kSide;
                    sum[size_t(y) * kSide + size_t(x)] += base[size_t(sy) * kSide + size_t(sx)] * amp;
                }
            norm += amp;
            amp *= 0.5f;
            fbm[size_t(o)].resize(sum.size());
            for (size_t i = 0; i < sum.size(); ++i) fbm[size_t(o)][i] = sum[i] / norm;
        }
    }
};

const NoiseTables& Tables() {
    static const NoiseTables t;
    return t;
}

}  // namespace

NoiseField::NoiseField(uint32_t seed, int octaves) {
    int o = octaves < 1 ? 1 : (octaves > kOctaves ? kOctaves : octaves);
    table = Tables().fbm[size_t(o - 1)].data();
    uint32_t h = Hash(int(seed), 7, 99);
    ox = float(h & 255);
    oy = float((h >> 8) & 255);
}
