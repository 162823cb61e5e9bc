// The move-test tab against the simulated controller: the home button, the
// list, range and group moves with their stop, pause, step and dwell, and
// the tab's own editing rules under Qt Test.
#include "core/AppState.h"
#include "link/CommandProcs.h"
#include "link/CommandState.h"
#include "link/Engine.h"
#include "link/Queues.h"
#include "paradata/ParadataState.h"
#include "platform/Beep.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "platform/Wait.h"
#include "support/LinkFixture.h"
#include "support/MainScope.h"
#include "sim/SimCommands.h"
#include "ui/posi/PositionWindow.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace Dlg = Platform::Dialogs;

namespace {

// What a start refused because an axis still moves says: that the axes
// move, not the data writes' refusal (nothing is written).
const QString kStillMoving =
    QStringLiteral("The axes are still moving, so no move was started. Try again once they have come to rest.");

// The controller on the line with axes 1, 2 and 4 (mask B), homed, at rest;
// the application online with the main and position windows.
struct Rig {
    // Holds the simulated controller whose received frames frames() reads; as the first member it
    // is destroyed last, after the windows.
    LinkFixture fx;
    // The tests script the controller's answers through this model's fields (moving, movePolls,
    // homed, onFrame, replyFor and the like) before they press a button.
    SimCmdModel model;
    // Kept in a unique_ptr so the destructor can drop the windows before fx goes.
    std::unique_ptr<MainScope> main;
    // Points into the window that main owns; the rig never deletes it.
    PositionWindow *posi = nullptr;

    // The default 0xB sets bits 0, 1 and 3, so axes 1, 2 and 4 are used and axis 3 is not.
    explicit Rig(int mask = 0xB)
    {
        // Each test builds a fresh Rig, so the command state is reset before the simulator is
        // wired to this rig's model.
        Comm::ResetCommandState();
        InstallCommandSim(fx.sim, model);
        // The same mask goes to the simulator, to the parameter set and, below, to the per-axis
        // "not used" flags.
        fx.sim.model().axisMask = mask;
        Paradata().ParaSet.ParaSpAxis = static_cast<int16_t>(mask);
        // With mask 0xB only a = 2 has its bit clear, so AxisNotUsed[2] is true and entries 0, 1
        // and 3 are false.
        for (int a = 0; a < 4; ++a)
            App().AxisNotUsed[static_cast<size_t>(a)] = (mask & (1 << a)) == 0;
        main = std::make_unique<MainScope>();
        posi = qobject_cast<PositionWindow *>(main->main.PosiForm());
        posi->show();
        // The tab is enabled by the offline flag at start, as the application does.
        CommandSets::SetPosiTabEnabled(App().OfflineFlag);
        Platform::DoEvents();
        // Frames sent during start-up are dropped, so each test's frames() begins with its own
        // first press.
        fx.sim.clearFrames();
    }
    ~Rig()
    {
        // Windows first, while the link still runs.
        main.reset();
    }

    QStringList frames() const
    {
        // Every frame the controller received, oldest first, read as Latin-1 text.
        QStringList seen;
        for (const QByteArray &f : fx.sim.frames())
            seen << QString::fromLatin1(f);
        return seen;
    }
    QStringList moves() const
    {
        // Only "0MP" and "0MS" frames; group moves ("0MG") are left out, so tests that expect them
        // filter frames() themselves.
        QStringList seen;
        for (const QString &f : frames())
            if (f.startsWith(QLatin1String("0MP")) || f.startsWith(QLatin1String("0MS")))
                seen << f;
        return seen;
    }
    void list(const QStringList &cells)
    {
        // Clears the list first, so cells beyond the given ones are empty.
        posi->cmdDataClear->click();
        // Cell c goes to row 1, column c + 1: {"1", "2"} fills columns 1 and 2.
        for (int c = 0; c < cells.size(); ++c)
            posi->flgdProgram->item(1, c + 1)->setText(cells[c]);
    }
    // The user presses `button` when the controller sees `frame` for the
    // n-th time (counting from 1).
    void pressAt(const QByteArray &frame, QPushButton *button, int n = 1)
    {
        // The handler is a by-value lambda that is not mutable, and model.onFrame holds a copy of
        // it, so the count lives in a shared int that every copy updates.
        auto seen = std::make_shared<int>(0);
        model.onFrame = [=](const QByteArray &f) {
            // Only the n-th match clicks; later matches count past n and do nothing. singleShot(0)
            // delays the click until the event loop runs again, so the press lands after the frame
            // has been handled, as a user's press would.
            if (f == frame && ++*seen == n)
                QTimer::singleShot(0, button, [button] { button->click(); });
        };
    }
};

// Gives polls + 1 rest queries: with the model's movePolls at n, rest(n) covers the n answers that
// still report motion and the one that finds rest, e.g. rest(2) is three "0RA".
QStringList rest(int polls)
{
    QStringList out;
    for (int i = 0; i <= polls; ++i)
        out << QStringLiteral("0RA");
    return out;
}

// Every interactive control of the move-test tab that is enabled.
QStringList enabledMoveControls(PositionWindow *posi)
{
    // Walks every descendant of tab page 1, keeps buttons, sliders, spin boxes, line edits and
    // tables that have a name and are enabled, leaves out txtEdit2, and sorts the names so a
    // comparison does not depend on child order.
    QStringList on;
    for (QWidget *w : posi->SSTabCommand->widget(1)->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSlider *>(w)
            || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTableWidget *>(w);
        if (control && !w->objectName().isEmpty() && w->isEnabled() && w != posi->txtEdit2)
            on << w->objectName();
    }
    on.sort();
    return on;
}

} // namespace

