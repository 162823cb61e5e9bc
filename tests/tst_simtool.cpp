// The simulated controller the rez4sim tool serves (SimFull), driven by the
// program as a user would try it: an online start, a read of every position
// and a write back; the parameters read, edited, written and verified on
// the controller the tool's own arguments set up; the axes moving as the
// program's moves, home return, jog and inching tell them; and the tool's
// command line.
#include "core/AppState.h"
#include "link/CommandProcs.h"
#include "link/Engine.h"
#include "link/ErrorList.h"
#include "link/Indicators.h"
#include "link/JogFrames.h"
#include "link/CommandFrames.h"
#include "paradata/ParaForm.h"
#include "paradata/ParaVerify.h"
#include "paradata/ParadataState.h"
#include "paradata/StdPara.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiCodec.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "ui/online/GoOnline.h"
#include "ui/posi/PosiTransfer.h"
#include "ui/posi/PositionRangeDialogs.h"
#include "sim/SimFull.h"
#include "sim/SimPosi.h"
#include "sim/SimTool.h"
#include "support/Choices.h"
#include "support/SimOnlineFixture.h"
#include "ui/live/Jog.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace PosiField;
using ParaForm::Ctl;

namespace {

// The teaching tab as the jog sees it: the operation and speed chosen.
struct JogFace : Jog::Face {
    int operation = 0;
    QString speed = QStringLiteral("100");
    void JogButtonsEnabled(bool) override {}
    void FocusSink() override {}
    int Operation() override { return operation; }
    QString SpeedText() override { return speed; }
    void ShowPresentPos(int, const QString &) override {}
    void EndTeachingAfterFailure() override {}
    void CompleteTeaching() override {}
    void OfferTeachingEnd(bool) override {}
};

// The README's trial controller ("rez4sim S2M 3") with the program online
// on it, its axes at 1000 and 500 pulses, run by a clock of the test's own
// that each rest query moves on by 10 ms. The moves wait for rest inside
// the program's own flows, so the rig notes where the axes stand when the
// first rest query after a move arrives: 10 ms into the motion.
struct MotionRig {
    SimOnline::Fixture s{true};
    SimCmdModel cmd;
    SimTaskModel tasks;
    qint64 now = 0;
    bool moved = false;
    QList<int> midway;

    MotionRig()
    {
        const SimTool::Parsed tool = SimTool::Parse({QStringLiteral("S2M"), QStringLiteral("3")});
        SimTool::Install(s.sim, cmd, tasks, *tool.options);
        ErrorList::ReadErrorList();
        App().AxisNotUsed = {false, false, true, true};
        App().AxisCount = 2;
        App().DispMmUnit = false;
        Choices::Queue({0}); // online
        Online::CtConnectAtStart();
        cmd.presentPos = {1000, 500, 0, 0};
        cmd.motionClock = [this] { return now; };
        cmd.onFrame = [this](const QByteArray &f) {
            if (f != "0RA") {
                moved = moved || f.startsWith("0MP") || f.startsWith("0MS") || f.startsWith("0MG")
                        || f.startsWith("0MV");
                return;
            }
            now += 10;
            if (moved && midway.isEmpty()) {
                cmd.motion.advance(now, cmd.presentPos);
                midway = {cmd.presentPos[0], cmd.presentPos[1]};
            }
        };
        s.sim.clearFrames();
    }
    // Where the program reads the axes.
    QList<int> present()
    {
        Comm::Frames::PresentPositions pos{};
        if (Comm::ReadPresentPosFromCt(pos) != 0)
            return {};
        return {pos[0].value_or(-1), pos[1].value_or(-1)};
    }
    void storePosition(int n, const QList<std::array<int, 3>> &axes) // speed, method, pulses
    {
        PosiRecord r = PosiTables::DefaultPosiRecord();
        for (int a = 0; a < axes.size(); ++a) {
            r[Speed(a)] = axes[a][0];
            r[Method(a)] = axes[a][1];
            r[Position(a)] = axes[a][2];
        }
        r[Comment] = QString();
        SimPosi::SetBlock(s.sim, n, PosiCodec::EncodeBlock(r).toLatin1());
    }
};

// The rez4sim tool run as its own process, and its line as a program
// sees it: a request out, the answer's line back.
struct ToolLine {
    QProcess tool;
    QByteArray path;
    int fd = -1;
    QByteArray in;
    QByteArray last; // the last present position read

