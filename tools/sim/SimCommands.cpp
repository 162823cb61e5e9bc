/*
 * Registers the simulated controller's command handlers on a SimController. Every handler shares
 * one SimCmdModel, which the test owns. Each frame first passes through add's wrapper: the test
 * hook, catching the axes up to the motion clock, and the replyFor override. Only then does the
 * command body run. Move commands combine frame fields, stored positions and parameter-block drive
 * data into SimLegs started on the model's SimMotion. Status commands read back presentPos,
 * movingMask and the poll counters. Group and macro writes fill pending arrays, which "0WE" later
 * copies into the stored ones.
 */
#include "sim/SimCommands.h"

#include "sim/SimController.h"
#include "sim/SimParaBlocks.h"
#include "sim/SimPosi.h"

#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

using Reply = std::optional<QByteArray>;
using Body = std::function<Reply(SimController &, SimCmdModel &, const QByteArray &frame)>;

// Gives uppercase hex left-padded with '0' to width. Wider values are not cut: hex(255, 1) gives
// "FF".
QByteArray hex(int value, int width) { return QByteArray::number(value, 16).toUpper().rightJustified(width, '0'); }

int hexAt(const QByteArray &frame, int from, int len)
{
    bool ok = false;
    // A field past the frame's end or with non-hex characters fails toInt, so callers treat any
    // result below 0 as absent or malformed.
    const int v = frame.mid(from, len).toInt(&ok, 16);
    return ok ? v : -1;
}

// Every handler first lets the test act on the frame, brings the axes to
// the motion clock's time, then answers with the test's reply for this
// frame when it set one.
void add(SimController &sim, SimCmdModel &m, const QByteArray &code, Body body)
{
    // The model is captured by reference and the body by copy, so the model must outlive the
    // simulator.
    sim.addCommand(code, [&m, body](SimController &s, const QByteArray &frame) -> Reply {
        if (m.onFrame)
            m.onFrame(frame);
        if (m.motionClock)
            m.motion.advance(m.motionClock(), m.presentPos);
        const auto it = m.replyFor.constFind(frame);
        if (it != m.replyFor.constEnd()) {
            // A stored empty reply means silence. Any found reply replaces the body entirely, so
            // the body's model changes do not happen, though onFrame and the motion catch-up
            // already ran.
            if (it->isEmpty())
                return std::nullopt;
            return *it;
        }
        return body(s, m, frame);
    });
}

// What the parameter blocks say of an axis's drive: pulses a millimetre
// (LEAD and PULSE; the " 28L" actuator's 400 / 2 when the blocks name
// none), the AXIS STROKE in pulses, HOME VEL and JOG VEL in mm/s.
struct AxisDrive {
    // 200 pulses a millimetre is the fallback kept when LEAD or PULSE is missing or not positive.
    double pulsesPerMm = 200;
    int limit = 0;
    int homeVel = 0;
    int jogVel = 0;
};

AxisDrive driveOf(SimController &s, int axis)
{
    // Each axis owns three consecutive blocks starting at 3: axis 0 reads blocks 3 and 4, axis 1
    // reads blocks 6 and 7.
    const QByteArray first = SimParaBlocks::Block(s, 3 + 3 * axis);
    const QByteArray second = SimParaBlocks::Block(s, 4 + 3 * axis);
    AxisDrive d;
    const int lead = hexAt(second, 2, 2), ppr = hexAt(second, 4, 4);
    // For example, lead 0x0A and pulse 0x0190 give 400 / 10 = 40 pulses a millimetre.
    if (lead > 0 && ppr > 0)
        d.pulsesPerMm = double(ppr) / lead;
    // The stroke is kept non-negative so that std::clamp(to, 0, limit) always has lo <= hi. With a
    // stroke of 0, every target clamps to 0.
    d.limit = std::max(0, hexAt(second, 8, 6));
    // An unreadable velocity comes back as -1, which target turns into 1 mm/s.
    d.homeVel = hexAt(first, 6, 2);
    d.jogVel = hexAt(second, 14, 2);
    return d;
}