// Each private slot is one Qt Test function; a slot ending in _data supplies the rows its namesake
// runs once per row.
class TestMoveTest : public QObject {
    Q_OBJECT
private slots:
    void homeButton_data();
    void homeButton();
    void listContinual();
    void listRepeatStopPause_data();
    void listRepeatStopPause();
    void listStep_data();
    void listStep();
    void skipSm_data();
    void skipSm();
    void rangeMove_data();
    void rangeMove();
    void groupMove_data();
    void groupMove();
    void startWhileMoving_data();
    void startWhileMoving();
    void stopEndsEndlessWait_data();
    void stopEndsEndlessWait();
    void stopDuringHomeReturnIsSpentWithIt();
    void moveRefused_data();
    void moveRefused();
    void dwell_data();
    void dwell();
    void listEditor();
    void listTypedWithTabMovesToEachNumber();
    void rangeAndDwellControls();
    void controlsDuringRun();
};

void TestMoveTest::homeButton_data()
{
    // "moving" makes the first rest query report motion; "restError" is the answer the model gives
    // to the rest query after the home move.
    QTest::addColumn<bool>("moving");
    QTest::addColumn<QByteArray>("restError");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("online");
    // Compared character for character with the dialog text, line breaks included.
    const QString sensor = QStringLiteral(
        "Home sensor could not be detected at homing.\r\nConfirm the followings;\r\n"
        " 1.Isn't homing of the slide interrupted by any obstacle?\r\n"
        "Especially, please check whether a main part attachment screw is long.\r\n"
        " 2.Aren't the connector pins loosing?\r\n 3.Is the parameter setting correct?\r\n"
        " 4.Is the power voltage enough?");
    // At rest: the home move is sent and polled until rest (movePolls 2 gives three polls), the
    // label shows "H0" and no dialog appears.
    QTest::newRow("at rest") << false << QByteArray() << (QStringList{"0CM1", "0RA", "0MS000B"} + rest(2))
                             << "H0" << QString() << true;
    // An axis still moving: the rest query ends the attempt before any move frame, with the
    // still-moving message and the link still online.
    QTest::newRow("axis still moving") << true << QByteArray() << QStringList{"0CM1", "0RA"} << ""
                                       << kStillMoving << true;
    // Both error rows end after one rest query past the home move and leave the application
    // offline; only the home-sensor code gets its own warning, the other gets the generic one.
    QTest::newRow("home sensor") << false << QByteArray("0%%134") << QStringList{"0CM1", "0RA", "0MS000B", "0RA"}
                                 << "" << sensor << false;
    QTest::newRow("other error reply") << false << QByteArray("0%%135")
                                       << QStringList{"0CM1", "0RA", "0MS000B", "0RA"} << ""
                                       << "Communication error occurs!" << false;
}

void TestMoveTest::homeButton()
{
    QFETCH(bool, moving);
    QFETCH(QByteArray, restError);
    Rig rig;
    rig.model.moving = moving;
    rig.model.movePolls = 2;
    rig.model.restErrorAfterHome = restError;
    rig.posi->cmdHome->click();
    QTEST(rig.frames(), "frames");
    QTEST(rig.posi->lblReachedNo->text(), "reached");
    // The green home image shows exactly when the label reads "H0".
    QCOMPARE(!rig.posi->imgHomeGreen->isHidden(), rig.posi->lblReachedNo->text() == QLatin1String("H0"));
    QFETCH(QString, message);
    // An empty expected message means no dialog at all, not just an empty one.
    if (message.isEmpty()) {
        QVERIFY(Dlg::Shown().empty());
    } else {
        QVERIFY(!Dlg::Shown().empty());
        QCOMPARE(Dlg::Shown().back().text, message);
        QCOMPARE(Dlg::Shown().back().icon, Platform::MsgIcon::Warning);
    }
    QTEST(!App().OfflineFlag, "online");
    // The home button of the tab does not mark the controller as homed.
    QVERIFY(!App().HomeDoneFlag);
    // After every outcome: tabs 0 and 2 and the move buttons on, tabs 1 and
    // 2 by the link state.
    QTabWidget *tabs = rig.posi->SSTabCommand;
    QVERIFY(tabs->isTabEnabled(0));
    QCOMPARE(tabs->isTabEnabled(1), !App().OfflineFlag);
    QCOMPARE(tabs->isTabEnabled(2), !App().OfflineFlag);
    // (Their own state: offline the whole tab is off.)
    for (QPushButton *b : {rig.posi->cmdHome, rig.posi->cmdMove, rig.posi->cmdSelectMove})
        QVERIFY2(!b->testAttribute(Qt::WA_ForceDisabled), qPrintable(b->objectName()));
    QVERIFY(!App().BusyFlag);
}

