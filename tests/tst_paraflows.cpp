// The parameter window's commands with the controller and with files:
// writing (with the axis arbitration and the take-over of the written
// setting), verifying against the controller and a file, File open and
// save, and the standard values of the chosen actuators.
#include <QtTest>

#include "core/AppState.h"
#include "core/CommandSets.h"
#include "link/Engine.h"
#include "link/Versions.h"
#include "paradata/ParaFile.h"
#include "paradata/ParaVerify.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "support/Choices.h"
#include "support/MemoryParaFace.h"
#include "sim/SimCommands.h"
#include "support/SimOnlineFixture.h"
#include "sim/SimParaBlocks.h"
#include "support/TestEnv.h"
#include "ui/device/ActuatorWindows.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using ParaForm::Ctl;
using namespace Platform;

// Registers ValueCell with Qt's meta-type system so it can be a QTest data column in
// sameValue_data and be read back with QFETCH.
Q_DECLARE_METATYPE(ValueCell)

namespace {

// The message every finished write ends with: text 1527, a blank line, then the ResLines text of
// 492 and 497. The checks compare the last shown text against it to tell a completed write from
// one that stopped.
QString completion() { return ResText(1527) + QStringLiteral("\r\n\r\n") + ResLines({492, 497}); }

// The frames as the checks name them: a block write by its block
// ("0WD3"), everything else whole.
QList<QByteArray> shortFrames(const SimController &sim)
{
    // Block writes carry their data after the block character, so only the first four characters
    // are kept ("0WD3"). The checks can then look for a block by its name without knowing its
    // bytes; every other frame is kept whole.
    QList<QByteArray> out;
    for (const QByteArray &f : sim.frames())
        out << (f.startsWith("0WD") ? f.left(4) : f);
    return out;
}

// A mode switch is a frame of exactly eight characters starting with "0CM", such as "0CM10000" or
// "0CM00000". The function returns false when the simulator saw no frames at all.
bool anyModeSwitch(const SimController &sim)
{
    for (const QByteArray &f : sim.frames())
        if (f.startsWith("0CM") && f.size() == 8)
            return true;
    return false;
}


// A command set that only counts the walk's calls: another open window.
struct OtherWindow : CommandSets::CommandSet {
    // Registered for exactly as long as the object lives, so the command sets walked by
    // CommandSets include it while a test runs. Afterwards, `on` tells whether the walk left it
    // switched on.
    OtherWindow() { CommandSets::Register(this); }
    ~OtherWindow() override { CommandSets::Unregister(this); }
    void CommandsOff() override { on = false; }
    void CommandsOn() override { on = true; }
    // Starts true, so the later `other.on` checks pass only if the walk switched this set back on
    // after turning it off, or never turned it off.
    bool on = true;
};

// Every field of the window's used axes and the single fields, by control.
QStringList fieldTexts(const ParameterWindow &w)
{
    QStringList out;
    // Entries go in control order, then in axis order, so two calls on the same window compare
    // position by position. A per-axis control adds one text per used axis; with axes 3 and 4
    // unused it adds axes 0 and 1 only. A single control adds one text, read at axis 0.
    for (int i = 0; i < ParaForm::kCtlCount; ++i) {
        const Ctl c = Ctl(i);
        const int n = ParaForm::Info(c).perAxis ? 4 : 1;
        for (int a = 0; a < n; ++a)
            if (!ParaForm::Info(c).perAxis || !App().AxisNotUsed[size_t(a)])
                out << w.Text(c, a);
    }
    return out;
}

// A parameter set whose every row equals the table built from it.
struct SetAndTable {
    ParaSetData set;
    ParaTable table;
    // Every axis gets lead 6, actuator " 28L100" and home offset 1.5, with HOME OUT set to 3. Rows
    // 1 to 34 of the table are then filled with ParaSetCell from that same set, so Compare finds
    // no difference until a test changes a cell. The table is indexed [row][axis], and row 0 is
    // not filled.
    SetAndTable()
    {
        for (int a = 0; a < 4; ++a) {
            set.ParaAxisLead[size_t(a)] = 6;
            set.ParaActuator[size_t(a)] = ValueCell(QStringLiteral(" 28L100"));
            set.ParaHomeOffset[size_t(a)] = ValueCell(1.5);
        }
        set.ParaHomeOut = 3;
        for (int row = 1; row <= 34; ++row)
            for (int a = 0; a < 4; ++a)
                table[size_t(row)][size_t(a)] = ParaFile::ParaSetCell(set, row, a);
    }
};

} // namespace

// Each `_data` function feeds rows to the test of the same name. The simulated controller, the
// dialog script and the App and Paradata state are built by each test itself.
class TestParaFlows : public QObject {
    Q_OBJECT
private slots:
    // Clears the queued and recorded choices before each test, so answers left over from one test
    // are never used by the next.
    void init() { Choices::Clear(); }

    // ---- the comparison
    void compare_data();
    void compare();
    void sameValue_data();
    void sameValue();

    // ---- writing
    void writeSequence();
    void writtenValuesNeedNoQuestion();
    void writeRefused_data();
    void writeRefused();
    void axesDiffer_data();
    void axesDiffer();
    void writeFromOffline_data();
    void writeFromOffline();
    void takeOverFindsPositionsOutOfRange();
    void restJudgedOnAxesInUse_data();
    void restJudgedOnAxesInUse();
    void refusedFieldTakesFocus_data();
    void refusedFieldTakesFocus();
    void controllerChoiceKeptAsItStands_data();
    void controllerChoiceKeptAsItStands();

    // ---- verifying
    void verifyAgainstController();
    void verifyStopsBeforeReading_data();
    void verifyStopsBeforeReading();

    // ---- files and standard values
    void saveThenOpen();
    void openRefusesOtherFiles_data();
    void openRefusesOtherFiles();
    void standardValues_data();
    void standardValues();
};

// ---------------------------------------------------------------- the comparison