// A speed in mm/s as pulses a millisecond; a speed of 0 or less moves at
// 1 mm/s rather than never arriving.
SimAxisTarget target(const AxisDrive &d, int to, double mmPerSec)
{
    // For example, 50 mm/s at 200 pulses/mm gives 10 pulses a millisecond, and a target of 99999
    // with a stroke of 8000 becomes 8000.
    return SimAxisTarget{std::clamp(to, 0, d.limit), std::max(mmPerSec, 1.0) * d.pulsesPerMm / 1000};
}

// The leg that takes the axes of `mask` to stored position n by its methods
// and speeds (axes whose method is 0 stay); position 0 is the home return.
SimLeg positionLeg(SimController &s, SimCmdModel &m, int posiNo, int mask)
{
    SimLeg leg;
    // The home return reads no stored block at all.
    const QByteArray block = posiNo == 0 ? QByteArray() : SimPosi::Block(s, posiNo);
    for (int a = 0; a < 4; ++a) {
        // An axis moves only when both the command's mask and the model's axisMask name it.
        if (!(mask & s.model().axisMask & (1 << a)))
            continue;
        const AxisDrive d = driveOf(s, a);
        if (posiNo == 0) {
            leg[size_t(a)] = target(d, 0, d.homeVel);
            continue;
        }
        // Each axis takes 14 characters of the position block: the speed is 3 hex digits at the
        // start, and a 5-digit packed field sits 5 characters in.
        const int speed = hexAt(block, 14 * a, 3);
        const int packed = hexAt(block, 14 * a + 5, 5);
        if (speed < 0 || packed < 0)
            continue;
        // The packed field holds the method above 18 bits of pulses. For example, 0x40064 gives
        // method 1 (absolute) and 100 pulses.
        const int method = packed / 0x40000, pulses = packed % 0x40000;
        // Incremental methods count from the position endOf gives for the axis, taken from its
        // present position.
        const int from = m.motion.endOf(a, m.presentPos[size_t(a)]);
        if (method == 1)
            leg[size_t(a)] = target(d, pulses, speed);
        else if (method == 2)
            leg[size_t(a)] = target(d, from + pulses, speed);
        else if (method == 3)
            leg[size_t(a)] = target(d, from - pulses, speed);
    }
    return leg;
}

// Starts a leg: at the motion clock's time, or, without a clock, run to its
// end at once.
void startLeg(SimCmdModel &m, const SimLeg &leg)
{
    // Without a clock, the leg starts at time 0 and is advanced to the largest time, so presentPos
    // already holds the targets when the handler answers.
    m.motion.addLeg(m.motionClock ? m.motionClock() : 0, leg, m.presentPos);
    if (!m.motionClock)
        m.motion.advance(std::numeric_limits<qint64>::max(), m.presentPos);
}

QByteArray stepsText(const std::array<SimMacroStep, 16> &steps)
{
    QByteArray t;
    // Code and data are one hex digit each, so 16 steps make 32 characters, matching the 5 + 32
    // characters of a "0WS" frame.
    for (const SimMacroStep &st : steps)
        t += hex(st.code, 1) + hex(st.data, 1);
    return t;
}

} // namespace