void TestMoveTest::listContinual()
{
    Rig rig;
    // With the controller not homed, the list move first runs a home return: a rest query, CM1,
    // RD0, RH and a move to position 0, polled until rest, and only then positions 1, 2 and 3,
    // each polled once more than movePolls.
    rig.model.homed = false;
    rig.model.movePolls = 1;
    rig.list({"1", "2", "3"});
    rig.posi->cmdMove->click();
    const QStringList expected = QStringList{"0RA", "0CM1", "0RD0", "0RH", "0MP000B"} + rest(1) + QStringList{"0MP001B"}
        + rest(1) + QStringList{"0MP002B"} + rest(1) + QStringList{"0MP003B"} + rest(1);
    QCOMPARE(rig.frames(), expected);
    // The label ends on the last position of the list.
    QCOMPARE(rig.posi->lblReachedNo->text(), QStringLiteral("3"));
    QVERIFY(!rig.posi->imgHomeGreen->isHidden());
    // The home return of the move test marks the controller as homed.
    QVERIFY(App().HomeDoneFlag);
    QVERIFY(!App().OfflineFlag);
    QVERIFY(!App().BusyFlag);
    QVERIFY(rig.posi->flgdProgram->isEnabled());
    QVERIFY(rig.posi->SSTabCommand->isTabEnabled(0));
}

void TestMoveTest::listRepeatStopPause_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("pressAt");
    QTest::addColumn<int>("nth");
    QTest::addColumn<QStringList>("firstRun");
    QTest::addColumn<QStringList>("secondRun");
    // Repeat with Stop at the second "0MP001B": the list runs once and is stopped at the start of
    // its second pass.
    QTest::newRow("repeat until stop") << true << "cmdStop" << QByteArray("0MP001B") << 2
                                       << QStringList{"0MP001B", "0MP002B", "0MP003B", "0MP001B"}
                                       << QStringList{"0MP001B", "0MP002B", "0MP003B"};
    // Pause at position 2 leaves the run there, and the next Move resumes with position 3.
    QTest::newRow("pause resumes after it") << false << "cmdTmpStop" << QByteArray("0MP002B") << 1
                                            << QStringList{"0MP001B", "0MP002B"} << QStringList{"0MP003B"};
    // Stop at position 2 instead makes the next Move begin again at position 1.
    QTest::newRow("stop starts again") << false << "cmdStop" << QByteArray("0MP002B") << 1
                                       << QStringList{"0MP001B", "0MP002B"}
                                       << QStringList{"0MP001B", "0MP002B", "0MP003B"};
}

void TestMoveTest::listRepeatStopPause()
{
    QFETCH(bool, repeat);
    QFETCH(QString, button);
    QFETCH(QByteArray, pressAt);
    QFETCH(int, nth);
    Rig rig;
    rig.list({"1", "2", "3"});
    rig.posi->chkRepeat->setChecked(repeat);
    rig.pressAt(pressAt, rig.posi->findChild<QPushButton *>(button), nth);
    rig.posi->cmdMove->click();
    QTEST(rig.moves(), "firstRun");
    // Then Move again without any press (and without Repeat, so it ends).
    rig.model.onFrame = {};
    rig.posi->chkRepeat->setChecked(false);
    rig.fx.sim.clearFrames();
    rig.posi->cmdMove->click();
    QTEST(rig.moves(), "secondRun");
    // The stop flag must not outlive the run it stopped.
    QVERIFY(!rig.posi->MoveState.ListMoveStop);
}

void TestMoveTest::listStep_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("moves");
    // Builds "0MP001B" to "0MP00FB": the position in upper-case hex padded to three digits, e.g.
    // 15 gives "f", "F", then "00F".
    QStringList all;
    for (int p = 1; p <= 15; ++p)
        all << QStringLiteral("0MP") + QString::number(p, 16).toUpper().rightJustified(3, QLatin1Char('0'))
                + QStringLiteral("B");
    // Sixteen clicks in step mode: positions 1 to 15, then the walk wraps to 1.
    QTest::newRow("walks and wraps after 15") << QStringList{} << 16 << (all + QStringList{"0MP001B"});
    // Four clicks give only three moves: the click that reaches the empty third cell sends
    // nothing, and the next one starts at 1 again.
    QTest::newRow("empty cell moves nothing") << QStringList{"1", "2"} << 4
                                              << QStringList{"0MP001B", "0MP002B", "0MP001B"};
}

