#pragma once
// How the simulated controller's axes move. Each axis runs through a list
// of runs, from one position to another at a speed, one after the other;
// where it stands at a time is where its runs have brought it by then. A
// move is one leg: a run for each axis it moves, all starting once every
// axis has finished its runs before (a group move is a leg per position).
// A jog is a run towards the end of the stroke that the stop cuts short.
// Times are milliseconds of whatever clock the caller keeps; nothing here
// reads one.
#include <QList>
#include <QtGlobal>
#include <array>
#include <optional>

struct SimAxisRun {
    qint64 startMs = 0;
    int from = 0;
    int to = 0;
    double pulsesPerMs = 1;
    qint64 endMs() const;
    int positionAt(qint64 ms) const;
};

// Where one axis of a leg goes, and how fast.
struct SimAxisTarget {
    int to = 0;
    double pulsesPerMs = 1;
};
using SimLeg = std::array<std::optional<SimAxisTarget>, 4>;

struct SimMotion {
    // The runs of each axis not yet over, the first under way.
    std::array<QList<SimAxisRun>, 4> runs;

    // Bit i set while axis i + 1 has a run left.
    int movingMask() const;
    // Where axis `axis` stands once its runs are over.
    int endOf(int axis, int present) const;
    // Adds a leg after every run planned so far, starting no sooner than
    // `nowMs`; `present` is where the axes stand now.
    void addLeg(qint64 nowMs, const SimLeg &leg, const std::array<int, 4> &present);
    // Moves `present` to time `nowMs` and drops the runs that are over.
    void advance(qint64 nowMs, std::array<int, 4> &present);
    // Every axis stops where it stands at `nowMs`.
    void stop(qint64 nowMs, std::array<int, 4> &present);
};