    bool start(const QStringList &args)
    {
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/rez4sim"), args);
        if (!tool.waitForStarted())
            return false;
        QDeadlineTimer guard(10000);
        while (!tool.canReadLine() && !guard.hasExpired())
            tool.waitForReadyRead(100);
        path = tool.readLine().trimmed();
        fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
        if (fd < 0)
            return false;
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        return true;
    }
    ~ToolLine()
    {
        if (fd >= 0)
            ::close(fd);
        tool.kill();
        tool.waitForFinished();
    }
    QByteArray ask(const QByteArray &frame)
    {
        const QByteArray line = frame + "\r\n";
        if (::write(fd, line.constData(), size_t(line.size())) != line.size())
            return {};
        qsizetype lineEnd;
        while ((lineEnd = in.indexOf("\r\n")) < 0) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1)
                return {};
            char buf[64];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                return {};
            in.append(buf, n);
        }
        const QByteArray answer = in.left(lineEnd);
        in.remove(0, lineEnd + 2);
        return answer;
    }
    // Axis 1's present position read until it is `pulses` and the axis
    // rests; a guard of 30 s ends a tool that never gets there.
    bool reaches(int pulses)
    {
        const QByteArray want = "0RC1" + QByteArray::number(pulses, 16).toUpper().rightJustified(5, '0');
        QDeadlineTimer guard(30000);
        while (!guard.hasExpired()) {
            last = ask("0RC1");
            if (last == want)
                return ask("0RA") == "0RA1";
            if (!last.startsWith("0RC1"))
                return false;
        }
        return false;
    }
};

using MotionAct = std::function<void(MotionRig &)>;

} // namespace

Q_DECLARE_METATYPE(MotionAct)

class TestSimTool : public QObject {
    Q_OBJECT

    static void wholeRange()
    {
        Platform::Dialogs::PushModalHandler([](QDialog &d) {
            auto &dlg = static_cast<PositionRangeDialogBase &>(d);
            if (auto *all = qobject_cast<TransferRangeDialog *>(&d))
                all->optSelectPosiNo[0]->click();
            dlg.txtStartPosiNo->setText(QStringLiteral("1"));
            dlg.txtEndPosiNo->setText(QStringLiteral("999"));
            dlg.cmdSelectPosiOk->click();
            return dlg.result();
        });
    }

private slots:
    void onlineReadAndWriteBack()
    {
        SimOnline::Fixture s(true);
        SimCmdModel cmd;
        SimFull::InstallAll(s.sim, cmd);
        ErrorList::ReadErrorList();
        App().DispMmUnit = false;
        PosiGrid::ResetGrid();
        PosiRecord r = PosiTables::DefaultPosiRecord();
        r[Method(0)] = 1;
        r[Position(0)] = 12345;
        r[Comment] = QString();
        SimPosi::SetBlock(s.sim, 500, PosiCodec::EncodeBlock(r).toLatin1());

        Choices::Queue({0});   // online
        Online::CtConnectAtStart();
        QVERIFY(!App().OfflineFlag);
        QVERIFY(Platform::Dialogs::ShownTexts().isEmpty());

        wholeRange();
        QCOMPARE(PosiTransfer::PosidataGetfromCt(), 0);
        QCOMPARE(s.sim.framesOf("0RP").size(), 999);
        QCOMPARE(App().DispNoStart, 1);
        QCOMPARE(App().DispNoEnd, 999);
        QCOMPARE(PosiGrid::Grid().Text(PosiGrid::RowOf(500, 1), 4), QStringLiteral("12345"));
        // Only the question before the read; no error.
        QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList{Platform::ResText(370)});
        QVERIFY(!Indicators::State().AlarmVisible);