void TestMoveTest::listStep()
{
    QFETCH(QStringList, cells);
    QFETCH(int, clicks);
    Rig rig;
    if (cells.isEmpty())
        rig.posi->cmdInp1toF->click();
    else
        rig.list(cells);
    // Step mode: each Move click moves to one position of the list only.
    rig.posi->optSelectMode[1]->click();
    for (int i = 0; i < clicks; ++i)
        rig.posi->cmdMove->click();
    QTEST(rig.moves(), "moves");
}

void TestMoveTest::skipSm_data()
{
    QTest::addColumn<bool>("range");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<QString>("move");
    // Position 300 is 0x12C, so every row's move frame carries "12C"; "0MP" becomes "0MS" when SM
    // Skip is checked or the application is in program mode.
    QTest::newRow("list") << false << false << false << "0MP12CB";
    QTest::newRow("list, SM Skip") << false << true << false << "0MS12CB";
    QTest::newRow("list, program mode") << false << false << true << "0MS12CB";
    QTest::newRow("range") << true << false << false << "0MP12CB";
    QTest::newRow("range, program mode") << true << false << true << "0MS12CB";
}

void TestMoveTest::skipSm()
{
    QFETCH(bool, range);
    QFETCH(bool, skip);
    QFETCH(bool, prgMode);
    Rig rig;
    rig.posi->chkNoSqMcr1->setChecked(skip);
    App().PrgModeFlag = prgMode;
    // Emitted as if the user had clicked the move-test tab; the checks after it require both skip
    // boxes to be hidden exactly in program mode.
    emit rig.posi->SSTabCommand->tabBarClicked(1);
    QCOMPARE(rig.posi->chkNoSqMcr1->isHidden(), prgMode);
    QCOMPARE(rig.posi->chkNoSqMcr2->isHidden(), prgMode);
    if (range) {
        // End before start: lowering the end below the start would drag the start down with it
        // (see rangeAndDwellControls).
        rig.posi->sldrEndPosiNo->setValue(300);
        rig.posi->sldrStartPosiNo->setValue(300);
        rig.posi->cmdSelectMove->click();
    } else {
        rig.list({"300"});
        rig.posi->cmdMove->click();
    }
    QFETCH(QString, move);
    QCOMPARE(rig.moves(), QStringList{move});
}

void TestMoveTest::rangeMove_data()
{
    QTest::addColumn<bool>("stepWay");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("moves");
    // Range 5 to 8: continual moves to each position in turn.
    QTest::newRow("continual") << false << false << 1 << QStringList{"0MP005B", "0MP006B", "0MP007B", "0MP008B"};
    // Repeat with Stop pressed at the second "0MP005B": one full pass, then the stop at its first
    // move.
    QTest::newRow("repeat until stop") << false << true << 1
                                       << QStringList{"0MP005B", "0MP006B", "0MP007B", "0MP008B", "0MP005B"};
    // Step way: each click moves to the start position only, so three clicks send three moves to
    // 5.
    QTest::newRow("step way") << true << false << 3 << QStringList{"0MP005B", "0MP005B", "0MP005B"};
}

void TestMoveTest::rangeMove()
{
    QFETCH(bool, stepWay);
    QFETCH(bool, repeat);
    QFETCH(int, clicks);
    Rig rig;
    rig.posi->sldrEndPosiNo->setValue(8);
    rig.posi->sldrStartPosiNo->setValue(5);
    rig.posi->chkRepeat2->setChecked(repeat);
    if (stepWay)
        rig.posi->optMoveWay[1]->click();
    if (repeat)
        rig.pressAt("0MP005B", rig.posi->cmdStop2, 2);
    for (int i = 0; i < clicks; ++i)
        rig.posi->cmdSelectMove->click();
    QTEST(rig.moves(), "moves");
    // The label must show the last move's position in decimal, read from the frame's three hex
    // digits: "0MP008B" gives "008", which is 8.
    QCOMPARE(rig.posi->lblReachedNo->text(), QString::number(rig.moves().last().mid(3, 3).toInt(nullptr, 16)));
    QVERIFY(!rig.posi->MoveState.RangeMoveStop);
}