void TestParaFlows::compare_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected"); // the result text after its first line; "" = OK
    // An empty change must give the plain OK text.
    QTest::newRow("equal") << "" << "";
    // Row 8 is changed on axes 0 and 3, and the log names them 1-based: LEAD(1) and LEAD(4).
    QTest::newRow("LEAD on axes 1 and 4") << "lead14" << "<AXIS Parameter> :LEAD(1),LEAD(4),\r\n";
    // Rows 16, 19, 26 and 34 fall in two sections and are listed without axis numbers. The SP line
    // is expected with no trailing comma.
    QTest::newRow("scalars only") << "scalars"
                                  << "<Etc Parameter> :HOME OUT,SM TIMER,\r\n<SP Parameter> :AXIS,PPUT Write\r\n";
    // Both changes are on axis index 1, which this case marks as unused, so the result stays OK.
    QTest::newRow("unused axis") << "unused" << "";
    // The changes are made in the order row 6, row 1, row 24, yet OFFSET(1) comes before SEQ(3).
    // The order in a section follows the rows, not the order of the changes.
    QTest::newRow("axis order within a section")
        << "order" << "<HOME Parameter> :OFFSET(1),SEQ(3),\r\n<Etc Parameter> :HOLD TIME(2),\r\n";
    // The actuator is a text cell, " 28L100" against " 28L200", so text comparison is exercised
    // here as well.
    QTest::newRow("actuator text") << "actuator" << "<AXIS Parameter> :ACTUATOR(2),\r\n";
}

void TestParaFlows::compare()
{
    QFETCH(QString, change);
    QFETCH(QString, expected);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    SetAndTable st;
    // All four axes are in use unless the row sets otherwise.
    PerAxis<bool> notUsed{false, false, false, false};
    auto &t = st.table;
    if (change == QLatin1String("lead14")) {
        t[8][0] = ValueCell(2);
        t[8][3] = ValueCell(10);
    } else if (change == QLatin1String("scalars")) {
        t[16][0] = ValueCell(4);
        t[19][0] = ValueCell(9);
        t[26][0] = ValueCell(7);
        t[34][0] = ValueCell(1);
    } else if (change == QLatin1String("unused")) {
        notUsed = {false, true, false, false};
        t[8][1] = ValueCell(2);
        t[1][1] = ValueCell(7);
    } else if (change == QLatin1String("order")) {
        t[6][2] = ValueCell(3);
        t[1][0] = ValueCell(2.5);
        t[24][1] = ValueCell(99);
    } else if (change == QLatin1String("actuator")) {
        t[13][1] = ValueCell(QStringLiteral(" 28L200"));
    }
    ParaVerify::ChangeLog log;
    const bool changed = ParaVerify::Compare(st.set, t, notUsed, log);
    // Compare reports a change exactly when a non-empty result tail is expected. Log slot 5 stays
    // empty in every row.
    QCOMPARE(changed, !expected.isEmpty());
    QVERIFY(log[5].isEmpty());
    // ResultText with 1 gives the NG header followed by the logged sections, and with 0 gives the
    // OK line. With -1 it gives "Error" whatever the log holds.
    const QString text = ParaVerify::ResultText(changed ? 1 : 0, log);
    if (expected.isEmpty())
        QCOMPARE(text, QStringLiteral("Result of Verify - OK"));
    else
        QCOMPARE(text, QStringLiteral("Result of Verify - NG\r\n") + expected);
    QCOMPARE(ParaVerify::ResultText(-1, log), QStringLiteral("Error"));
}

void TestParaFlows::sameValue_data()
{
    // The set's value is compared against a table cell, so the two columns play different roles.
    // An empty cell counts as 0 and not as 1. The text "6" equals the number 6, but "abc" does not
    // equal 0.
    QTest::addColumn<ValueCell>("set");
    QTest::addColumn<ValueCell>("cell");
    QTest::addColumn<bool>("same");
    QTest::newRow("numbers") << ValueCell(2.5) << ValueCell(2.5) << true;
    QTest::newRow("numbers differ") << ValueCell(2) << ValueCell(3) << false;
    QTest::newRow("empty cell is 0") << ValueCell(0) << ValueCell() << true;
    QTest::newRow("empty cell is not 1") << ValueCell(1) << ValueCell() << false;
    QTest::newRow("number text") << ValueCell(6) << ValueCell(QStringLiteral("6")) << true;
    QTest::newRow("texts") << ValueCell(QStringLiteral(" 28L100")) << ValueCell(QStringLiteral(" 28L100")) << true;
    QTest::newRow("texts differ") << ValueCell(QStringLiteral(" 28L100")) << ValueCell(QStringLiteral(" 28H100"))
                                  << false;
    QTest::newRow("text against number") << ValueCell(QStringLiteral("abc")) << ValueCell(0) << false;
}

void TestParaFlows::sameValue()
{
    QFETCH(ValueCell, set);
    QFETCH(ValueCell, cell);
    QFETCH(bool, same);
    QCOMPARE(ParaVerify::SameValue(set, cell), same);
}

// ---------------------------------------------------------------- writing

namespace {

// Online with the simulated controller, axes 1 and 2 in use on a four-axis
// model, the window filled with valid values.
struct WriteWorld {
    SimOnline::Fixture f{true};
    SimCmdModel cmd;
    ParameterWindow w;
    explicit WriteWorld(int ctMask = 0x3)
    {
        // Connects the command model to the simulator, so settings on `cmd`, such as `moving`,
        // shape the controller's replies.
        InstallCommandSim(f.sim, cmd);
        // The controller's axis mask defaults to 0x3, matching the window's two used axes, so the
        // axis question does not come up. axesDiffer passes 0x7 to make the two sides disagree.
        SimOnline::SetAxes(f.sim, ctMask);
        Paradata().BlockStepWaitMs = 0;
        App().OfflineFlag = false;
        // The PC side uses axes 1 and 2 of a four-axis model. AxisCount and CtAxisCount are set to
        // agree with that.
        App().AxisNotUsed = {false, false, true, true};
        App().AxisCount = 2;
        Comm::Versions().CtAxisCount = 4;
        w.MarkValidAxes();
        FillValidParaFields(w);
        w.SetListIndex(Ctl::comboOneAxis, 0, 1); // SP AXIS: axes 1 and 2
    }
    // The n-th "0RD" (1-based) gets an error reply; the others the blocks.
    void failRead(int n)
    {
        // The counter sits in a shared_ptr because the simulator keeps its own copy of the lambda;
        // the count must carry over from one "0RD" to the next.
        auto count = std::make_shared<int>(0);
        f.sim.addCommand("0RD", [count, n](SimController &s, const QByteArray &fr) -> std::optional<QByteArray> {
            // Only the n-th read is refused. Every other read is answered with the requested
            // block: the character after "0RD" is taken as a hex block number, so "0RDA" returns
            // block 10.
            if (++*count == n)
                return QByteArray("0%%104");
            return "0RD" + fr.mid(3, 1) + SimParaBlocks::Block(s, fr.mid(3, 1).toInt(nullptr, 16));
        });
    }
};

} // namespace