        // Changed in the grid and written back.
        PosiGrid::Grid().SetText(PosiGrid::RowOf(7, 1), 4, QStringLiteral("4321"));
        wholeRange();
        QCOMPARE(PosiTransfer::PosidataLoadtoCt(), 0);
        QCOMPARE(s.sim.framesOf("0WP").size(), 999);
        QCOMPARE(s.sim.framesOf("0WA"), QStringList{QStringLiteral("0WA0013E7")});
        QCOMPARE(Platform::Dialogs::ShownTexts().last(), QStringLiteral("Completed data transmit."));
        const auto back = PosiCodec::DecodeBlock(QString::fromLatin1(SimPosi::Block(s.sim, 7)));
        QVERIFY(back);
        QCOMPARE((*back)[Position(0)].val(), 4321.0);
        QVERIFY(!App().BusyFlag);
    }

    // The README's trial: "rez4sim S2M 3", the program online on it, the
    // parameter window's read, one value changed, the write and the verify.
    void parametersReadEditWriteVerify()
    {
        // The program's actuators those of the simulator.
        SimOnline::Fixture s(true);
        SimCmdModel cmd;
        SimTaskModel tasks;
        const SimTool::Parsed tool = SimTool::Parse({QStringLiteral("S2M"), QStringLiteral("3")});
        QVERIFY(tool.options);
        SimTool::Install(s.sim, cmd, tasks, *tool.options);
        ErrorList::ReadErrorList();
        App().AxisNotUsed = {false, false, true, true};
        App().AxisCount = 2;
        Choices::Queue({0}); // online
        Online::CtConnectAtStart();
        QVERIFY(!App().OfflineFlag);
        QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList());

        ParameterWindow *w = ParameterWindow::Instance();
        w->cmdParaRead->click();
        QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList());
        QCOMPARE(w->Text(Ctl::txtHomeOffset, 0), QStringLiteral("200"));

        // What was read is the standard parameter set of data/'s lists for
        // these actuators (old type, horizontal, without PG).
        auto &d = Paradata().ActuatorSetting;
        for (size_t a = 0; a < 2; ++a) {
            d.ActuatorSize[a] = QStringLiteral(" 28");
            d.ActuatorSpeed[a] = QStringLiteral("L");
            d.ActuatorStroke[a] = 100;
            d.NewTypeFlag[a] = false;
            d.ActuatorVertical[a] = false;
            d.ActuatorWithPG[a] = false;
        }
        const ParaSetData shown = Paradata().ParaSet;
        QCOMPARE(StdPara::SetStandardParameters(), 0);
        QVERIFY2(ParaVerify::MakeParaChangeLog() == 0, qPrintable(ParaVerify::ResultText(1, Paradata().ParaChangeLog)));
        Paradata().ParaSet = shown;

        w->SetText(Ctl::txtHomeOffset, 1, QStringLiteral("300"));
        Platform::Dialogs::QueueAnswer(Platform::MsgAnswer::Yes); // write?
        Platform::Dialogs::QueueAnswer(Platform::MsgAnswer::No);  // take the written setting over?
        w->cmdParaWrite->click();
        QCOMPARE(Platform::Dialogs::ShownTexts().size(), 3);
        QCOMPARE(Platform::Dialogs::ShownTexts().constLast(),
                 Platform::ResText(1527) + QStringLiteral("\r\n\r\n") + Platform::ResLines({492, 497}));
        QCOMPARE(SimOnline::BlockField(s.sim, 6, 0, 2), 300u); // axis 2's OFFSET

        Platform::Dialogs::ClearScript();
        w->cmdCompareCT->click();
        QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList{QStringLiteral("Result of Verify - OK")});
        QVERIFY(!App().BusyFlag);
        delete w;
    }

    // Every way the program moves the axes moves the simulated ones: at the
    // speeds they are told (a millimetre is 200 pulses: lead 2, 400 pulses
    // a turn), reported as moving until they arrive, and no further.
    void axesMoveAsTold_data()
    {
        QTest::addColumn<MotionAct>("act");
        QTest::addColumn<QList<int>>("midway"); // 10 ms into the motion; the jog reads its own
        QTest::addColumn<QList<int>>("end");
        QTest::addColumn<int>("takesMs");
        // Axis 1 to 4000 at 30 mm/s, axis 2 1000 further at 10 mm/s.
        QTest::newRow("move") << MotionAct([](MotionRig &r) {
            r.storePosition(5, {{30, 1, 4000}, {10, 2, 1000}});
            QCOMPARE(Comm::MovePosiNo(5, 0), 0);
        }) << QList<int>{1060, 520} << QList<int>{4000, 1500} << 500;
        // Both axes to 0 at HOME VEL 20 mm/s.
        QTest::newRow("home return") << MotionAct([](MotionRig &) {
            QCOMPARE(Comm::MovePosiNo(0, 1), 0);
        }) << QList<int>{960, 460} << QList<int>{0, 0} << 250;
        // Group 1 holds positions 1 to 10; 1 and 2 move axis 1, the rest
        // not at all (method 0).
        QTest::newRow("group move") << MotionAct([](MotionRig &r) {
            r.storePosition(1, {{50, 1, 3000}});
            r.storePosition(2, {{50, 3, 2500}});
            QCOMPARE(Comm::MoveGrpNo(1), 0);
        }) << QList<int>{1100, 500} << QList<int>{500, 500} << 450;
        // Axis 2 "-" at half of JOG VEL 20 mm/s, held 50 ms (the midway
        // read among them), then released: it stops where it stands.
        QTest::newRow("jog") << MotionAct([](MotionRig &r) {
            JogFace face;
            face.speed = QStringLiteral("50");
            Jog::JogControl jog(face);
            jog.Reset({20000, 20000, 0, 0});
            jog.MouseDown(3);
            r.now += 10;
            QCOMPARE(r.present(), (QList<int>{1000, 480}));
            r.now += 40;
            QCOMPARE(r.present(), (QList<int>{1000, 400}));
            jog.MouseUp(3);
            QCOMPARE(jog.PresentPos[1], 400);
        }) << QList<int>() << QList<int>{1000, 400} << 50;
        // A step of 100 pulses "+" on axis 1 at the inching speed 20 mm/s.
        QTest::newRow("inching") << MotionAct([](MotionRig &) {
            JogFace face;
            face.operation = 3;
            Jog::JogControl jog(face);
            jog.Reset({20000, 20000, 0, 0});
            jog.MouseDown(0);
            jog.MouseUp(0);
            QCOMPARE(jog.PresentPos[0], 1100);
        }) << QList<int>{1040, 500} << QList<int>{1100, 500} << 25;
    }
    void axesMoveAsTold()
    {
        QFETCH(MotionAct, act);
        QFETCH(QList<int>, midway);
        QFETCH(QList<int>, end);
        QFETCH(int, takesMs);
        MotionRig r;
        act(r);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Comm::WaitCtAxisStop(), 1);
        if (!midway.isEmpty())
            QCOMPARE(r.midway, midway);
        QCOMPARE(r.present(), end);
        // Till they arrived, the axes were not at rest.
        QVERIFY2(r.now >= takesMs, qPrintable(QString::number(r.now)));
        // At rest they stay.
        r.now += 10000;
        QCOMPARE(Comm::CheckCtAxisStop(), 1);
        QCOMPARE(r.present(), end);
        QVERIFY(Platform::Dialogs::ShownTexts().isEmpty());
    }

    // The tool itself moves its axes in real time: a jog runs while held
    // and stops on the stop.
    void toolJogMovesWhileHeld()
    {
        ToolLine tool;
        QVERIFY2(tool.start({QStringLiteral("S1M")}), qPrintable(tool.path));
        QCOMPARE(tool.ask("0RC1"), QByteArray("0RC100000"));
        QCOMPARE(tool.ask("0JR10000"), QByteArray("0JR"));
        // Held until the position changes (at JOG VEL it does within a
        // millisecond; the count only ends a tool that never moves).
        QByteArray held = "0RC100000";
        for (int i = 0; i < 100000 && held == "0RC100000"; ++i)
            held = tool.ask("0RC1");
        QVERIFY2(held != "0RC100000" && held.startsWith("0RC1"), held.constData());
        QCOMPARE(tool.ask("0SP"), QByteArray("0SP"));
        QCOMPARE(tool.ask("0RA"), QByteArray("0RA1"));
        const QByteArray stopped = tool.ask("0RC1");
        QVERIFY(stopped.startsWith("0RC1") && stopped.mid(4).toInt(nullptr, 16) > 0);
        QTest::qWait(20);
        QCOMPARE(tool.ask("0RC1"), stopped);
    }

    // The tool itself takes its axes where an inching step, a move to a
    // stored position and the home return send them, as the program codes
    // them, and they rest there.
    void toolMovesInchesAndHomes()
    {
        ToolLine tool;
        QVERIFY2(tool.start({QStringLiteral("S1M")}), qPrintable(tool.path));
        const std::array<bool, 4> axisNotUsed{false, true, true, true};
        QCOMPARE(tool.ask("0RC1"), QByteArray("0RC100000"));
        // Inching: 100 pulses "+" on axis 1.
        const QString inching = Comm::Frames::Inching(
            Comm::Frames::MakeInchingCommand(100, 0, 0, 20000, {}, QStringLiteral("L"), QStringLiteral(" 28")));
        QCOMPARE(tool.ask(inching.toLatin1()), QByteArray("0MV"));
        QVERIFY2(tool.reaches(0x64), tool.last.constData());
        // A move to position 1, stored as 4000 pulses at 50 mm/s.
        PosiRecord r = PosiTables::DefaultPosiRecord();
        r[Speed(0)] = 50;
        r[Method(0)] = 1;
        r[Position(0)] = 4000;
        r[Comment] = QString();
        QCOMPARE(tool.ask(PosiCodec::WriteCommand(PosiCodec::WriteData(1, r)).toLatin1()), QByteArray("0WP001"));
        QCOMPARE(tool.ask(Comm::Frames::MovePosiNo(1, 0, axisNotUsed)->toLatin1()), QByteArray("0MP"));
        QVERIFY2(tool.reaches(4000), tool.last.constData());
        // The home return takes it back to 0.
        QCOMPARE(tool.ask(Comm::Frames::MovePosiNo(0, 1, axisNotUsed)->toLatin1()), QByteArray("0MS"));
        QVERIFY2(tool.reaches(0), tool.last.constData());
        QTest::qWait(20);
        QCOMPARE(tool.ask("0RC1"), QByteArray("0RC100000"));
    }

    // The options the tool runs with, or what it says instead.
    void toolArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("model"); // empty: the tool does not run
        QTest::addColumn<int>("axes");
        QTest::addColumn<bool>("program");
        QTest::addColumn<QString>("said"); // in the usage or the error; empty: nothing
        const QString usage = QStringLiteral("Usage: rez4sim [MODEL [AXES [program]]]");
        QTest::newRow("none") << QStringList() << QByteArray("S4M") << 0xF << false << QString();
        QTest::newRow("README's") << QStringList{"S2M", "3"} << QByteArray("S2M") << 3 << false << QString();
        QTest::newRow("model's axes") << QStringList{"S3M"} << QByteArray("S3M") << 7 << false << QString();
        QTest::newRow("program") << QStringList{"S1M", "1", "program"} << QByteArray("S1M") << 1 << true
                                 << QString();
        QTest::newRow("--help") << QStringList{"--help"} << QByteArray() << 0 << false << usage;
        QTest::newRow("-h after a model") << QStringList{"S2M", "-h"} << QByteArray() << 0 << false << usage;
        QTest::newRow("unknown option") << QStringList{"--port"} << QByteArray() << 0 << false
                                        << QStringLiteral("unknown option '--port'");
        QTest::newRow("unknown model") << QStringList{"S5M"} << QByteArray() << 0 << false
                                       << QStringLiteral("unknown model 'S5M'");
        QTest::newRow("axis the model lacks") << QStringList{"S2M", "7"} << QByteArray() << 0 << false
                                              << QStringLiteral("axes '7'");
        QTest::newRow("not a mode") << QStringList{"S2M", "3", "prog"} << QByteArray() << 0 << false
                                    << QStringLiteral("unknown argument 'prog'");
        QTest::newRow("one too many") << QStringList{"S2M", "3", "program", "x"} << QByteArray() << 0 << false
                                      << QStringLiteral("unknown argument 'x'");
    }
    void toolArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, model);
        QFETCH(int, axes);
        QFETCH(bool, program);
        QFETCH(QString, said);
        const SimTool::Parsed p = SimTool::Parse(args);
        QCOMPARE(bool(p.options), !model.isEmpty());
        if (p.options) {
            QCOMPARE(p.options->modelCode, model);
            QCOMPARE(p.options->axisMask, axes);
            QCOMPARE(p.options->programMode, program);
            return;
        }
        QVERIFY((p.usage + p.error).contains(said));
        // Help is a usage text and no error; anything else is an error.
        QCOMPARE(p.error.isEmpty(), said.startsWith(QLatin1String("Usage:")));
    }

    // The tool itself: help and a refused argument end it at once, with
    // their exit codes and on their streams.
    void toolCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("Usage: rez4sim") << QString();
        QTest::newRow("unknown") << QStringList{"--bogus"} << 2 << QString()
                                 << QStringLiteral("unknown option '--bogus'");
    }
    void toolCommandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/rez4sim"), args);
        QVERIFY(tool.waitForStarted());
        // A tool that starts serving instead never ends: the test's time-out
        // then fails it.
        QVERIFY(tool.waitForFinished(-1));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), exitCode);
        const QString stdOut = QString::fromLocal8Bit(tool.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(stdOut.isEmpty(), out.isEmpty());
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        QCOMPARE(stdErr.isEmpty(), err.isEmpty());
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    }

    // The line options: their values, or what the tool says instead.
    void toolLineOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("baud"); // -1: the tool does not run
        QTest::addColumn<QString>("lineLog");
        QTest::addColumn<QString>("said");
        QTest::newRow("none") << QStringList{"S2M"} << 0 << QString() << QString();
        QTest::newRow("both, around the model")
            << QStringList{"--baud", "38400", "S2M", "--line-log", "/tmp/l.log", "3"} << 38400
            << QStringLiteral("/tmp/l.log") << QString();
        QTest::newRow("baud not a number") << QStringList{"--baud", "fast"} << -1 << QString()
                                           << QStringLiteral("baud 'fast'");
        QTest::newRow("baud zero") << QStringList{"--baud", "0"} << -1 << QString() << QStringLiteral("baud '0'");
        QTest::newRow("baud without value") << QStringList{"S2M", "--baud"} << -1 << QString()
                                            << QStringLiteral("--baud needs a value");
        QTest::newRow("log without file") << QStringList{"--line-log"} << -1 << QString()
                                          << QStringLiteral("--line-log needs a value");
    }
    void toolLineOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, baud);
        QFETCH(QString, lineLog);
        QFETCH(QString, said);
        const SimTool::Parsed p = SimTool::Parse(args);
        QCOMPARE(bool(p.options), baud >= 0);
        if (p.options) {
            QCOMPARE(p.options->baud, baud);
            QCOMPARE(p.options->lineLogPath, lineLog);
            QCOMPARE(p.options->modelCode, QByteArray("S2M"));
            return;
        }
        QVERIFY2(p.error.contains(said), qPrintable(p.error));
    }

    // The tool paced and logging, as the line benchmark runs it: a request
    // is answered no sooner than the line would carry it and its answer,
    // and both are in the log with their characters and text.
    void toolPacesAndLogsTheLine()
    {
        QTemporaryDir dir;
        const QString logPath = dir.filePath(QStringLiteral("line.log"));
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/rez4sim"),
                   {QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--line-log"), logPath});
        QVERIFY(tool.waitForStarted());
        QVERIFY(tool.waitForReadyRead(10000));
        QTRY_VERIFY_WITH_TIMEOUT(tool.canReadLine(), 10000);
        const QByteArray path = tool.readLine().trimmed();
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
        QVERIFY2(fd >= 0, path.constData());
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        QCOMPARE(::write(fd, "0AR\r\n", 5), ssize_t(5));
        QByteArray answer;
        while (!answer.endsWith("\r\n")) {
            pollfd p{fd, POLLIN, 0};
            QCOMPARE(::poll(&p, 1, 10000), 1);
            char buf[64];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            QVERIFY(n > 0);
            answer.append(buf, n);
        }
        QCOMPARE(answer, QByteArray("0AR\r\n"));
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The answer's line follows its sending.
        auto logLines = [&log] {
            log.seek(0);
            return log.readAll().trimmed().split('\n');
        };
        QTRY_COMPARE_WITH_TIMEOUT(logLines().size(), 2, 10000);
        const QList<QByteArray> lines = logLines();
        const QList<QByteArray> request = lines[0].split(' ');
        const QList<QByteArray> sent = lines[1].split(' ');
        QCOMPARE(request.mid(1), (QList<QByteArray>{"R", "5", "0AR"}));
        QCOMPARE(sent.mid(1), (QList<QByteArray>{"A", "5", "0AR"}));
        // 10 characters of 10 bits at 9600 baud.
        QVERIFY2(sent[0].toLongLong() - request[0].toLongLong() >= 10 * 10 * 1000000000LL / 9600,
                 lines.join(" / ").constData());
        ::close(fd);
        tool.kill();
        tool.waitForFinished();
    }
};

QTEST_MAIN(TestSimTool)
#include "tst_simtool.moc"