void TestMoveTest::groupMove_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("frames");
    // Group 12 goes out as "0MG0C", the group number in two hex digits, and is polled until rest.
    QTest::newRow("group 12") << "answers" << (QStringList{"0RA", "0RH", "0MG0C"} + rest(1));
    // Silent: the controller never answers the group move; Stop releases the wait and no rest
    // query follows.
    QTest::newRow("never answers, released") << "silent" << QStringList{"0RA", "0RH", "0MG0C"};
    // Late: the answer comes 300 ms after the frame, after Stop has released the wait at 50 ms.
    QTest::newRow("late answer after release") << "late" << QStringList{"0RA", "0RH", "0MG0C"};
    // In program mode nothing is sent and a message says why.
    QTest::newRow("program mode") << "program" << QStringList{};
}

void TestMoveTest::groupMove()
{
    QFETCH(QString, kind);
    Rig rig;
    // Rest comes only in the "answers" row after one polled motion; the other rows never reach the
    // rest polls.
    rig.model.movePolls = kind == QLatin1String("answers") ? 1 : 0;
    rig.posi->sldrGrpNo->setValue(12);
    QCOMPARE(rig.posi->lblGrpNo->text(), QStringLiteral("12"));
    rig.model.groupMoveSilent = kind == QLatin1String("silent");
    if (kind == QLatin1String("late"))
        rig.model.groupMoveMs = 300;
    if (kind == QLatin1String("program"))
        App().PrgModeFlag = true;
    if (kind == QLatin1String("silent") || kind == QLatin1String("late")) {
        // Stop is pressed 50 ms after the group move frame, so the wait has begun; in the late row
        // this is before the answer arrives.
        rig.model.onFrame = [&](const QByteArray &f) {
            if (f == "0MG0C")
                QTimer::singleShot(50, rig.posi->cmdGrpMoveStop, [&] { rig.posi->cmdGrpMoveStop->click(); });
        };
    }
    rig.posi->cmdGrpMove->click();
    QTEST(rig.frames(), "frames");
    QVERIFY(!App().BusyFlag);
    QVERIFY(rig.posi->cmdGrpMove->isEnabled());
    if (kind == QLatin1String("program"))
        QCOMPARE(Dlg::ShownTexts(), QStringList{"The Group Move cannot be executed in the program mode."});
    else
        QVERIFY(Dlg::Shown().empty());
    // The next exchange works, also when the released answer comes late:
    // that answer has come (and been dropped) first.
    rig.model.onFrame = {};
    // Waits up to 30 s until no reply is owed, that is until the late answer has arrived and been
    // dropped, before the next exchange is tried.
    if (kind == QLatin1String("late"))
        QVERIFY(Platform::WaitUntil([] { return Comm::Link().OwedReplyCode.isEmpty(); }, 30000));
    // A fresh rest query after the group move must succeed with the link still online.
    QCOMPARE(Comm::CheckCtAxisStop(), 1);
    QVERIFY(!App().OfflineFlag);
}

void TestMoveTest::startWhileMoving_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("list") << "cmdMove";
    QTest::newRow("range") << "cmdSelectMove";
    QTest::newRow("group") << "cmdGrpMove";
}

void TestMoveTest::startWhileMoving()
{
    QFETCH(QString, button);
    Rig rig;
    rig.list({"1"});
    // The first rest query reports motion, so each of the three starts must end there without a
    // move frame.
    rig.model.moving = true;
    // Said once the rest query is over, not silently ended.
    bool lineQuiet = false;
    // At the moment the dialog appears, notes whether the link is idle: not sending and no queued
    // command active.
    Dlg::HoldMessages([&](const Platform::ShownMessage &) {
        lineQuiet = !Comm::Link().SendingFlag && Comm::Queues().ActiveID == 0;
    });
    rig.posi->findChild<QPushButton *>(button)->click();
    QCOMPARE(rig.frames(), QStringList{"0RA"});
    QCOMPARE(Dlg::ShownTexts(), QStringList{kStillMoving});
    QVERIFY(lineQuiet);
    QVERIFY(!App().OfflineFlag);
    QVERIFY(!App().BusyFlag);
}

void TestMoveTest::stopEndsEndlessWait_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<bool>("homed");
    QTest::addColumn<QString>("move");
    QTest::newRow("list move") << "cmdMove" << "cmdStop" << true << "0MP001B";
    QTest::newRow("range move") << "cmdSelectMove" << "cmdStop2" << true << "0MP001B";
    QTest::newRow("group move") << "cmdGrpMove" << "cmdGrpMoveStop" << true << "0MG01";
    QTest::newRow("home button, the shown panel's Stop") << "cmdHome" << "cmdStop" << true << "0MS000B";
    QTest::newRow("home return before a list move") << "cmdMove" << "cmdStop" << false << "0MP000B";
}