void TestParaFlows::writeSequence()
{
    WriteWorld world;
    // PrgModeFlag is cleared before the write.
    App().PrgModeFlag = false;
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 470
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 685
    world.w.cmdParaWrite->click();

    const QList<QByteArray> frames = shortFrames(world.f.sim);
    // Everything before "0RA" is the write's preliminary reading. Block 1 must be read before the
    // last read of block 0, and that read before "0RV".
    const int ra = int(frames.indexOf("0RA"));
    QVERIFY(ra > 0);
    const QList<QByteArray> before = frames.mid(0, ra);
    QVERIFY(before.indexOf("0RD1") >= 0);
    QVERIFY(before.indexOf("0RD1") < before.lastIndexOf("0RD0"));
    QVERIFY(before.lastIndexOf("0RD0") < before.indexOf("0RV"));
    // Around the block writes sit a mode switch on and a mode switch back. The blocks go out 0, 1,
    // then 3 to 8, and are stored with "0WE2" before the switch back.
    const QList<QByteArray> expected{"0RA",  "0CM10000", "0WD0", "0WD1", "0WD3", "0WD4", "0WD5",
                                     "0WD6", "0WD7",     "0WD8", "0WE2", "0CM00000"};
    QCOMPARE(frames.mid(ra, expected.size()), expected);
    // Yes at 685: everything read back, the written actuators taken over.
    const QList<QByteArray> after = frames.mid(ra + expected.size());
    QVERIFY(after.contains("0RD0"));
    QVERIFY(after.contains("0RD7"));
    QVERIFY(!after.contains("0RDA"));
    // The take-over has filled the device lead and MaxPulse from what was written, and set a
    // device label without leaving a status text.
    QCOMPARE(Paradata().DevSetting.DevLead[0], int16_t(6));
    QCOMPARE(Paradata().MaxPulse[1], 8000);
    QVERIFY(!TestEnv::Recorder().deviceLabels[0].isEmpty());
    QVERIFY(TestEnv::Recorder().statusText.isEmpty());

    // Exactly three messages appear, in this order: the question 470, the question 685, then the
    // completion.
    QCOMPARE(Dialogs::ShownTexts(), (QStringList{ResText(470), ResText(685), completion()}));
    QCOMPARE(SimParaBlocks::StoreCount(world.f.sim), 1);
    QCOMPARE(SimOnline::BlockField(world.f.sim, 4, 1, 1), 6u); // axis 1's LEAD as the window held it
    // However the write ends, it must release the busy flag and re-enable its button. writeRefused
    // checks the same for every refusal.
    QVERIFY(!App().BusyFlag);
    QVERIFY(world.w.cmdParaWrite->isEnabled());
}

// A value typed and then written to the controller is kept there: closing
// the window asks nothing more.
void TestParaFlows::writtenValuesNeedNoQuestion()
{
    WriteWorld world;
    // The value is typed with key clicks rather than SetText, so the window counts it as a change
    // by the user.
    auto *offset = qobject_cast<QLineEdit *>(world.w.Widget(Ctl::txtHomeOffset, 1));
    offset->selectAll();
    QTest::keyClicks(offset, QStringLiteral("90"));
    Dialogs::QueueAnswer(MsgAnswer::Cancel);
    // With an unsaved change, closing asks 9620/9621. Cancel keeps the window open.
    QVERIFY(!world.w.AgreeToClose());
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResLines({9620, 9621})});
    // The recorded texts are cleared here, so ShownTexts restarts at the write's question 470.
    Dialogs::ClearScript();
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 470
    Dialogs::QueueAnswer(MsgAnswer::No);  // 685
    world.w.cmdParaWrite->click();
    // The sequence is 470, 685, then the completion at index 2.
    QCOMPARE(Dialogs::ShownTexts().value(2), completion());
    // Once the value is written, closing asks nothing: the count of shown texts stays at three.
    QVERIFY(world.w.AgreeToClose());
    QCOMPARE(Dialogs::ShownTexts().size(), 3);
    world.w.ForgetAgreement();
}

void TestParaFlows::writeRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("shown");  // message texts, in order
    QTest::addColumn<bool>("written");       // blocks stored ("0WE2")
    QTest::addColumn<bool>("modeSwitched");  // "0CM" + five digits sent

    // Rows with an empty `shown` list stop at the link level. The test then checks only that no
    // completion appeared and, except for read-back, that 377 was shown last.
    QTest::newRow("No at 470") << "no" << QStringList{ResText(470)} << false << false;
    QTest::newRow("an empty field") << "empty" << QStringList{ResText(470), ResLines({7, 8})} << false << false;
    QTest::newRow("a value out of range") << "range" << QStringList{ResText(470), ResLines({1524, 1525})} << false
                                          << false;
    QTest::newRow("four axes on a three-axis model, No")
        << "threeAxes" << QStringList{ResText(470), ResLines({631, 632, 633})} << false << false;
    QTest::newRow("four axes on a three-axis model, Yes")
        << "threeAxesYes" << QStringList{ResText(470), ResLines({631, 632, 633}), ResText(685), completion()} << true
        << true;
    QTest::newRow("an axis moving") << "moving" << QStringList{ResText(470), ResText(424)} << false << false;
    QTest::newRow("block 1 not read") << "block1" << QStringList{} << false << false;
    // The mode was already switched when the block write failed, so `modeSwitched` is true
    // although nothing was stored.
    QTest::newRow("block write fails") << "blockWrite" << QStringList{} << false << true;
    QTest::newRow("No at 685") << "no685" << QStringList{ResText(470), ResText(685), completion()} << true << true;
    // The store happened before the read-back failed, so `written` is true.
    QTest::newRow("read-back fails") << "readBack" << QStringList{} << true << true;
}

