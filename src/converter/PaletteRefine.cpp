#include "converter/PaletteRefine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

namespace converter {

namespace {

constexpr size_t kFewColours = 8192;
constexpr int kFewColoursPasses = 100;

using Point = std::array<float, 3>;

Point pointOf(uint32_t rgb) {
    return {static_cast<float>(rgb >> 16 & 255), static_cast<float>(rgb >> 8 & 255), static_cast<float>(rgb & 255)};
}

float distance2(const Point& a, const Point& b) {
    const float r = a[0] - b[0], g = a[1] - b[1], bl = a[2] - b[2];
    return r * r + g * g + bl * bl;
}

// A picture's distinct colours with their pixel counts, and each pixel's colour by its number.
struct Distinct {
    std::vector<Point> colours;
    std::vector<double> counts;
    std::vector<uint32_t> of;
};

// An open-addressed table of colours and their numbers, kept at most half full.
class ColourNumbers {
public:
    ColourNumbers() { grow(12); }
    // The number of colour c, or kNone with the slot where it goes.
    uint32_t find(uint32_t c, uint32_t& slot) const {
        slot = (c * 2654435761u) >> (32 - bits_);
        while (keys_[slot] != kFree && keys_[slot] != c) slot = (slot + 1) & mask_;
        return keys_[slot] == c ? numbers_[slot] : kNone;
    }
    void add(uint32_t c, uint32_t slot, uint32_t number) {
        keys_[slot] = c;
        numbers_[slot] = number;
        if (++count_ * 2 > keys_.size()) grow(bits_ + 1);
    }
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

private:
    static constexpr uint32_t kFree = std::numeric_limits<uint32_t>::max();  // no colour has the top byte
    void grow(int bits) {
        std::vector<uint32_t> keys(size_t{1} << bits, kFree), numbers(size_t{1} << bits);
        std::swap(keys, keys_);
        std::swap(numbers, numbers_);
        bits_ = bits;
        mask_ = (1u << bits) - 1;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kFree) {
                uint32_t slot = 0;
                find(keys[i], slot);
                keys_[slot] = keys[i];
                numbers_[slot] = numbers[i];
            }
    }
    std::vector<uint32_t> keys_, numbers_;
    int bits_ = 0;
    uint32_t mask_ = 0;
    size_t count_ = 0;
};

Distinct distinctColours(const std::vector<uint32_t>& rgb) {
    ColourNumbers numbers;
    Distinct d;
    d.of.resize(rgb.size());
    uint32_t last = ColourNumbers::kNone, lastNumber = 0;
    for (size_t i = 0; i < rgb.size(); ++i) {
        const uint32_t c = rgb[i];
        if (c != last) {
            uint32_t slot = 0;
            lastNumber = numbers.find(c, slot);
            if (lastNumber == ColourNumbers::kNone) {
                lastNumber = static_cast<uint32_t>(d.colours.size());
                numbers.add(c, slot, lastNumber);
                d.colours.push_back(pointOf(c));
                d.counts.push_back(0);
            }
            last = c;
        }
        d.of[i] = lastNumber;
        d.counts[lastNumber] += 1;
    }
    return d;
}

// The nearest of a few points to a query, exactly: the points sorted by their place along the axis of their
// greatest spread, looked through outwards from the query's place until the distance along the axis alone
// exceeds the nearest found.
class Nearest {
public:
    explicit Nearest(const std::vector<Point>& points) : points_(points) {
        axis_ = spreadAxis(points);
        order_.resize(points.size());
        std::iota(order_.begin(), order_.end(), 0);
        keys_.resize(points.size());
        std::vector<float> key(points.size());
        for (size_t i = 0; i < points.size(); ++i) key[i] = along(points[i]);
        std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return key[a] < key[b]; });
        for (size_t i = 0; i < order_.size(); ++i) keys_[i] = key[order_[i]];
    }

    // The number of the point nearest to q, and its squared distance.
    uint32_t find(const Point& q, float& best) const {
        const float k = along(q);
        const auto n = static_cast<ptrdiff_t>(keys_.size());
        ptrdiff_t hi = std::lower_bound(keys_.begin(), keys_.end(), k) - keys_.begin(), lo = hi - 1;
        best = std::numeric_limits<float>::max();
        uint32_t found = 0;
        while (lo >= 0 || hi < n) {
            if (hi < n) {
                const float along = keys_[static_cast<size_t>(hi)] - k;
                if (along * along >= best) {
                    hi = n;
                } else {
                    const uint32_t i = order_[static_cast<size_t>(hi++)];
                    const float d = distance2(q, points_[i]);
                    if (d < best) best = d, found = i;
                }
            }
            if (lo >= 0) {
                const float along = k - keys_[static_cast<size_t>(lo)];
                if (along * along >= best) {
                    lo = -1;
                } else {
                    const uint32_t i = order_[static_cast<size_t>(lo--)];
                    const float d = distance2(q, points_[i]);
                    if (d < best) best = d, found = i;
                }
            }
        }
        return found;
    }