// The controller answers "moving" to every rest query after the move; the
// user presses Stop at the third. Should the wait ignore the Stop, the
// controller comes to rest 30 polls later so that the test ends.
void TestMoveTest::stopEndsEndlessWait()
{
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(bool, homed);
    Rig rig;
    rig.list({"1", "2"});
    rig.model.homed = homed;
    App().HomeDoneFlag = homed;
    // A huge movePolls keeps the controller reporting motion for the whole test, so only the Stop
    // can end the wait.
    rig.model.movePolls = 1000000;
    QPushButton *stopButton = rig.posi->findChild<QPushButton *>(stop);
    bool moved = false, ignored = false;
    int polls = 0;
    // Counts only the rest queries after the first move frame; the third one triggers Stop, and
    // the 33rd, reached only if Stop was ignored, flags that and lets the controller come to rest.
    rig.model.onFrame = [&](const QByteArray &f) {
        if (f.startsWith("0MP") || f.startsWith("0MS") || f.startsWith("0MG"))
            moved = true;
        if (!moved || f != "0RA")
            return;
        ++polls;
        if (polls == 3)
            QTimer::singleShot(0, stopButton, [stopButton] { stopButton->click(); });
        if (polls == 33) {
            ignored = true;
            rig.model.pollsLeft = 0;
            rig.model.movePolls = 0;
        }
    };
    rig.posi->findChild<QPushButton *>(start)->click();
    QVERIFY2(!ignored, "the wait for rest went on after Stop");
    // Nothing but the move and the rest queries reached the line.
    const QStringList frames = rig.frames();
    QFETCH(QString, move);
    // Exactly one move frame reached the line, whatever its kind.
    QCOMPARE(rig.moves() + frames.filter(QStringLiteral("0MG")), QStringList{move});
    // Everything after the move is a rest query, and at least three of them, since Stop was
    // pressed at the third.
    const QStringList after = frames.mid(frames.indexOf(move) + 1);
    QCOMPARE(after, QStringList(after.size(), QStringLiteral("0RA")));
    QVERIFY(after.size() >= 3);
    QCOMPARE(Dlg::ShownTexts(), QStringList{"The axes had not come to rest when the wait was stopped."});
    // Not reached, not homed, still online, and the stop is spent.
    QVERIFY(rig.posi->imgHomeGreen->isHidden());
    QCOMPARE(App().HomeDoneFlag, homed);
    QVERIFY(!App().OfflineFlag);
    QVERIFY(!rig.posi->MoveState.ListMoveStop);
    QVERIFY(!rig.posi->MoveState.RangeMoveStop);
    QVERIFY(!Comm::Link().GrpMoveStop);
    // Everything usable again, and the program may close.
    QVERIFY(!App().BusyFlag);
    QVERIFY(rig.posi->SSTabCommand->isTabEnabled(0));
    for (QPushButton *b : {rig.posi->cmdHome, rig.posi->cmdMove, rig.posi->cmdSelectMove, rig.posi->cmdGrpMove})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // The main window must agree to close, so no run is left holding it.
    QVERIFY(rig.main->main.MDIForm_QueryUnload(MainWindow::UnloadMode::User));
    // The controller still reports motion: Move (enabled) says why, and
    // sends no move.
    Dlg::ClearScript();
    rig.model.onFrame = {};
    rig.fx.sim.clearFrames();
    // The home-button row tries Move here, since the check is on Move's refusal.
    rig.posi->findChild<QPushButton *>(start == QLatin1String("cmdHome") ? QStringLiteral("cmdMove") : start)->click();
    QCOMPARE(rig.frames(), QStringList{"0RA"});
    QCOMPARE(Dlg::ShownTexts(), QStringList{kStillMoving});
}

// A stop pressed while the home return's axes come to rest is spent with
// the home return: it must not stop the next list or range move.
void TestMoveTest::stopDuringHomeReturnIsSpentWithIt()
{
    Rig rig;
    // movePolls 2 gives three rest queries after the home move, the third finding rest; Stop is
    // pressed just then.
    rig.model.movePolls = 2;
    int polls = 0;
    bool moved = false;
    rig.model.onFrame = [&](const QByteArray &f) {
        if (f.startsWith("0MS"))
            moved = true;
        // The last poll, which finds the axes at rest.
        if (moved && f == "0RA" && ++polls == 3)
            QTimer::singleShot(0, rig.posi->cmdStop, [&rig] { rig.posi->cmdStop->click(); });
    };
    rig.posi->cmdHome->click();
    // The third poll was reached, so the Stop press really came during the home return.
    QVERIFY(polls >= 3);
    QVERIFY(!rig.posi->imgHomeGreen->isHidden());
    QVERIFY(!rig.posi->MoveState.ListMoveStop);
    QVERIFY(!rig.posi->MoveState.RangeMoveStop);
}

void TestMoveTest::moveRefused_data()
{
    QTest::addColumn<bool>("range");
    QTest::newRow("list") << false;
    QTest::newRow("range") << true;
}