void InstallCommandSim(SimController &sim, SimCmdModel &model)
{
    // Communication and monitor modes: the whole frame is echoed.
    add(sim, model, "0CM", [](SimController &s, SimCmdModel &m, const QByteArray &f) -> Reply {
        // The fourth character is the mode. Only an 8-character frame carries the four servo
        // digits.
        s.model().commMode = f.mid(3, 1);
        if (f.size() == 8)
            m.servo = f.mid(4, 4);
        return f;
    });
    add(sim, model, "0JR", [](SimController &s, SimCmdModel &m, const QByteArray &f) -> Reply {
        // The direction digits sit at characters 3 to 6, one per axis. Any digit other than 1 or 2
        // makes the jog loop skip that axis.
        for (int a = 0; a < 4; ++a)
            m.jogDir[static_cast<size_t>(a)] = hexAt(f, 3 + a, 1);
        if (m.motionClock) {
            // Tenths of JOG VEL after the digits: "5" half of it, "0" all.
            bool ok = false;
            // For example, "0JR10005" runs axis 1 towards its stroke at half its JOG VEL.
            const double tenths = f.mid(7).toDouble(&ok);
            const double share = ok && tenths > 0 && tenths < 10 ? tenths / 10 : 1;
            SimLeg leg;
            for (int a = 0; a < 4; ++a) {
                const int dir = m.jogDir[static_cast<size_t>(a)];
                if (!(s.model().axisMask & (1 << a)) || (dir != 1 && dir != 2))
                    continue;
                const AxisDrive d = driveOf(s, a);
                leg[size_t(a)] = target(d, dir == 1 ? d.limit : 0, d.jogVel * share);
            }
            // Stopping first makes a new jog replace running motion rather than queue behind it.
            m.motion.stop(m.motionClock(), m.presentPos);
            startLeg(m, leg);
        }
        return QByteArray("0JR");
    });
    add(sim, model, "0SP", [](SimController &s, SimCmdModel &m, const QByteArray &) -> Reply {
        if (m.motionClock)
            m.motion.stop(m.motionClock(), m.presentPos);
        for (int a = 0; a < 4; ++a) {
            const int d = m.jogDir[static_cast<size_t>(a)];
            int &pos = m.presentPos[static_cast<size_t>(a)];
            // Without a clock, a stop moves each jogging axis a fixed jogStep, kept within 0 and
            // its stroke. With a clock, the stop leaves the axes where the clock put them.
            if (!m.motionClock && d == 1)
                pos = std::min(driveOf(s, a).limit, pos + m.jogStep);
            else if (!m.motionClock && d == 2)
                pos = std::max(0, pos - m.jogStep);
            m.jogDir[static_cast<size_t>(a)] = 0;
        }
        return QByteArray("0SP");
    });
    add(sim, model, "0MV", [](SimController &s, SimCmdModel &m, const QByteArray &f) -> Reply {
        // Any other length gets the error reply and starts no motion.
        if (f.size() != 48)
            return QByteArray("0%%001");
        SimLeg leg;
        for (int a = 0; a < 4; ++a) {
            const QByteArray block = f.mid(3 + 11 * a, 11);
            // Each 11-character axis block holds a 3-digit hex speed, the move flag at offset 5
            // and a 5-digit hex target at offset 6.
            const int speed = hexAt(block, 0, 3), to = hexAt(block, 6, 5);
            if (block.at(5) == '1' && speed >= 0 && to >= 0)
                leg[size_t(a)] = target(driveOf(s, a), to, speed);
        }
        startLeg(m, leg);
        // Restarting the countdown makes the next movePolls "0RA" report moving, whatever the
        // motion does.
        m.pollsLeft = m.movePolls;
        return QByteArray("0MV");
    });
    add(sim, model, "0RA", [](SimController &s, SimCmdModel &m, const QByteArray &) -> Reply {
        // The home error is answered once, and pollsLeft is cleared so the following polls report
        // real state.
        if (m.homeErrorPending) {
            m.homeErrorPending = false;
            m.pollsLeft = 0;
            return m.restErrorAfterHome;
        }
        if (m.pollsLeft > 0) {
            --m.pollsLeft;
            return QByteArray("0RA0");
        }
        // For example, with axisMask 3 and only axis 1 still running, the answer is "0RA2".
        if (const int running = m.motion.movingMask() & s.model().axisMask)
            return "0RA" + hex(s.model().axisMask & ~running, 1);
        if (!m.restDigit.isEmpty())
            return "0RA" + m.restDigit;
        // The moving flag forces "0" even when the motion has ended.
        return "0RA" + (m.moving ? QByteArray("0") : hex(s.model().axisMask, 1));
    });
    add(sim, model, "0RH", [](SimController &s, SimCmdModel &m, const QByteArray &) -> Reply {
        if (!m.homeDigit.isEmpty())
            return "0RH" + m.homeDigit;
        return "0RH" + (m.homed ? hex(s.model().axisMask, 1) : QByteArray("0"));
    });
    const Body move = [](SimController &s, SimCmdModel &m, const QByteArray &f) -> Reply {
        // The request is recorded even when malformed (movedTo -1). A leg starts only for a
        // 7-character frame with position 0 to 999 and a readable mask.
        m.movedTo = hexAt(f, 3, 3);
        m.moveMask = f.mid(6, 1);
        m.moveCode = f.left(3);
        const int mask = hexAt(f, 6, 1);
        if (f.size() == 7 && m.movedTo >= 0 && m.movedTo <= 999 && mask >= 0)
            startLeg(m, positionLeg(s, m, m.movedTo, mask));
        m.pollsLeft = m.movePolls;
        // Any frame naming position 0 marks the axes homed, and arms the one-shot error only when
        // an error text is set.
        if (m.movedTo == 0) {
            m.homed = true;
            m.homeErrorPending = !m.restErrorAfterHome.isEmpty();
        }
        return f.left(3);
    };
    add(sim, model, "0MP", move);
    add(sim, model, "0MS", move);
    add(sim, model, "0MG", [](SimController &s, SimCmdModel &m, const QByteArray &f) -> Reply {
        // A silent group move records nothing and never answers.
        if (m.groupMoveSilent)
            return std::nullopt;
        m.groupMovedTo = hexAt(f, 3, 2);
        if (m.groupMovedTo >= 1 && m.groupMovedTo <= 99) {
            const auto [first, last] = m.groups[size_t(m.groupMovedTo)];
            // The group's range is limited to positions 1 to 999, and each position becomes its
            // own leg over every present axis, in order. An unset group (0, 0) starts nothing.
            for (int n = std::max(first, 1); n <= std::min(last, 999); ++n)
                startLeg(m, positionLeg(s, m, n, s.model().axisMask));
        }
        m.pollsLeft = m.movePolls;
        if (m.groupMoveMs > 0) {
            // The reply is sent later through sendLine. For example, with groupMoveMs 500, "0MG05"
            // is answered half a second after it arrived.
            QTimer::singleShot(m.groupMoveMs, &s, [&s, r = f.left(5)] { s.sendLine(r); });
            return std::nullopt;
        }
        return f.left(5);
    });
    add(sim, model, "0WA", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        // The range is two 3-digit hex numbers after the code.
        m.storedFirst = hexAt(f, 3, 3);
        m.storedLast = hexAt(f, 6, 3);
        return f;
    });

    add(sim, model, "0RI", [](SimController &, SimCmdModel &m, const QByteArray &) -> Reply {
        QByteArray t = "0RI";
        for (int d : m.inputs)
            t += hex(d, 1);
        return t;
    });
    add(sim, model, "0RO", [](SimController &, SimCmdModel &m, const QByteArray &) -> Reply {
        QByteArray t = "0RO";
        for (int d : m.outputs)
            t += hex(d, 1);
        return t;
    });
    add(sim, model, "0WO", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        for (int j = 0; j < 5; ++j)
            m.outputs[j] = hexAt(f, 3 + j, 1);
        return QByteArray("0WO");
    });

    add(sim, model, "0RC", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int mask = hexAt(f, 3, 1);
        // The frame must be exactly the code plus one mask digit.
        if (f.size() != 4 || mask < 0)
            return QByteArray("0%%001");
        QByteArray t = f;
        for (int a = 0; a < 4; ++a)
            if (mask & (1 << a))
                t += hex(m.presentPos[a] & 0xFFFFF, 5);
        return t;
    });

    // Watched items: the frame is echoed, then the value (variables as
    // 8 hex digits of their 32-bit pattern).
    const auto hex32 = [](int32_t v) {
        // Going through uint32_t sends a negative value as its two's-complement pattern, so -1
        // becomes "FFFFFFFF".
        return QByteArray::number(uint(uint32_t(v)), 16).toUpper().rightJustified(8, '0');
    };
    const auto itemOk = [](int prg, int no, int localMax) {
        // Program 0 holds globals numbered 1 to 100. Programs 1 to 100 use local numbers 1 to
        // localMax.
        return prg == 0 ? no >= 1 && no <= 100 : prg >= 1 && prg <= 100 && no >= 1 && no <= localMax;
    };
    add(sim, model, "0FR", [itemOk](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int prg = hexAt(f, 3, 2), no = hexAt(f, 5, 2);
        if (f.size() != 7 || !itemOk(prg, no, 50))
            return QByteArray("0%%001");
        const auto it = m.flags.find({prg, no});
        // An item never set reads as 0.
        return f + hex(it == m.flags.end() ? 0 : it->second, 1);
    });
    add(sim, model, "0HR", [itemOk, hex32](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int prg = hexAt(f, 3, 2), no = hexAt(f, 5, 2);
        if (f.size() != 7 || !itemOk(prg, no, 50))
            return QByteArray("0%%001");
        const auto it = m.variables.find({prg, no});
        return f + hex32(it == m.variables.end() ? 0 : it->second);
    });
    add(sim, model, "0HP", [hex32](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int prg = hexAt(f, 3, 2), axis = hexAt(f, 5, 1);
        if (f.size() != 6 || prg < 1 || prg > 100 || axis < 1 || axis > 4)
            return QByteArray("0%%001");
        const auto it = m.posVariables.find({prg, axis});
        return f + hex32(it == m.posVariables.end() ? 0 : it->second);
    });

    add(sim, model, "0RR", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int p = hexAt(f, 3, 2);
        // Only programs 1 to 100 are accepted, which keeps the index inside stepCount's 101
        // entries.
        if (p < 1 || p > 100)
            return QByteArray("0%%001");
        return "0RR" + f.mid(3, 2) + hex(m.stepCount[p], 2);
    });
    add(sim, model, "0TN", [](SimController &, SimCmdModel &m, const QByteArray &) -> Reply {
        return "0TN" + hex(m.runningTask, 1);
    });

    add(sim, model, "0WG", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int g = hexAt(f, 3, 2);
        if (g < 1 || g > 99 || f.size() != 11)
            return QByteArray("0%%001");
        // A written group stays pending and "0RG" keeps answering the stored one until "0WE3"
        // arrives.
        m.groupsPending[g] = {hexAt(f, 5, 3), hexAt(f, 8, 3)};
        return f.left(5);
    });
    add(sim, model, "0RG", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int g = hexAt(f, 3, 2);
        if (g < 1 || g > 99)
            return QByteArray("0%%001");
        // The answer is the first and last positions as 3 hex digits each.
        return f.left(5) + hex(m.groups[g][0], 3) + hex(m.groups[g][1], 3);
    });
    add(sim, model, "0WS", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int n = hexAt(f, 3, 2);
        if (n < 1 || n > 20 || f.size() != 37)
            return QByteArray("0%%001");
        for (int k = 0; k < 16; ++k)
            m.macrosPending[n][k] = {hexAt(f, 5 + 2 * k, 1), hexAt(f, 6 + 2 * k, 1)};
        return f.left(5);
    });
    add(sim, model, "0RS", [](SimController &, SimCmdModel &m, const QByteArray &f) -> Reply {
        const int n = hexAt(f, 3, 2);
        if (n < 1 || n > 20)
            return QByteArray("0%%001");
        return f.left(5) + stepsText(m.macros[n]);
    });
    // Store commands: "0WE3" takes the groups, "0WE1" the macros, any
    // other the parameter blocks.
    add(sim, model, "0WE", [](SimController &s, SimCmdModel &m, const QByteArray &f) -> Reply {
        // The whole frame must match exactly. For example, "0WE3 " with a trailing space falls
        // through to the parameter-block store.
        if (f == "0WE3") {
            m.groups = m.groupsPending;
            ++m.groupStores;
        } else if (f == "0WE1") {
            m.macros = m.macrosPending;
            ++m.macroStores;
        } else {
            // Any other store frame only counts a parameter-block store on the simulator.
            SimParaBlocks::CountStore(s);
        }
        return f;
    });
}