void TestParaFlows::writeRefused()
{
    QFETCH(QString, how);
    QFETCH(QStringList, shown);
    QFETCH(bool, written);
    QFETCH(bool, modeSwitched);
    WriteWorld world;
    const QString comm = ResText(377);
    // The first queued answer always goes to question 470. Only the "no" row declines it.
    Dialogs::QueueAnswer(how == QLatin1String("no") ? MsgAnswer::No : MsgAnswer::Yes);
    if (how == QLatin1String("empty")) {
        world.w.SetText(Ctl::txtHomeVel, 1, QString());
    } else if (how == QLatin1String("range")) {
        world.w.SetText(Ctl::txtHomePush, 0, QStringLiteral("300"));
    } else if (how.startsWith(QLatin1String("threeAxes"))) {
        // The three-axis rows change the model code, allow special changes, and pick list entry 3
        // for SP AXIS. They then queue the answer to the 631–633 question and a Yes for 685.
        world.f.sim.model().modelCode = "S3M";
        world.w.chkSpecialParaChange->setChecked(true);
        world.w.SetListIndex(Ctl::comboOneAxis, 0, 3);
        Dialogs::QueueAnswer(how == QLatin1String("threeAxes") ? MsgAnswer::No : MsgAnswer::Yes);
        Dialogs::QueueAnswer(MsgAnswer::Yes); // 685
    } else if (how == QLatin1String("moving")) {
        world.cmd.moving = true;
    } else if (how == QLatin1String("block1")) {
        world.failRead(1);
    } else if (how == QLatin1String("blockWrite")) {
        // Makes a block write fail with an error reply from the simulator.
        world.f.sim.addFault("0WD", SimFaultRule{SimFault::ErrorReply, 20, {}}, 1);
    } else if (how == QLatin1String("no685")) {
        Dialogs::QueueAnswer(MsgAnswer::No);
    } else if (how == QLatin1String("readBack")) {
        // Yes at 685, so the read-back runs into the refused fourth read.
        Dialogs::QueueAnswer(MsgAnswer::Yes);
        // Reads 1 (block 1) and 2 (axis mask) before the write; then the
        // read-back's axis mask, and its first block fails.
        world.failRead(4);
    }
    world.w.cmdParaWrite_Click();

    const QStringList texts = Dialogs::ShownTexts();
    if (!shown.isEmpty()) {
        QCOMPARE(texts, shown);
    } else {
        // The link's own message comes first; the write's says 377 and no
        // completion follows.
        QVERIFY(!texts.contains(completion()));
        // In the read-back row the last text is not 377, so only the missing completion is
        // checked.
        if (how != QLatin1String("readBack"))
            QCOMPARE(texts.last(), comm);
    }
    QCOMPARE(SimParaBlocks::StoreCount(world.f.sim) > 0, written);
    QCOMPARE(anyModeSwitch(world.f.sim), modeSwitched);
    // Declining 470 sends nothing and leaves ParaSet untouched; lead 0 is the value before any
    // take-in.
    if (how == QLatin1String("no")) {
        QVERIFY(world.f.sim.frames().isEmpty());
        QCOMPARE(Paradata().ParaSet.ParaAxisLead[0], int16_t(0)); // nothing taken in
    }
    // A failed block write must not send the switch back, while a failed read-back still does.
    if (how == QLatin1String("blockWrite"))
        QVERIFY(!world.f.sim.frames().contains("0CM00000")); // left in its writing mode
    if (how == QLatin1String("readBack"))
        QVERIFY(world.f.sim.frames().contains("0CM00000"));
    QVERIFY(!App().BusyFlag);
    QVERIFY(world.w.cmdParaWrite->isEnabled());
}

void TestParaFlows::axesDiffer_data()
{
    // The choice is queued for Choices and answers question 472.
    QTest::addColumn<int>("choice");      // 0 PC-Soft, 1 Controller, -1 Cancel
    QTest::addColumn<bool>("fails");      // the mask write / the axis read fails
    QTest::newRow("PC-Soft") << 0 << false;
    QTest::newRow("Controller") << 1 << false;
    QTest::newRow("cancelled") << -1 << false;
    QTest::newRow("PC-Soft, mask write fails") << 0 << true;
    QTest::newRow("Controller, axis read fails") << 1 << true;
}

void TestParaFlows::axesDiffer()
{
    QFETCH(int, choice);
    QFETCH(bool, fails);
    // The controller reports axes 1 to 3 while the window uses 1 and 2, so question 472 must be
    // asked.
    WriteWorld world(0x7); // the controller has axes 1 to 3
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 470
    Dialogs::QueueAnswer(MsgAnswer::No);  // 685
    Choices::Queue({choice});
    // Each failure fits its choice. PC-Soft writes the mask first, so a block write fault hits it.
    // Controller reads the axes, so the third read is refused.
    if (fails && choice == 0)
        world.f.sim.addFault("0WD", SimFaultRule{SimFault::ErrorReply, 20, {}}, 1);
    if (fails && choice == 1)
        world.failRead(3); // block 1, the comparison's block 0, then the axis read

    world.w.cmdParaWrite_Click();

    QCOMPARE(Choices::Asked(), QStringList{ResText(472)});
    const QList<QByteArray> frames = shortFrames(world.f.sim);
    // A cancel or a failure ends before "0RA", with no mode switch and no completion. A failure
    // shows 377 last.
    if (choice < 0 || fails) {
        QVERIFY(!frames.contains("0RA"));
        QVERIFY(!anyModeSwitch(world.f.sim));
        QVERIFY(!Dialogs::ShownTexts().contains(completion()));
        if (fails)
            QCOMPARE(Dialogs::ShownTexts().last(), ResText(377));
        return;
    }
    QCOMPARE(Dialogs::ShownTexts().last(), completion());
    // PC-Soft writes block 0 before anything else. Its bytes 6 and 7 read "03", the window's
    // two-axis mask, and the window's axes stay as they were, so no block for axis 3 goes out.
    if (choice == 0) {
        // The PC's mask written into block 0 before anything else.
        const int maskWrite = int(frames.indexOf("0WD0"));
        QVERIFY(maskWrite < frames.indexOf("0RA"));
        QCOMPARE(world.f.sim.frames().at(maskWrite).mid(6, 2), QByteArray("03"));
        QCOMPARE(App().AxisNotUsed, (std::array<bool, 4>{false, false, true, true}));
        QVERIFY(!frames.contains("0WD9"));
    } else {
        // Controller takes the controller's three axes into AxisNotUsed. Axis 3's block 9 is
        // written, but not block C.
        QCOMPARE(App().AxisNotUsed, (std::array<bool, 4>{false, false, false, true}));
        QVERIFY(frames.contains("0WD9")); // axis 3's blocks go out
        QVERIFY(!frames.contains("0WDC"));
    }
}