void TestMoveTest::moveRefused()
{
    QFETCH(bool, range);
    Rig rig;
    rig.list({"1", "2"});
    // A garbled answer, and no answer to the resynchronisation: the link
    // gives up and goes offline.
    rig.model.replyFor.insert("0MP001B", "0MQ");
    rig.model.replyFor.insert("0CM0", QByteArray());
    if (range)
        rig.posi->cmdSelectMove->click();
    else
        rig.posi->cmdMove->click();
    // After the refused first move the run must not go on to position 2.
    QCOMPARE(rig.moves().filter(QStringLiteral("0MP002B")), QStringList{});
    QVERIFY(App().OfflineFlag);
    QVERIFY(!rig.posi->SSTabCommand->isTabEnabled(1));
    QVERIFY(!App().BusyFlag);
}

void TestMoveTest::dwell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("interval");
    // Empty, "0" and "00" arm no dwell: both positions are moved to without a Stop, so armed stays
    // 0.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("00") << "00" << 0;
    // "10" arms the dwell timer at 1000 ms.
    QTest::newRow("10") << "10" << 1000;
}

void TestMoveTest::dwell()
{
    QFETCH(QString, text);
    QFETCH(int, interval);
    Rig rig;
    rig.list({"1", "2"});
    rig.posi->chkTimerUse->click();
    rig.posi->txtTimer->setText(text);
    // Watches the dwell timer; presses Stop once it runs.
    int armed = 0, ticks = 0;
    // Counts dwell expiries, which must stay at zero: the Stop ends the dwell before it runs out.
    connect(rig.posi->timerMove, &QTimer::timeout, this, [&] { ++ticks; });
    // Polls every 1 ms while the move runs; on the first sight of a running dwell timer it records
    // its interval and presses Stop, and the nonzero interval keeps it from pressing again.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (rig.posi->timerMove->isActive() && !armed) {
            armed = rig.posi->timerMove->interval();
            rig.posi->cmdStop->click();
        }
    });
    watch.start(1);
    rig.posi->cmdMove->click();
    QCOMPARE(armed, interval);
    QCOMPARE(ticks, 0);
    QVERIFY(!rig.posi->timerMove->isActive());
    // With a dwell, the Stop during the dwell after position 1 keeps position 2 from being moved
    // to.
    const QStringList expected = interval ? QStringList{"0MP001B"} : QStringList{"0MP001B", "0MP002B"};
    QCOMPARE(rig.moves(), expected);
}

void TestMoveTest::listEditor()
{
    Rig rig;
    PositionWindow *p = rig.posi;
    QTableWidget *grid = p->flgdProgram;
    const int beeps = Platform::BeepCount();
    grid->setCurrentCell(1, 1);
    // A digit typed on the grid opens the edit box with that digit in it.
    QTest::keyClick(grid, Qt::Key_1);
    QVERIFY(!p->txtEdit2->isHidden());
    QTest::keyClicks(p->txtEdit2, QStringLiteral("234"));
    // At most three digits: "1" and then "234" keep "123".
    QCOMPARE(p->txtEdit2->text(), QStringLiteral("123"));
    QTest::keyClick(p->txtEdit2, Qt::Key_Return);
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("123"));
    // Return writes the number and goes to the next column.
    QCOMPARE(grid->currentColumn(), 2);
    QVERIFY(p->txtEdit2->isHidden());

    // Column 15 wraps to column 1.
    grid->setCurrentCell(1, 15);
    QTest::keyClick(grid, Qt::Key_7);
    QTest::keyClick(p->txtEdit2, Qt::Key_Return);
    QCOMPARE(grid->item(1, 15)->text(), QStringLiteral("7"));
    QCOMPARE(grid->currentColumn(), 1);

    // "0" by Enter: emptied without a beep; by leaving the cell: with one.
    grid->item(1, 3)->setText(QStringLiteral("9"));
    grid->setCurrentCell(1, 3);
    // A typed "0" empties the cell; only leaving the cell, not Enter, also beeps once.
    QTest::keyClick(grid, Qt::Key_0);
    QTest::keyClick(p->txtEdit2, Qt::Key_Return);
    QCOMPARE(grid->item(1, 3)->text(), QString());
    QCOMPARE(Platform::BeepCount(), beeps);
    grid->item(1, 3)->setText(QStringLiteral("9"));
    grid->setCurrentCell(1, 3);
    QTest::keyClick(grid, Qt::Key_0);
    grid->setCurrentCell(1, 5);
    QCOMPARE(grid->item(1, 3)->text(), QString());
    QCOMPARE(Platform::BeepCount(), beeps + 1);
    QVERIFY(p->txtEdit2->isHidden());

    // Esc keeps the old number.
    grid->item(1, 4)->setText(QStringLiteral("55"));
    grid->setCurrentCell(1, 4);
    QTest::keyClick(grid, Qt::Key_9);
    // Esc closes the box and leaves the cell as it was.
    QTest::keyClick(p->txtEdit2, Qt::Key_Escape);
    QCOMPARE(grid->item(1, 4)->text(), QStringLiteral("55"));
    QVERIFY(p->txtEdit2->isHidden());

    // "1 to 15" and "Clear".
    p->cmdInp1toF->click();
    // "1 to 15" fills columns 1 to 15 with their own numbers.
    QCOMPARE(grid->item(1, 15)->text(), QStringLiteral("15"));
    p->cmdDataClear->click();
    QCOMPARE(grid->item(1, 1)->text(), QString());
}