private:
    float along(const Point& p) const { return p[0] * axis_[0] + p[1] * axis_[1] + p[2] * axis_[2]; }

    // The unit vector along which the points spread most (the covariance's first eigenvector, by power
    // iteration); red for points that do not spread.
    static Point spreadAxis(const std::vector<Point>& points) {
        double mean[3] = {0, 0, 0};
        for (const Point& p : points)
            for (int c = 0; c < 3; ++c) mean[c] += p[c];
        for (double& m : mean) m /= static_cast<double>(std::max<size_t>(points.size(), 1));
        double cov[3][3] = {};
        for (const Point& p : points)
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) cov[a][b] += (p[a] - mean[a]) * (p[b] - mean[b]);
        double v[3] = {1, 1, 1};
        for (int step = 0; step < 32; ++step) {
            double w[3] = {0, 0, 0};
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) w[a] += cov[a][b] * v[b];
            const double norm = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
            if (norm < 1e-9) return {1, 0, 0};
            for (int a = 0; a < 3; ++a) v[a] = w[a] / norm;
        }
        return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    }

    const std::vector<Point>& points_;
    Point axis_{};
    std::vector<uint32_t> order_;
    std::vector<float> keys_;
};

// The median cut over a picture's exact colours, weighted by their pixel counts: the box whose colours lie
// farthest from their mean (by the sum of squared distances) is split at the weighted median of its widest
// channel, until there are k boxes or none can be split; their means are the palette.
std::vector<Point> medianCut(const Distinct& d, size_t k) {
    struct Box {
        size_t begin, end;
        double error;
        int channel;
    };
    std::vector<uint32_t> order(d.colours.size());
    std::iota(order.begin(), order.end(), 0);
    const auto mean = [&](const Box& b) {
        Point m{};
        double w = 0;
        std::array<double, 3> sum{};
        for (size_t i = b.begin; i < b.end; ++i) {
            const double c = d.counts[order[i]];
            w += c;
            for (size_t ch = 0; ch < 3; ++ch) sum[ch] += c * d.colours[order[i]][ch];
        }
        for (size_t ch = 0; ch < 3; ++ch) m[ch] = static_cast<float>(sum[ch] / w);
        return m;
    };
    const auto measure = [&](Box& b) {
        const Point m = mean(b);
        std::array<double, 3> spread{};
        b.error = 0;
        for (size_t i = b.begin; i < b.end; ++i)
            for (size_t ch = 0; ch < 3; ++ch) {
                const double e = d.colours[order[i]][ch] - m[ch], se = d.counts[order[i]] * e * e;
                spread[ch] += se;
                b.error += se;
            }
        b.channel = static_cast<int>(std::max_element(spread.begin(), spread.end()) - spread.begin());
    };
    std::vector<Box> boxes{{0, order.size(), 0, 0}};
    measure(boxes[0]);
    while (boxes.size() < k) {
        Box* widest = nullptr;
        for (Box& b : boxes)
            if (b.end - b.begin > 1 && b.error > 0 && (!widest || b.error > widest->error)) widest = &b;
        if (!widest) break;
        const size_t ch = static_cast<size_t>(widest->channel);
        std::sort(order.begin() + static_cast<ptrdiff_t>(widest->begin), order.begin() + static_cast<ptrdiff_t>(widest->end),
                  [&](uint32_t a, uint32_t b) { return d.colours[a][ch] < d.colours[b][ch]; });
        double total = 0, below = 0;
        for (size_t i = widest->begin; i < widest->end; ++i) total += d.counts[order[i]];
        size_t cut = widest->begin + 1;
        for (size_t i = widest->begin; i + 1 < widest->end; ++i) {
            below += d.counts[order[i]];
            cut = i + 1;
            if (below >= total / 2) break;
        }
        Box upper{cut, widest->end, 0, 0};
        widest->end = cut;
        measure(*widest);
        measure(upper);
        boxes.push_back(upper);
    }
    std::vector<Point> centres;
    for (const Box& b : boxes) centres.push_back(mean(b));
    return centres;
}

}  // namespace