void TestParaFlows::restJudgedOnAxesInUse_data()
{
    QTest::addColumn<int>("axisIndex"); // the SP AXIS list's entry
    QTest::addColumn<int>("spAxis");    // the SP AXIS written
    // The two-axis controller answers "0RA3".
    QTest::newRow("SP AXIS 1") << 0 << 1;
    QTest::newRow("SP AXIS 15") << 3 << 15;
}

// Whether the axes stand still is judged on the axes in use; the SP AXIS
// taken from the window is what is written.
void TestParaFlows::restJudgedOnAxesInUse()
{
    QFETCH(int, axisIndex);
    QFETCH(int, spAxis);
    WriteWorld world;
    world.w.SetListIndex(Ctl::comboOneAxis, 0, axisIndex);
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 470
    Dialogs::QueueAnswer(MsgAnswer::No);  // 685
    world.w.cmdParaWrite_Click();
    QCOMPARE(Dialogs::ShownTexts().last(), completion());
    QCOMPARE(SimParaBlocks::StoreCount(world.f.sim), 1);
    // The SP AXIS stored in ParaSet is the one taken from the window's list, not the controller's
    // answer.
    QCOMPARE(int(Paradata().ParaSet.ParaSpAxis), spAxis);
}

void TestParaFlows::refusedFieldTakesFocus_data()
{
    QTest::addColumn<QStringList>("typed"); // "control axis text", in the order typed
    QTest::addColumn<QString>("field");     // the field that takes the focus
    QTest::addColumn<int>("axis");
    QTest::newRow("PUSH of axis 1") << QStringList{"txtHomePush 0 300"} << "txtHomePush" << 0;
    QTest::newRow("the first in the window's order")
        << QStringList{"txtHomeOfsVel 1 61", "txtInpLimit 0 256"} << "txtInpLimit" << 0;
    QTest::newRow("a stroke beyond its pulses") << QStringList{"txtAxisMmStroke 1 9999"} << "txtAxisMmStroke" << 1;
    QTest::newRow("an actuator stroke list") << QStringList{"comboActStroke 1 700"} << "comboActStroke" << 1;
    QTest::newRow("SM TIMER 0 as read") << QStringList{"txtSmTimeoutTimer 0 0"} << "txtSmTimeoutTimer" << 0;
}

// The write refuses with its message as ever; the field it refused first
// then has the focus with its text selected, ready to be typed over.
void TestParaFlows::refusedFieldTakesFocus()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, field);
    QFETCH(int, axis);
    WriteWorld world;
    // The window is shown and made active, so focusWidget reflects what the write did.
    world.w.show();
    world.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&world.w));
    for (const QString &t : typed) {
        const QStringList parts = t.split(QLatin1Char(' '));
        // Each entry reads "control axis text". The control name must be one CtlByName knows,
        // since the result is dereferenced directly.
        world.w.SetText(*ParaForm::CtlByName(parts[0]), parts[1].toInt(), parts[2]);
    }
    // The focus starts on the write button, so finding it on the field afterwards proves the
    // refusal moved it there.
    world.w.cmdParaWrite->setFocus();
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 470
    world.w.cmdParaWrite_Click();

    // Every row is refused with the out-of-range message after 470, and stops before "0RA".
    QCOMPARE(Dialogs::ShownTexts(), (QStringList{ResText(470), ResLines({1524, 1525})}));
    QVERIFY(!world.f.sim.frames().contains("0RA"));
    QWidget *expected = world.w.Widget(*ParaForm::CtlByName(field), axis);
    QVERIFY(expected);
    QWidget *focused = world.w.focusWidget();
    // The focus may sit on a child of the expected widget, such as the line edit inside an
    // editable combo box.
    QVERIFY(focused == expected || expected->isAncestorOf(focused));
    auto *edit = qobject_cast<QLineEdit *>(expected);
    // For a combo box, the text and the selection are read from its line edit.
    if (auto *list = qobject_cast<QComboBox *>(expected))
        edit = list->lineEdit();
    QVERIFY(edit);
    QVERIFY(!edit->text().isEmpty());
    // The whole text is selected, so typing replaces it.
    QCOMPARE(edit->selectedText(), edit->text());
}

void TestParaFlows::controllerChoiceKeptAsItStands_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("row");   // of the parameter file
    QTest::addColumn<bool>("written");
    // `block` and `byte` locate the controller's field, and `row` is its row in the parameter
    // file. Only the PG FUNCTION value is allowed by the check and so gets written.
    QTest::newRow("EMG LOGIC 5") << 0 << 6 << 5 << "optEmgLogic" << 0 << 31 << false;
    QTest::newRow("PPUT Write 2") << 0 << 7 << 2 << "optStopPause" << 0 << 34 << false;
    QTest::newRow("POS/PRG 2") << 0 << 9 << 2 << "optPosPrg" << 0 << 33 << false;
    QTest::newRow("GRP ENABLE 2") << 0 << 3 << 2 << "comboEtcGrpEnable" << 0 << 17 << false;
    QTest::newRow("ZONE ENABLE 3 of axis 2") << 6 << 9 << 3 << "comboZoneEnable" << 1 << 20 << false;
    QTest::newRow("PG FUNCTION 2 of axis 2") << 6 << 8 << 2 << "comboPgFunc" << 1 << 14 << true;
}