// 1, Tab, 2, Return in the list: two positions, 1 then 2, not one of 12.
void TestMoveTest::listTypedWithTabMovesToEachNumber()
{
    Rig rig;
    rig.model.movePolls = 1;
    PositionWindow *p = rig.posi;
    p->cmdDataClear->click();
    // The main window must really be active so that key focus moves as a user's keys move it.
    rig.main->main.ShowPosiWindowOnce();
    rig.main->main.show();
    rig.main->main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.main->main));
    p->SSTabCommand->setCurrentIndex(1);
    p->flgdProgram->setCurrentCell(1, 1);
    p->flgdProgram->setFocus();
    QCOMPARE(QApplication::focusWidget(), p->flgdProgram);
    // Each key to what has the focus, as the user's keys go.
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Tab, Qt::Key_2, Qt::Key_Return})
        QTest::keyClick(QApplication::focusWidget(), k);
    QCOMPARE(p->ListCell(1), QStringLiteral("1"));
    QCOMPARE(p->ListCell(2), QStringLiteral("2"));
    rig.fx.sim.clearFrames();
    p->cmdMove->click();
    QCOMPARE(rig.moves(), (QStringList{"0MP001B", "0MP002B"}));
    QCOMPARE(p->lblReachedNo->text(), QStringLiteral("2"));
}

void TestMoveTest::rangeAndDwellControls()
{
    Rig rig;
    PositionWindow *p = rig.posi;
    // Defaults: range 1 to 10.
    QCOMPARE(p->lblStartPosiNo->text(), QStringLiteral("1"));
    QCOMPARE(p->lblEndPosiNo->text(), QStringLiteral("10"));
    // Raising the start past the end drags the end up to it, and lowering the end below the start
    // drags the start down.
    p->sldrStartPosiNo->setValue(20);
    QCOMPARE(p->sldrEndPosiNo->value(), 20);
    QCOMPARE(p->lblEndPosiNo->text(), QStringLiteral("20"));
    p->updownEndPosiNo->setValue(15);
    QCOMPARE(p->lblStartPosiNo->text(), QStringLiteral("15"));
    QCOMPARE(p->sldrStartPosiNo->value(), 15);

    // The dwell box: three digits at most; Enter shows the plain value.
    p->chkTimerUse->click();
    p->chkTimerUse2->click();
    for (QLineEdit *box : {p->txtTimer, p->txtTimer2}) {
        QVERIFY(box->isEnabled());
        box->clear();
        // Letters are dropped and at most three digits are kept: "12a34" gives "123".
        QTest::keyClicks(box, QStringLiteral("12a34"));
        QCOMPARE(box->text(), QStringLiteral("123"));
        box->setText(QStringLiteral("007"));
        // Return normalises the value: "007" shows as "7", and an empty box as "0".
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("7"));
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("0"));
    }

    // Step way: the end follows the start, and the end-side controls, the second dwell and the
    // repeat box are off.
    p->optMoveWay[1]->click();
    QCOMPARE(p->lblEndPosiNo->text(), p->lblStartPosiNo->text());
    for (QWidget *w : std::initializer_list<QWidget *>{p->lblEndPosiNo, p->sldrEndPosiNo, p->updownEndPosiNo,
                                                       p->chkTimerUse2, p->txtTimer2, p->chkRepeat2})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    p->sldrStartPosiNo->setValue(40);
    QCOMPARE(p->lblEndPosiNo->text(), QStringLiteral("40"));
}

void TestMoveTest::controlsDuringRun()
{
    Rig rig;
    rig.list({"1"});
    QStringList during;
    // Takes the list of enabled controls at the moment the first move reaches the controller,
    // while the run is in progress.
    rig.model.onFrame = [&](const QByteArray &f) {
        if (f == "0MP001B")
            during = enabledMoveControls(rig.posi);
    };
    rig.posi->cmdMove->click();
    const QStringList stops{"cmdGrpMoveStop", "cmdStop", "cmdStop2", "cmdTempStop2", "cmdTmpStop"};
    // During a run only the five stop and pause buttons stay enabled; after it Move is usable
    // again.
    QCOMPARE(during, stops);
    QVERIFY(enabledMoveControls(rig.posi).contains(QStringLiteral("cmdMove")));
}

// Creates the application object and runs every test slot in order; the moc include supplies the
// meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(TestMoveTest)
#include "tst_movetest.moc"
