/*
 * Plans and replays straight-line axis motion on the caller's clock. addLeg queues one run for
 * each axis a leg moves, all starting when every earlier run on every axis is over. Each new run
 * starts from endOf that axis, so an axis's runs chain end to start. advance replays the queues up
 * to a time, writes positions into the caller's present array and drops finished runs; stop
 * advances, then clears every queue.
 */
#include "sim/SimMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

qint64 SimAxisRun::endMs() const
{
    // Rounded up: 250 pulses at 100 per ms end 3 ms after the start, not 2.5.
    return startMs + qint64(std::ceil(std::abs(to - from) / pulsesPerMs));
}

int SimAxisRun::positionAt(qint64 ms) const
{
    if (ms <= startMs)
        return from;
    if (ms >= endMs())
        return to;
    // Rounding down and capping at the travel keep the position from passing `to` between whole
    // milliseconds.
    const int travelled = std::min(std::abs(to - from), int(std::floor(pulsesPerMs * double(ms - startMs))));
    return to >= from ? from + travelled : from - travelled;
}

int SimMotion::movingMask() const
{
    int mask = 0;
    for (int a = 0; a < 4; ++a)
        if (!runs[size_t(a)].isEmpty())
            mask |= 1 << a;
    return mask;
}

int SimMotion::endOf(int axis, int present) const
{
    const QList<SimAxisRun> &r = runs[size_t(axis)];
    return r.isEmpty() ? present : r.constLast().to;
}

void SimMotion::addLeg(qint64 nowMs, const SimLeg &leg, const std::array<int, 4> &present)
{
    // The leg starts at the latest end of any axis's last run. An axis without a target, or
    // already at it, gets no run.
    qint64 start = nowMs;
    for (const QList<SimAxisRun> &r : runs)
        if (!r.isEmpty())
            start = std::max(start, r.constLast().endMs());
    for (int a = 0; a < 4; ++a) {
        const std::optional<SimAxisTarget> &t = leg[size_t(a)];
        const int from = endOf(a, present[size_t(a)]);
        if (!t || t->to == from)
            continue;
        // A speed of 0 would never arrive.
        runs[size_t(a)].append(SimAxisRun{start, from, t->to, std::max(t->pulsesPerMs, 0.001)});
    }
}

void SimMotion::advance(qint64 nowMs, std::array<int, 4> &present)
{
    for (int a = 0; a < 4; ++a) {
        QList<SimAxisRun> &r = runs[size_t(a)];
        // Finished runs set the position to their end, so an axis that passed a whole run between
        // calls still lands where it should.
        while (!r.isEmpty() && r.constFirst().endMs() <= nowMs) {
            present[size_t(a)] = r.constFirst().to;
            r.removeFirst();
        }
        if (!r.isEmpty())
            present[size_t(a)] = r.constFirst().positionAt(nowMs);
    }
}

void SimMotion::stop(qint64 nowMs, std::array<int, 4> &present)
{
    advance(nowMs, present);
    for (QList<SimAxisRun> &r : runs)
        r.clear();
}