// A controller's value that is none of its list's or option pair's
// entries reads into the window as it stands, marked when the check
// refuses it, and the write is then refused with it unchanged; one the
// check allows is written back as it was read.
void TestParaFlows::controllerChoiceKeptAsItStands()
{
    QFETCH(int, block);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(QString, field);
    QFETCH(int, axis);
    QFETCH(int, row);
    QFETCH(bool, written);
    WriteWorld world;
    const Ctl c = *ParaForm::CtlByName(field);
    // The odd value is placed in the controller before the read, so the window receives it from
    // the reply.
    SimOnline::SetBlockField(world.f.sim, block, byte, 1, quint32(value));
    // The read first asks whether to save the window's values. No goes straight to reading.
    Dialogs::QueueAnswer(MsgAnswer::No); // no save of the window's values first
    world.w.cmdParaRead_Click();
    // The value shows as its plain number, not mapped to any list entry. It is marked exactly when
    // the check refuses it.
    QCOMPARE(world.w.Text(c, axis), QString::number(value));
    QCOMPARE(world.w.IsMarked(c, axis), !written);
    Dialogs::ClearScript();
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 470
    Dialogs::QueueAnswer(MsgAnswer::No);  // 685
    world.w.cmdParaWrite_Click();
    // Either way the controller's field keeps the value that was read, and ParaSet holds it in the
    // file row. When the value is written, it is written back unchanged.
    QCOMPARE(SimParaBlocks::StoreCount(world.f.sim) > 0, written);
    QCOMPARE(SimOnline::BlockField(world.f.sim, block, byte, 1), quint32(value));
    QCOMPARE(ParaFile::ParaSetCell(Paradata().ParaSet, row, axis), ValueCell(value));
    if (written) {
        QCOMPARE(Dialogs::ShownTexts().last(), completion());
        return;
    }
    // A refused value stops after 470 with the range message, before question 685 is reached.
    QCOMPARE(Dialogs::ShownTexts(), (QStringList{ResText(470), ResLines({1524, 1525})}));
}

void TestParaFlows::writeFromOffline_data()
{
    QTest::addColumn<bool>("portOpens");
    QTest::newRow("goes online and stays") << true;
    QTest::newRow("the port will not open") << false;
}

void TestParaFlows::writeFromOffline()
{
    QFETCH(bool, portOpens);
    WriteWorld world;
    // The write starts offline. It must open the port itself before anything is sent.
    App().OfflineFlag = true;
    if (!portOpens) {
        // Points port 7 at a path that does not exist, so opening it fails.
        qputenv("REZ4_PORT7", "/nonexistent/rez4-port");
        App().PortNo = 7;
    }
    Dialogs::QueueAnswer(MsgAnswer::Yes); // 470
    Dialogs::QueueAnswer(MsgAnswer::No);  // 685
    world.w.cmdParaWrite_Click();
    const QString portText = Comm::PortOpenFailureText();
    qunsetenv("REZ4_PORT7");
    // A write that opened the port stays online afterwards; a failed open leaves the window
    // offline.
    QCOMPARE(App().OfflineFlag, !portOpens);
    QCOMPARE(SimParaBlocks::StoreCount(world.f.sim), portOpens ? 1 : 0);
    // A port that will not open is said once, after the question.
    QCOMPARE(Dialogs::ShownTexts().last(), portOpens ? completion() : portText);
    if (!portOpens)
        QCOMPARE(Dialogs::ShownTexts().count(portText), 1);
    // Ended before the fields were taken in.
    if (!portOpens)
        QCOMPARE(Paradata().ParaSet.ParaAxisLead[0], int16_t(0));
}

void TestParaFlows::takeOverFindsPositionsOutOfRange()
{
    WriteWorld world;
    // A fresh position grid in mm, showing rows 1 and 2, so the take-over has positions to check
    // against the new stroke.
    PosiGrid::ResetGrid();
    ResetPosiState();
    App().PrgModeFlag = false;
    App().DispMmUnit = true;
    PosiTables::InitPosiData();
    App().DispNoStart = 1;
    App().DispNoEnd = 2;
    PosiGrid::FillGridByMode();
    // Beyond the written stroke of axis 1 (8000 pulses, 120 mm).
    PosiGrid::Grid().SetText(2, 4, QStringLiteral("150.000"));
    // Yes to both 470 and 685, so the written setting is taken over and the positions are checked.
    Dialogs::QueueAnswer(MsgAnswer::Yes);
    Dialogs::QueueAnswer(MsgAnswer::Yes);
    world.w.cmdParaWrite_Click();
    const QStringList texts = Dialogs::ShownTexts();
    // The out-of-range message 1526 comes just before the completion.
    QCOMPARE(texts.mid(texts.size() - 2), (QStringList{ResText(1526), completion()}));
}

// ---------------------------------------------------------------- verifying

void TestParaFlows::verifyAgainstController()
{
    WriteWorld world;
    // A write first, so the controller holds exactly the window's values.
    Dialogs::QueueAnswer(MsgAnswer::Yes);
    Dialogs::QueueAnswer(MsgAnswer::No);
    world.w.cmdParaWrite_Click();
    QCOMPARE(Dialogs::ShownTexts().last(), completion());
    Dialogs::ClearScript();

    // What was written reads back the same.
    world.w.cmdCompareCT_Click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{QStringLiteral("Result of Verify - OK")});

    // A single value changed in the window: only its section, no axis number.
    Dialogs::ClearScript();
    // HOME OUT is a single value, so the NG line gives its section and name only.
    world.w.SetText(Ctl::txtHomeOut, 0, QStringLiteral("5"));
    world.w.cmdCompareCT_Click();
    QCOMPARE(Dialogs::ShownTexts(),
             QStringList{QStringLiteral("Result of Verify - NG\r\n<Etc Parameter> :HOME OUT,\r\n")});
    QVERIFY(!App().BusyFlag);
}

void TestParaFlows::verifyStopsBeforeReading_data()
{
    QTest::addColumn<bool>("againstFile");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("controller, empty field") << false << "empty" << QStringList{ResLines({7, 8})};
    QTest::newRow("file, empty field") << true << "empty" << QStringList{ResLines({7, 8})};
    QTest::newRow("file, Cancel at 679") << true << "cancel679" << QStringList{ResText(679)};
    QTest::newRow("file, dialog cancelled") << true << "cancelDialog" << QStringList{ResText(679)};
    QTest::newRow("file, a row given twice")
        << true << "damaged"
        << QStringList{ResText(679), ResText(681) + QStringLiteral("\r\n") + ResText(9475).arg(42)};
}

