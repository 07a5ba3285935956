/*
 * Takes a glyph from coverage to levels, from levels to row symbols, and from symbols to the bits
 * of one canonical prefix code. The caller's symbol counts must go through MakeCoverageCode before
 * append can be used, because append reads the lengths and codes filled there. HuffmanLengths
 * settles only how long each code is; the codes follow from the lengths and the symbol order, so
 * symbolsInOrder and countsByLength are enough to rebuild them.
 */
#include "coverage_code.h"

#include <algorithm>
#include <queue>

namespace glyfora {

std::vector<std::uint8_t> CoverageLevels(const GlyphCoverage& coverage, int levels) {
    std::vector<std::uint8_t> out(coverage.alpha.size());
    const int top = levels - 1;
    // Adding 127 before the division rounds to the nearest level: with 4 levels, alpha 42 gives
    // 253 / 255 = 0 and alpha 43 gives 256 / 255 = 1.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::uint8_t((coverage.alpha[i] * top + 127) / 255);
    return out;
}

std::vector<int> CoverageSymbols(const std::vector<std::uint8_t>& pixels, int width, int height, int levels) {
    std::vector<int> symbols;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &pixels[std::size_t(y * width)];
        int x = 0;
        while (x < width) {
            if (row[x] != 0) {
                symbols.push_back(row[x++]);
                continue;
            }
            int end = x;
            while (end < width && row[end] == 0)
                ++end;
            if (end == width) { // the rest of the row is blank
                symbols.push_back(0);
                break;
            }
            // A long run is split: with 4 levels, 20 blanks before a pixel give the symbols 3 + 16
            // = 19 and 3 + 4 = 7.
            for (int run = end - x; run > 0; run -= kBlankRunMax)
                symbols.push_back(levels - 1 + std::min(run, kBlankRunMax));
            x = end;
        }
    }
    return symbols;
}

namespace {

// Huffman's lengths for the counts (none for a count of 0; one bit where only one symbol is used).
std::vector<int> HuffmanLengths(const std::vector<long>& counts) {
    struct Node {
        long weight;
        int index; // a symbol below counts.size(), else an inner node
    };
    std::vector<int> parent(counts.size() * 2, -1);
    // Equal weights are ordered by index, so the same counts give the same lengths.
    auto heavier = [](const Node& a, const Node& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
    };
    std::priority_queue<Node, std::vector<Node>, decltype(heavier)> queue(heavier);
    for (std::size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0)
            queue.push({counts[s], int(s)});
    std::vector<int> lengths(counts.size(), 0);
    if (queue.size() == 1) {
        lengths[std::size_t(queue.top().index)] = 1;
        return lengths;
    }
    // Inner nodes are numbered after the symbols. Merging n symbols makes n - 1 of them, so
    // parent, twice as long as counts, has room.
    int next = int(counts.size());
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[std::size_t(a.index)] = parent[std::size_t(b.index)] = next;
        queue.push({a.weight + b.weight, next++});
    }
    for (std::size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0)
            for (int at = int(s); parent[std::size_t(at)] >= 0; at = parent[std::size_t(at)])
                ++lengths[s];
    return lengths;
}

} // namespace

CoverageCode MakeCoverageCode(const std::vector<long>& counts, int maxLength) {
    CoverageCode code;
    // Where a code would be too long, the rare symbols are made less rare until none is.
    std::vector<long> weights = counts;
    for (;;) {
        code.lengths = HuffmanLengths(weights);
        if (*std::max_element(code.lengths.begin(), code.lengths.end()) <= maxLength)
            break;
        // Rounding up keeps a used weight at 1 or more, so no used symbol loses its code. The loop
        // can end only if maxLength bits are enough for the number of used symbols.
        for (long& w : weights)
            if (w > 0)
                w = (w + 1) / 2;
    }
    code.maxLength = *std::max_element(code.lengths.begin(), code.lengths.end());
    code.codes.assign(counts.size(), 0);
    std::uint32_t next = 0;
    for (int length = 1; length <= code.maxLength; ++length) {
        for (std::size_t s = 0; s < counts.size(); ++s)
            if (code.lengths[s] == length)
                code.codes[s] = next++;
        // Lengths 1, 2, 2 give the codes 0, 10, 11.
        next <<= 1;
    }
    return code;
}

std::vector<int> CoverageCode::symbolsInOrder() const {
    std::vector<int> order;
    for (int length = 1; length <= maxLength; ++length)
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s] == length)
                order.push_back(int(s));
    return order;
}

std::vector<int> CoverageCode::countsByLength() const {
    std::vector<int> counts(std::size_t(maxLength), 0);
    for (int length : lengths)
        if (length > 0)
            ++counts[std::size_t(length - 1)];
    return counts;
}

void CoverageCode::append(std::vector<bool>& bits, int symbol) const {
    const int length = lengths[std::size_t(symbol)];
    for (int b = length - 1; b >= 0; --b)
        bits.push_back((codes[std::size_t(symbol)] >> b) & 1);
}

} // namespace glyfora
