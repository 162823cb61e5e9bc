/*
 * Runs the simulated controller's end of a pseudo-terminal. The constructor opens the pty in raw
 * mode, and a socket notifier calls onReadable, which gathers bytes into lines and passes each one
 * to handleFrame. handleFrame records and logs the frame and gets a reply from the command table
 * or unknownReply. It then writes that reply (at once, or paced by setLineBaud), or bends it by
 * the first matching pending fault. Every output goes through write, which logs it to the sink or
 * the in-memory log. closeLine tears down the notifier, both descriptors and the link folder,
 * after which write does nothing and onReadable stops.
 */
#include "sim/SimController.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

SimController::SimController()
{
    m_clock.start();
    int master = -1, slave = -1;
    char name[256] = {};
    // On failure the members keep their initial values, so ok() reports false and neither the
    // notifier nor the base commands are installed.
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return;
    // Raw line both ways: no echo, no CR/LF translation.
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    m_slaveHold = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { onReadable(); });
    installBaseCommands();
}

SimController::~SimController()
{
    closeLine();
}

void SimController::attach(int portNo)
{
    qputenv(QByteArray("REZ4_PORT") + QByteArray::number(portNo), linePath().toLocal8Bit());
}

QString SimController::linePath()
{
    if (!m_linePath.isEmpty())
        return m_linePath;
    // No link is made to a line already gone: its number may be another's.
    if (m_master < 0)
        return m_slavePath;
    // The folder is kept only when the link succeeds; otherwise it is destroyed on return, the
    // device path is handed out, and the next call tries again.
    auto dir = std::make_unique<QTemporaryDir>();
    const QString link = dir->filePath(QStringLiteral("line"));
    if (dir->isValid() && QFile::link(m_slavePath, link)) {
        m_lineDir = std::move(dir);
        m_linePath = link;
        return m_linePath;
    }
    return m_slavePath;
}

QStringList SimController::framesOf(const char *code) const
{
    QStringList out;
    for (const QByteArray &f : m_frames)
        if (f.startsWith(code))
            out << QString::fromLatin1(f);
    return out;
}

void SimController::addCommand(const QByteArray &code, Handler h) { m_commands[code] = std::move(h); }

void SimController::addFault(const QByteArray &code, SimFaultRule fault, int times)
{
    // handleFrame only decrements a positive count, so -1 (or 0) keeps the rule for every matching
    // frame.
    m_faults.append(PendingFault{code, fault, times});
}

void SimController::installBaseCommands()
{
    // Communication mode; "0CM0" is also the link's resynchronisation.
    // The whole frame is echoed: "0CM1", or "0CM" + mode + four axis digits.
    addCommand("0CM", [](SimController &sim, const QByteArray &frame) -> std::optional<QByteArray> {
        // mid(3, 1) is the fourth character; a bare "0CM" leaves commMode empty.
        sim.model().commMode = frame.mid(3, 1);
        return frame;
    });
    // Alarm reset.
    addCommand("0AR", [](SimController &sim, const QByteArray &) -> std::optional<QByteArray> {
        sim.model().alarm = false;
        return QByteArray("0AR");
    });
}

void SimController::sendLine(const QByteArray &text) { write(text + "\r\n"); }
void SimController::sendRaw(const QByteArray &bytes) { write(bytes); }

void SimController::closeLine()
{
    if (m_notifier) {
        m_notifier->setEnabled(false);
        delete m_notifier;
        m_notifier = nullptr;
    }
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
    if (m_master >= 0)
        ::close(m_master);
    m_slaveHold = m_master = -1;
    // The pty's number may go to another simulator now: the link goes with
    // the line, so the port finds no device, as on a pulled cable.
    m_lineDir.reset();
}

void SimController::write(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    // Stamped before the bytes go out; a line's CR LF is left off the text but counted in chars.
    const LineEvent sent{m_clock.nsecsElapsed(), false, int(bytes.size()),
                         bytes.endsWith("\r\n") ? bytes.chopped(2) : bytes};
    qsizetype done = 0;
    // Retries at once on EAGAIN or EINTR until every byte is taken; any other error drops the
    // rest, and the event is logged either way.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    logLine(sent);
}

void SimController::logLine(const LineEvent &e)
{
    if (m_lineSink)
        m_lineSink(e);
    else
        m_lineLog.append(e);
}

void SimController::writeLater(int ms, const QByteArray &bytes)
{
    // The timer is tied to this object, so it does not fire once the simulator is destroyed; bytes
    // is captured by value.
    QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, bytes] { write(bytes); });
}