bool exactMedianCut(const std::vector<uint32_t>& rgb, int colours, std::vector<uint32_t>& palette) {
    const Distinct d = distinctColours(rgb);
    if (d.colours.size() > kFewColours || d.colours.empty()) return false;
    palette.clear();
    for (const Point& p : medianCut(d, static_cast<size_t>(colours))) {
        uint32_t c = 0;
        for (size_t ch = 0; ch < 3; ++ch) c = c << 8 | static_cast<uint32_t>(std::clamp(std::nearbyint(p[ch]), 0.0f, 255.0f));
        palette.push_back(c);
    }
    return true;
}

void nearestEntries(const std::vector<uint32_t>& rgb, const std::vector<uint32_t>& palette, std::vector<uint8_t>& index) {
    std::vector<Point> centres(palette.size());
    for (size_t j = 0; j < palette.size(); ++j) centres[j] = pointOf(palette[j]);
    const Nearest nearest(centres);
    // A colour comes again and again: the last answers, by colour, in a direct-mapped cache.
    constexpr int kBits = 14;
    std::vector<uint32_t> keys(size_t{1} << kBits, std::numeric_limits<uint32_t>::max());
    std::vector<uint8_t> answers(size_t{1} << kBits);
    index.resize(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        const size_t slot = (rgb[i] * 2654435761u) >> (32 - kBits);
        if (keys[slot] != rgb[i]) {
            float dist = 0;
            keys[slot] = rgb[i];
            answers[slot] = static_cast<uint8_t>(nearest.find(pointOf(rgb[i]), dist));
        }
        index[i] = answers[slot];
    }
}

double refinePalette(const std::vector<uint32_t>& rgb, int passes, std::vector<uint32_t>& palette,
                     std::vector<uint8_t>& index) {
    const Distinct d = distinctColours(rgb);
    const size_t k = palette.size(), n = d.colours.size();
    std::vector<Point> centres(k);
    for (size_t j = 0; j < k; ++j) centres[j] = pointOf(palette[j]);
    std::vector<double> sums(3 * k), weights(k), errors(n);
    // A picture of a few thousand colours costs little a pass: its passes go on until the palette settles.
    const int rounds = n <= kFewColours ? std::max(passes, kFewColoursPasses) : passes;
    for (int pass = 0; pass < rounds; ++pass) {
        const std::vector<Point> last = centres;
        const Nearest nearest(centres);
        std::fill(sums.begin(), sums.end(), 0.0);
        std::fill(weights.begin(), weights.end(), 0.0);
        for (size_t i = 0; i < n; ++i) {
            float dist = 0;
            const uint32_t j = nearest.find(d.colours[i], dist);
            const double w = d.counts[i];
            for (int c = 0; c < 3; ++c)
                sums[3 * j + static_cast<size_t>(c)] += w * d.colours[i][static_cast<size_t>(c)];
            weights[j] += w;
            errors[i] = w * dist;
        }
        // Entries that got no colour go to the colours the palette shows worst, the worst first.
        std::vector<size_t> idle;
        for (size_t j = 0; j < k; ++j)
            if (weights[j] > 0)
                for (size_t c = 0; c < 3; ++c) centres[j][c] = static_cast<float>(sums[3 * j + c] / weights[j]);
            else
                idle.push_back(j);
        if (!idle.empty()) {
            std::vector<uint32_t> worst(n);
            std::iota(worst.begin(), worst.end(), 0);
            const size_t m = std::min(idle.size(), n);
            std::partial_sort(worst.begin(), worst.begin() + static_cast<ptrdiff_t>(m), worst.end(),
                              [&](uint32_t a, uint32_t b) { return errors[a] > errors[b]; });
            for (size_t e = 0; e < m; ++e) centres[idle[e]] = d.colours[worst[e]];
        }
        if (centres == last) break;
    }
    // The palette in whole numbers, and each colour's nearest entry of it.
    for (size_t j = 0; j < k; ++j) {
        uint32_t c = 0;
        for (size_t ch = 0; ch < 3; ++ch)
            c = c << 8 | static_cast<uint32_t>(std::clamp(std::nearbyint(centres[j][ch]), 0.0f, 255.0f));
        palette[j] = c;
        centres[j] = pointOf(c);
    }
    const Nearest nearest(centres);
    std::vector<uint8_t> entryOf(n);
    double error = 0;
    for (size_t i = 0; i < n; ++i) {
        float dist = 0;
        entryOf[i] = static_cast<uint8_t>(nearest.find(d.colours[i], dist));
        error += d.counts[i] * dist;
    }
    index.resize(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) index[i] = entryOf[d.of[i]];
    return error;
}

}  // namespace converter
