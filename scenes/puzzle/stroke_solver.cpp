/*
 * Answers whether the untraced lines of a figure can still be drawn in one stroke, and from which
 * dot. The constructor makes the dot lists and the matrix of lines left agree both ways round;
 * after that trace changes only the matrix, and the lists stay whole. The searches for a start or
 * a next line try dots in rising order and let finishableFrom judge each.
 */
#include "scenes/puzzle/stroke_solver.h"

#include <algorithm>

namespace puzzle {

StrokeFigure::StrokeFigure(const std::vector<std::vector<int>>& neighbours)
    : neighbours_(neighbours),
      left_(neighbours.size(), std::vector<bool>(neighbours.size(), false)) {
    const int n = dotCount();
    for (int a = 0; a < n; ++a) {
        std::vector<int>& joined = neighbours_[static_cast<size_t>(a)];
        // A repeated or stray entry joins nothing more, as on the board.
        joined.erase(std::remove_if(joined.begin(), joined.end(),
                                    [&](int b) { return b < 0 || b >= n || b == a; }),
                     joined.end());
        // unique drops only adjacent repeats, and the binary search below and nextDot's
        // lowest-first order rely on the sorting too.
        std::sort(joined.begin(), joined.end());
        joined.erase(std::unique(joined.begin(), joined.end()), joined.end());
        for (int b : joined) {
            left_[static_cast<size_t>(a)][static_cast<size_t>(b)] = true;
            left_[static_cast<size_t>(b)][static_cast<size_t>(a)] = true;
        }
    }
    // A line one list names but the other doesn't is still one line: the
    // board traces it from the end that names it.
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (left_[static_cast<size_t>(a)][static_cast<size_t>(b)]) {
                std::vector<int>& joined = neighbours_[static_cast<size_t>(a)];
                if (!std::binary_search(joined.begin(), joined.end(), b)) {
                    // Keeps the list sorted. With {1} for dot 0 and an empty list for dot 1, dot 1
                    // gets {0}, so degree counts the line at both ends.
                    joined.insert(std::lower_bound(joined.begin(), joined.end(), b), b);
                }
            }
}

bool StrokeFigure::isLeft(int a, int b) const {
    if (a < 0 || b < 0 || a >= dotCount() || b >= dotCount()) return false;
    return left_[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

void StrokeFigure::trace(int a, int b) {
    if (!isLeft(a, b)) return;
    left_[static_cast<size_t>(a)][static_cast<size_t>(b)] = false;
    left_[static_cast<size_t>(b)][static_cast<size_t>(a)] = false;
}

int StrokeFigure::degree(int dot) const {
    int d = 0;
    for (int b : neighbours_[static_cast<size_t>(dot)]) d += isLeft(dot, b) ? 1 : 0;
    return d;
}

int StrokeFigure::linesLeft() const {
    int twice = 0;
    for (int a = 0; a < dotCount(); ++a) twice += degree(a);
    // Each line was counted at both ends: a triangle gives 2 + 2 + 2 = 6, so 3 lines.
    return twice / 2;
}

bool StrokeFigure::finishableFrom(int from) const {
    // Comes before the degree test: after the last line the stroke stands on a dot with nothing
    // left, and that still counts as finished.
    if (linesLeft() == 0) return true;
    if (from < 0 || from >= dotCount() || degree(from) == 0) return false;
    int odd = 0;
    for (int a = 0; a < dotCount(); ++a) odd += degree(a) % 2;
    if (odd != 0 && !(odd == 2 && degree(from) % 2 == 1)) return false;
    // Every dot with a line left must be reached from `from` over lines left.
    std::vector<bool> reached(static_cast<size_t>(dotCount()), false);
    std::vector<int> todo = {from};
    reached[static_cast<size_t>(from)] = true;
    while (!todo.empty()) {
        const int a = todo.back();
        todo.pop_back();
        for (int b : neighbours_[static_cast<size_t>(a)])
            if (isLeft(a, b) && !reached[static_cast<size_t>(b)]) {
                reached[static_cast<size_t>(b)] = true;
                todo.push_back(b);
            }
    }
    for (int a = 0; a < dotCount(); ++a)
        if (degree(a) > 0 && !reached[static_cast<size_t>(a)]) return false;
    return true;
}

int StrokeFigure::startDot() const {
    for (int a = 0; a < dotCount(); ++a)
        if (degree(a) % 2 == 1 && finishableFrom(a)) return a;
    // Serves figures without odd dots, such as a closed loop. The degree test makes a fully traced
    // figure give -1, though finishableFrom accepts it.
    for (int a = 0; a < dotCount(); ++a)
        if (degree(a) > 0 && finishableFrom(a)) return a;
    return -1;
}

int StrokeFigure::nextDot(int from) const {
    if (from < 0 || from >= dotCount()) return -1;
    for (int b : neighbours_[static_cast<size_t>(from)]) {
        if (!isLeft(from, b)) continue;
        StrokeFigure after = *this;
        after.trace(from, b);
        if (after.finishableFrom(b)) return b;
    }
    return -1;
}

}  // namespace puzzle