void SimController::onReadable()
{
    char buf[512];
    // A read of 0 or an error other than EINTR (such as EAGAIN on an empty pty) ends the draining.
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            m_in.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // Only complete lines are handled; a partial line waits in m_in for its LF, and a CR before
    // the LF is optional.
    for (qsizetype end; (end = m_in.indexOf('\n')) >= 0;) {
        QByteArray frame = m_in.left(end);
        m_in.remove(0, end + 1);
        if (frame.endsWith('\r'))
            frame.chop(1);
        handleFrame(frame);
        // A handler or a CloseLine fault may have hung up; the lines still buffered are then left
        // unhandled.
        if (m_master < 0)
            return;
    }
}

void SimController::handleFrame(const QByteArray &frame)
{
    m_frames.append(frame);
    // The +2 counts the CR LF that onReadable stripped, even when the frame came with LF alone.
    const LineEvent arrived{m_clock.nsecsElapsed(), true, int(frame.size() + 2), frame};
    logLine(arrived);
    const QByteArray code = frame.left(3);
    std::optional<QByteArray> reply;
    const auto it = m_commands.find(code);
    if (it != m_commands.end())
        reply = it->second(*this, frame);
    else
        reply = unknownReply;

    std::optional<SimFaultRule> fault;
    // Only the first rule whose code matches (or is empty) applies to this frame; later rules wait
    // for later frames.
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        PendingFault &f = m_faults[i];
        if (!f.code.isEmpty() && f.code != code)
            continue;
        fault = f.fault;
        // A rule added with times 3 bends three frames, then is removed here; the removal comes
        // just before break, so the shifted index is never used.
        if (f.times > 0 && --f.times == 0)
            m_faults.removeAt(i);
        break;
    }
    if (!fault) {
        if (reply && m_lineBaud > 0) {
            // Timed to the microsecond from the frame's arrival: a timer to
            // the last whole millisecond, then the rest waited out, so short
            // frames are not rounded.
            const qint64 chars = frame.size() + 2 + reply->size() + 2;
            // Example: "0AR" in and "0AR" out is 5 + 5 = 10 characters with CR LF, that is 100
            // bits. At 9600 baud that is about 10.42 ms after arrival: a 10 ms timer, then the
            // rest waited out.
            const qint64 due = arrived.ns + chars * 10 * 1000000000LL / m_lineBaud;
            const int ms = int(std::max<qint64>(due - m_clock.nsecsElapsed(), 0) / 1000000);
            QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, due, r = *reply] {
                // Busy-waits the sub-millisecond remainder, holding the thread.
                while (m_clock.nsecsElapsed() < due) {
                }
                write(r + "\r\n");
            });
        } else if (reply) {
            write(*reply + "\r\n");
        }
        return;
    }
    // A silent handler's missing reply counts as empty text for the faults that need one.
    const QByteArray r = reply.value_or(QByteArray());
    switch (fault->kind) {
    case SimFault::Silent:
        return;
    case SimFault::Late:
        writeLater(fault->delayMs, r + "\r\n");
        return;
    case SimFault::WrongEcho: {
        // Swaps the second character between Z and the other: "0AR" goes out as "0ZR", and an
        // empty reply becomes "0ZZ", then "0YZ".
        QByteArray w = r.isEmpty() ? QByteArray("0ZZ") : r;
        if (w.size() > 1)
            w[1] = w[1] == 'Z' ? 'Y' : 'Z';
        write(w + "\r\n");
        return;
    }
    case SimFault::OneMore:
        write(r + "0\r\n");
        return;
    case SimFault::OneLess:
        write(r.left(r.size() - 1) + "\r\n");
        return;
    case SimFault::Split: {
        const QByteArray all = r + "\r\n";
        // The half rounds down: "0AR\r\n" (5 bytes) goes as "0A" now and "R\r\n" after delayMs.
        const qsizetype half = all.size() / 2;
        write(all.left(half));
        writeLater(fault->delayMs, all.mid(half));
        return;
    }
    case SimFault::MergeLines:
        write(r + "\r\n" + (fault->text.isEmpty() ? r : fault->text) + "\r\n");
        return;
    case SimFault::ErrorReply:
        write((fault->text.isEmpty() ? QByteArray("0%%104") : fault->text) + "\r\n");
        return;
    case SimFault::CloseLine:
        // onReadable sees the closed master and handles no further buffered lines.
        closeLine();
        return;
    }
}