void TestParaFlows::verifyStopsBeforeReading()
{
    QFETCH(bool, againstFile);
    QFETCH(QString, how);
    QFETCH(QStringList, shown);
    WriteWorld world;
    OtherWindow other;
    // A snapshot taken before the flow, to prove no stopping point touched the file table.
    const ParaTable before = Paradata().ParaFileTable;
    if (how == QLatin1String("empty"))
        world.w.SetText(Ctl::txtAxisLead, 1, QString());
    if (how == QLatin1String("cancel679"))
        Dialogs::QueueAnswer(MsgAnswer::Cancel);
    const bool damaged = how == QLatin1String("damaged");
    if (damaged) {
        // The window's own values, the last row given twice.
        world.w.TakeInParameterValues();
        const QString file = ParaFile::ParaFileText(Paradata().ParaSet);
        // Searching backward from the third character from the end skips the trailing CRLF. For
        // "a\r\nb\r\n" the search starts at index 3, finds the CRLF at 1, and mid(3) gives
        // "b\r\n", the last line with its ending.
        const QString last = file.mid(file.lastIndexOf(QStringLiteral("\r\n"), -3) + 2);
        // OK answers question 679, after which the damaged file is offered to the file dialog.
        Dialogs::QueueAnswer(MsgAnswer::Ok);
        Dialogs::QueueFileName(world.f.env.writeSjis(QStringLiteral("twice.pmt"), file + last));
    }
    if (againstFile)
        world.w.cmdCompareFile_Click();
    else
        world.w.cmdCompareCT_Click();
    QCOMPARE(Dialogs::ShownTexts(), shown);
    // No row sends a single frame, whether it stops on the field check, on question 679 or on the
    // file.
    QVERIFY(world.f.sim.frames().isEmpty());
    // The file dialog opens only when 679 was accepted: in the cancelled-dialog and damaged rows.
    QCOMPARE(Dialogs::FileDialogTitles().size(), how == QLatin1String("cancelDialog") || damaged ? 1 : 0);
    QVERIFY(Paradata().ParaFileTable == before);
    // Every window has its commands back, not only this one.
    QVERIFY(other.on);
    QVERIFY(world.w.cmdCompareFile->isEnabled());
}

// ---------------------------------------------------------------- files and standard values

void TestParaFlows::saveThenOpen()
{
    WriteWorld world; // offline use of the window: nothing is sent
    App().OfflineFlag = true;
    RecordingShell &shell = TestEnv::Recorder();
    // The shell's take-in hook is wired to this window's own TakeInParameterValues.
    shell.paraFilled = 0;
    shell.paraTake = [&world] { return world.w.TakeInParameterValues(); };
    world.w.SetText(Ctl::txtHomeOffset, 1, QStringLiteral("125"));
    world.w.SetText(Ctl::txtHomeOut, 0, QStringLiteral("7"));
    // The window as it shows its own values.
    QCOMPARE(world.w.TakeInParameterValues(), 0);
    world.w.ShowParameters();
    const QStringList shownFields = fieldTexts(world.w);
    const QString path = world.f.env.path(QStringLiteral("window.pmt"));
    Dialogs::QueueFileName(path);
    world.w.cmdSaveParaFile_Click();
    // A successful save shows message 14 only.
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(14)});

    // Changed after saving, then the file opened: the window as saved.
    world.w.SetText(Ctl::txtHomeOffset, 1, QStringLiteral("1"));
    world.w.SetText(Ctl::txtAxisLead, 0, QStringLiteral("8"));
    world.w.SetText(Ctl::txtHomeOut, 0, QStringLiteral("2"));
    Dialogs::QueueFileName(path);
    world.w.cmdReadParaFile_Click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(14)});
    QCOMPARE(fieldTexts(world.w), shownFields);

    // Verified against the same file: equal; then one value changed.
    Dialogs::ClearScript();
    // OK to 679. The file dialog then carries title 680.
    Dialogs::QueueAnswer(MsgAnswer::Ok);
    Dialogs::QueueFileName(path);
    world.w.cmdCompareFile_Click();
    QCOMPARE(Dialogs::FileDialogTitles(), QStringList{ResText(680)});
    QCOMPARE(Dialogs::ShownTexts(), (QStringList{ResText(679), QStringLiteral("Result of Verify - OK")}));
    Dialogs::ClearScript();
    // A changed axis-2 jog speed shows as JOGVEL(2) in the AXIS section.
    world.w.SetText(Ctl::txtJogHighVel, 1, QStringLiteral("30"));
    Dialogs::QueueAnswer(MsgAnswer::Ok);
    Dialogs::QueueFileName(path);
    world.w.cmdCompareFile_Click();
    QCOMPARE(Dialogs::ShownTexts().value(1),
             QStringLiteral("Result of Verify - NG\r\n<AXIS Parameter> :JOGVEL(2),\r\n"));
    QVERIFY(world.f.sim.frames().isEmpty());
}

void TestParaFlows::openRefusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("text");  // the file; "-" = the dialog cancelled, else a change of the
                                           // window's own file (below)
    QTest::addColumn<QStringList>("shown");
    const QString failed = ResText(681) + QStringLiteral("\r\n");
    // The model name in the header differs, so the file is refused before its sections are read.
    QTest::newRow("another model") << QByteArray("\"RE-Z2\",\"PRM\"\r\n5\r\n") << QStringList{ResLines({22, 20})};
    QTest::newRow("damaged") << QByteArray("\"RE-Z4\",\"PRM\"\r\n5\r\n\"HOME\",6,4\r\n1,2\r\n")
                             << QStringList{failed + ResText(9472).arg(4).arg(2).arg(4)};
    QTest::newRow("a value the set cannot hold")
        << QByteArray("lead 99999")
        << QStringList{failed + ResText(9473).arg(12).arg(4).arg(QStringLiteral("99999")).arg(-32768).arg(32767)};
    QTest::newRow("a fraction in a whole row")
        << QByteArray("lead 7.5")
        << QStringList{failed + ResText(9473).arg(12).arg(4).arg(QStringLiteral("7.5")).arg(-32768).arg(32767)};
    QTest::newRow("a garbage line after the last section")
        << QByteArray("garbage") << QStringList{failed + ResText(9475).arg(42)};
    QTest::newRow("no SPECIAL section")
        << QByteArray("four sections") << QStringList{failed + ResText(9517).arg(QStringLiteral("SPECIAL"))};
    // "-" queues no file name, so the open ends with nothing shown.
    QTest::newRow("dialog cancelled") << QByteArray("-") << QStringList{};
}

