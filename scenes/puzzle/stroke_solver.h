#pragma once
// Where a one-stroke figure can still be finished from, worked out from the
// board's own picture of it: which lines are left and where the stroke stands.
// A figure's lines can all be drawn in one stroke from a dot exactly when the
// lines left hang together, the dot is on them, and no dot but the start and
// the end has an odd number of them; so a line is a safe next step when the
// figure is still finishable from its far end once it is drawn.

#include <vector>

namespace puzzle {

// The lines still to trace, as the board keeps them: left[a][b] for a joined
// pair, both ways round.
class StrokeFigure {
  public:
    // `neighbours[i]`: the dots joined to dot i. Every line starts out left.
    explicit StrokeFigure(const std::vector<std::vector<int>>& neighbours);

    int dotCount() const { return static_cast<int>(left_.size()); }
    bool isLeft(int a, int b) const;
    void trace(int a, int b);
    int linesLeft() const;

    // Whether every line left can be drawn in one stroke starting at `from`.
    bool finishableFrom(int from) const;
    // A dot a stroke over the whole figure can start from: the first of the two
    // odd dots when it has them, else the first dot with a line; -1 when none.
    int startDot() const;
    // A line from `from` after which the figure can still be finished: its far
    // dot (the lowest such), or -1 when no line left from `from` does.
    int nextDot(int from) const;

  private:
    int degree(int dot) const;

    std::vector<std::vector<int>> neighbours_;
    std::vector<std::vector<bool>> left_;
};

}  // namespace puzzle