void TestParaFlows::openRefusesOtherFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, shown);
    WriteWorld world;
    App().OfflineFlag = true;
    OtherWindow other;
    // The window's values are taken in first, so setBefore and fieldsBefore describe the same
    // state.
    world.w.TakeInParameterValues();
    const ParaSetData setBefore = Paradata().ParaSet;
    const CtAxisData ctBefore = Paradata().Ct;
    const QStringList fieldsBefore = fieldTexts(world.w);
    // These rows start from a valid file of a slightly different set: axis-4 lead 7 and axis-1
    // home speed 33. ParaSet is restored right after the text is built.
    if (text.startsWith("lead ") || text == "garbage" || text == "four sections") {
        // A good file of another set but for what the row says.
        Paradata().ParaSet.ParaAxisLead[3] = 7;
        Paradata().ParaSet.ParaHomeVel[0] = 33;
        QString file = ParaFile::ParaFileText(Paradata().ParaSet);
        Paradata().ParaSet = setBefore;
        if (text.startsWith("lead ")) {
            // The first ",7\r\n" after the "AXIS" header is the axis-4 lead of 7. Its 7 is
            // replaced by the text after "lead ".
            const int at = file.indexOf(QStringLiteral("\"AXIS\""));
            const int lead = file.indexOf(QStringLiteral(",7\r\n"), at);
            QVERIFY(lead > 0);
            file.replace(lead, 4, QLatin1Char(',') + QString::fromLatin1(text.mid(5)) + QStringLiteral("\r\n"));
        } else if (text == "garbage") {
            file += QStringLiteral("x\r\n");
        } else {
            // Everything from "SPECIAL" on is cut off, and the header's 5 becomes 4.
            file = file.left(file.indexOf(QStringLiteral("\"SPECIAL\"")));
            file.replace(QStringLiteral("\r\n5\r\n"), QStringLiteral("\r\n4\r\n"));
        }
        Dialogs::QueueFileName(world.f.env.writeSjis(QStringLiteral("bad.pmt"), file));
    } else if (text != "-") {
        // Written as raw bytes rather than through writeSjis.
        Dialogs::QueueFileName(world.f.env.writeFile(QStringLiteral("other.pmt"), text));
    }
    world.w.cmdReadParaFile_Click();
    QCOMPARE(Dialogs::ShownTexts(), shown);
    // A refused or cancelled open changes neither the fields, nor ParaSet, nor the controller's
    // device sizes and strokes, and it switches the other windows back on.
    QCOMPARE(fieldTexts(world.w), fieldsBefore);
    QCOMPARE(ParaFile::ParaFileText(Paradata().ParaSet), ParaFile::ParaFileText(setBefore));
    QVERIFY(Paradata().Ct.CtDevSize == ctBefore.CtDevSize && Paradata().Ct.CtDevStroke == ctBefore.CtDevStroke);
    QVERIFY(other.on);
}

void TestParaFlows::standardValues_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("two axes chosen") << false;
    QTest::newRow("cancelled") << true;
}

void TestParaFlows::standardValues()
{
    QFETCH(bool, cancel);
    WriteWorld world;
    App().OfflineFlag = true;
    // Offline with all four axes in use and freshly filled fields. Axis 3's lead is then set to 9
    // to see whether it survives.
    App().AxisNotUsed = {false, false, false, false};
    App().AxisCount = 4;
    world.w.MarkValidAxes();
    FillValidParaFields(world.w);
    world.w.SetText(Ctl::txtAxisLead, 2, QStringLiteral("9"));
    const QStringList fieldsBefore = fieldTexts(world.w);
    bool backOffered = false;
    // Drives the actuator dialog in place of a user. It records whether Back was offered, then
    // either cancels or picks list entry 1 and presses Set, and returns the dialog's result.
    Dialogs::PushModalHandler([cancel, &backOffered](QDialog &d) {
        auto &dev = static_cast<OfflineActuatorWindow &>(d);
        dev.show();
        backOffered = dev.cmdDeviceBack->isEnabled();
        if (cancel) {
            QTest::mouseClick(dev.cmdDeviceCancel, Qt::LeftButton);
        } else {
            dev.comboAxisSelect->setCurrentIndex(1);
            dev.comboAxisSelect_Click();
            QTest::mouseClick(dev.cmdDeviceSet, Qt::LeftButton);
        }
        return dev.result();
    });
    world.w.cmdIniPrm_Click();
    // The Back button is never enabled when the dialog is opened from here.
    QVERIFY(!backOffered);
    if (cancel) {
        // A cancel leaves both the fields and all four axes as they were.
        QCOMPARE(fieldTexts(world.w), fieldsBefore);
        QCOMPARE(App().AxisNotUsed, (std::array<bool, 4>{false, false, false, false}));
        return;
    }
    // Choosing entry 1 leaves axes 1 and 2 in use.
    QCOMPARE(App().AxisNotUsed, (std::array<bool, 4>{false, false, true, true}));
    // Axes 1 and 2 carry their actuator's standard lead; axis 3, now unused,
    // keeps what it showed.
    QCOMPARE(world.w.Text(Ctl::txtAxisLead, 0), QString::number(Paradata().ParaSet.ParaAxisLead[0]));
    QVERIFY(world.w.Text(Ctl::txtAxisLead, 0) != QStringLiteral("6"));
    QCOMPARE(world.w.Text(Ctl::txtAxisLead, 2), QStringLiteral("9"));
    // Only the actuator window's own question about the axis count.
    QCOMPARE(Dialogs::ShownTexts().size(), 1);
    QVERIFY(!Dialogs::ShownTexts().contains(ResText(36)));
    QVERIFY(world.f.sim.frames().isEmpty());
}

QTEST_MAIN(TestParaFlows)
#include "tst_paraflows.moc"
