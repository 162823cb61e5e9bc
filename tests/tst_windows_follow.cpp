// Every open window shows what is current after each way the state
// changes (an actuator change, a unit change, going online, a parameter
// write taken over), and what the user typed is never thrown away without
// a question: every command that replaces a window's data (Read from C/T,
// File open, the standard values, a parameter set taken in by another
// window's command, the controller's other mode) asks the window's close
// question first when the window holds changes neither saved nor written.
// Yes saves them and goes on once they are saved, No goes on, Cancel keeps
// everything as it was; a window holding no change is replaced without a
// word and shows what replaced it.
#include <QtTest>

#include "app/MainWindow.h"
#include "app/OptionsDialog.h"
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "grpsm/GrpSmFiles.h"
#include "grpsm/GrpSmTables.h"
#include "link/Engine.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "paradata/UnitTexts.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiEdit.h"
#include "posi/PosiFile.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "sim/SimCommands.h"
#include "sim/SimFull.h"
#include "support/Choices.h"
#include "support/MainScope.h"
#include "support/RecordingPrinter.h"
#include "support/SimOnlineFixture.h"
#include "ui/device/ActuatorWindows.h"
#include "ui/grpsm/GroupWindow.h"
#include "ui/grpsm/SequenceMacroWindow.h"
#include "ui/online/GoOnline.h"
#include "ui/paraedit/ParameterWindow.h"
#include "ui/posi/PositionRangeDialogs.h"
#include "ui/posi/PositionWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using Platform::MsgAnswer;
using Platform::ResLines;
using Platform::ResText;
using Ctl = ParaForm::Ctl;
namespace Dlg = Platform::Dialogs;

namespace {

// Lists of the program's folder: " 28L" actuators of 50 and 100 mm, lead 2,
// and a " 28H" of 100 mm, lead 6.
const char *kDevices = "3\r\n"
                       "\" 28L-050\",2,400,1,1\r\n"
                       "\" 28L-100\",2,400,1,1\r\n"
                       "\" 28H-100\",6,400,1,1\r\n";
const char *kAxisList = "\"RE-Z4\",\"QZ-STDPRM\",3,0\r\n"
                        "\" 28L-050\",200,50,20,10,10,0,10000,2,400,20,0,\" 28L050\"\r\n"
                        "\" 28L-100\",200,50,20,10,10,0,20000,2,400,20,0,\" 28L100\"\r\n"
                        "\" 28H-100\",200,50,20,10,10,0,6666,6,400,20,0,\" 28H100\"\r\n";
const char *kCommon =
    "\"RE-Z4\",\"QZ-CMNPRM\",3\r\n"
    "\"PG\",2,3\r\n"
    "\"FUNCTION\",0,1\r\n"
    "\"ALM\",100,200\r\n"
    "\"ETC\",9,3\r\n"
    "\"HOME OUT\",0,0\r\n\"GRP ENABLE\",0,0\r\n\"SM TIMEOUT\",0,0\r\n\"SM TIMER\",10,0\r\n"
    "\"ZONE ENABLE\",0,0\r\n\"ZONE1\",0,0\r\n\"ZONE2\",0,0\r\n\"IN-P WID\",5,0\r\n\"HOLD TIME\",7,0\r\n"
    "\"SPECIAL\",10,3\r\n"
    "\"Auto start\",0,0\r\n\"AXIS\",15,0\r\n\"AUTO HOME\",0,0\r\n\"PG TIMER\",3,0\r\n\"LS TIMER\",4,0\r\n"
    "\"SOFT LIMIT\",1,0\r\n\"EMG LOGIC\",0,0\r\n\"ALM1 CLEAR\",0,0\r\n\"POS/PRG\",0,0\r\n\"PPUT Write\",0,0\r\n";

// A session started online against the whole simulated controller (four
// " 28L" 100 mm axes, the PC's setting the same, HOME OFFSET 180), the main
// window with its position window; the lists above in the program's folder.
struct Session {
    SimOnline::Fixture f{true};
    SimCmdModel model;
    std::unique_ptr<MainScope> s;

    enum class Start { Online, OfflinePositioner, OfflineProgram };
    explicit Session(Start start = Start::Online)
    {
        const QString programFolder = Platform::AppFolder();
        SimFull::InstallAll(f.sim, model);
        // SM TIMER in its range, so the controller's values pass the checks.
        SimOnline::SetBlockField(f.sim, 0, 5, 1, 10);
        // The controller's HOME OFFSET differs from the standard value.
        SimOnline::AxisParameters own;
        own.homeOffset = 180;
        for (int a = 0; a < 4; ++a)
            SimOnline::SetAxisParameters(f.sim, a, own);
        Platform::SetAppFolder(f.env.dir());
        f.env.writeSjis(QStringLiteral("nqzdevice.lst"), QString::fromLatin1(kDevices));
        f.env.writeSjis(QStringLiteral("qzdevice.lst"), QString::fromLatin1(kDevices));
        f.env.writeSjis(QStringLiteral("tq7nqzstpr.lst"), QString::fromLatin1(kAxisList));
        f.env.writeSjis(QStringLiteral("tq7qzstpr.lst"), QString::fromLatin1(kAxisList));
        f.env.writeSjis(QStringLiteral("tq7cmstpr.lst"), QString::fromLatin1(kCommon));
        QFile::copy(QDir(programFolder).filePath(QStringLiteral("Command.lst")), f.env.path(QStringLiteral("Command.lst")));
        Paradata().BlockStepWaitMs = 0;
        PosiGrid::ResetGrid();
        s = std::make_unique<MainScope>();
        s->main.ShowPosiWindowOnce();
        if (start == Start::Online) {
            Choices::Queue({0});
        } else {
            if (start == Start::OfflineProgram)
                SimOnline::SetProgramMode(f.sim, true);
            Choices::Queue({1, start == Start::OfflineProgram ? 1 : 0, 0});
            Choices::QueueActuatorWindow();
        }
        Online::CtConnectAtStart();
        Dlg::ClearScript();
        Choices::Clear();
    }
    ~Session() { s.reset(); }
    MainWindow &main() { return s->main; }
    QString path(const QString &name) const { return f.env.path(name); }
    QStringList frames() const { return f.sim.framesOf(""); }
};

QLineEdit *box(ParameterWindow *w, Ctl c, int axis = 0) { return qobject_cast<QLineEdit *>(w->Widget(c, axis)); }

// The parameter window shown, holding the controller's parameters.
ParameterWindow *parameterWindowRead(Session &s)
{
    ParameterWindow *w = ParameterWindow::Instance();
    s.main().ShowChild(w);
    w->cmdParaRead->click();   // the save question of a filled window is not asked before the first read
    Dlg::ClearScript();
    return w;
}

// HOME OFFSET of axis 1 typed as the user types it.
void typeOffset(ParameterWindow *w)
{
    QLineEdit *offset = box(w, Ctl::txtHomeOffset);
    offset->selectAll();
    QTest::keyClicks(offset, QStringLiteral("150"));
}

// HOME OFFSET of axis 1 as a parameter file holds it.
std::optional<double> savedOffset(const QString &path)
{
    const auto text = ItemFile::LoadText(path);
    if (!text)
        return std::nullopt;
    const auto table = ParaFile::ParseParaFileText(*text);
    if (!table)
        return std::nullopt;
    return (*table)[1][0].toDouble();
}

// A parameter file of " 28L-100" actuators of lead 4 and HOME OFFSET 300 on
// every axis.
QString leadFourFile(Session &s)
{
    ParaSetData set = Paradata().ParaSet;
    for (int a = 0; a < 4; ++a) {
        set.ParaAxisLead[a] = 4;
        set.ParaHomeOffset[a] = ValueCell(300);
    }
    const QString path = s.path(QStringLiteral("lead4.pmt"));
    if (!ItemFile::SaveText(path, ParaFile::ParaFileText(set)))
        return QString();
    return path;
}

// A parameter file of " 28H-100" actuators (lead 6, 6666 pulses of stroke)
// on every axis.
QString highSpeedFile(Session &s)
{
    ParaSetData set = Paradata().ParaSet;
    for (int a = 0; a < 4; ++a) {
        set.ParaActuator[a] = ValueCell(QStringLiteral(" 28H100"));
        set.ParaAxisLead[a] = 6;
        set.ParaAxisPulse[a] = 400;
        set.ParaAxisStroke[a] = ValueCell(6666);
    }
    const QString path = s.path(QStringLiteral("high.pmt"));
    if (!ItemFile::SaveText(path, ParaFile::ParaFileText(set)))
        return QString();
    return path;
}

// The offline actuator window answered with every axis of `stroke` mm (of
// `speed`, when given) and Set.
void queueActuatorChoice(int stroke, const QString &speed = QString())
{
    Dlg::PushModalHandler([stroke, speed](QDialog &d) {
        auto *w = qobject_cast<OfflineActuatorWindow *>(&d);
        if (!w)
            return 0;
        w->show();
        for (int a = 0; a < 4; ++a) {
            if (!speed.isEmpty())
                w->comboDeviceSpeed[a]->setEditText(speed);
            w->comboDeviceStroke[a]->setEditText(QString::number(stroke));
        }
        w->cmdDeviceSet_Click();
        return w->result();
    });
}

// Change and Write of " 28H" 100 mm actuators on all four axes.
void writeHighActuators()
{
    auto *online = new OnlineActuatorWindow;
    online->show();
    online->comboAxisSelect->setCurrentIndex(3);
    online->comboAxisSelect_Click();
    for (int a = 0; a < 4; ++a) {
        online->comboDeviceSpeed[a]->setEditText(QStringLiteral("H"));
        online->comboDeviceStroke[a]->setEditText(QStringLiteral("100"));
    }
    online->cmdPrmCtWrite->click();
}

// The simulated controller's actuators made " 28H" 100 mm (lead 6).
void controllerHigh(Session &s)
{
    SimOnline::Actuator h;
    h.speed = 'H';
    h.lead = 6;
    h.maxPulse = 6666;
    for (int a = 0; a < 4; ++a)
        SimOnline::SetActuator(s.f.sim, a, h);
}

// The offline device setting taking " 28H" 100 mm actuators, chosen in the
// actuator window or from a parameter file of them.
void offlineSettingHigh(Session &s, bool file)
{
    Choices::Queue({file ? 1 : 0});
    if (file)
        Dlg::QueueFileName(highSpeedFile(s));
    else
        queueActuatorChoice(100, QStringLiteral("H"));
    s.main().mnuSettingDeviceOffline_Click();
}

// Positions 1 to 3 at 20, 40 and 60 mm on every axis (4000, 8000 and 12000
// pulses at lead 2), as read or opened: nothing changed.
void threePositions()
{
    AppState &app = App();
    app.DispMmUnit = true;
    PosiTables::InitPosiData();
    auto &p = Posi();
    for (int n = 1; n <= 3; ++n) {
        for (int a = 0; a < 4; ++a) {
            p.PosiData[size_t(n)][PosiField::Position(a)] = ValueCell(4000 * n);
            p.PosiDataDisp[size_t(n)][size_t(a)] = 4000 * n;
            p.PosiDataDisp[size_t(n)][size_t(a) + 4] = 20.0 * n;
        }
    }
    app.DispNoStart = 1;
    app.DispNoEnd = 3;
    PosiGrid::FillGridByMode();
    p.DataChanged = false;
}

// The user's click on a cell of the position grid.
void clickCell(PositionWindow *posi, int row, int col)
{
    PosiGrid::Grid().SetCurrent(row, col);
    posi->CellChangeProc();
}

// The options dialog answered with the unit chosen and OK.
void chooseUnit(MainWindow &main, bool mm)
{
    Dlg::PushModalHandler([mm](QDialog &d) {
        auto *o = qobject_cast<OptionsDialog *>(&d);
        if (!o)
            return 0;
        o->optDisplayUnit[mm ? 1 : 0]->setChecked(true);
        o->cmdOK->click();
        return o->result();
    });
    main.mnuViewOptions_Click();
}

} // namespace

class TestWindowsFollow : public QObject {
    Q_OBJECT
private slots:
    void limitsAndReadingsFollowEveryChange_data();
    void limitsAndReadingsFollowEveryChange();
    void unitChangeTakesEveryRow_data();
    void unitChangeTakesEveryRow();
    void goingOnlineKeepsThePositions_data();
    void goingOnlineKeepsThePositions();
    void commandsThatGoOnlineLeaveTheWindowsOnline_data();
    void commandsThatGoOnlineLeaveTheWindowsOnline();
    void replacingCommandsAskFirst_data();
    void replacingCommandsAskFirst();
    void parametersTakenElsewhereAskFirst_data();
    void parametersTakenElsewhereAskFirst();
    void namesFollowEveryChange_data();
    void namesFollowEveryChange();
};

void TestWindowsFollow::limitsAndReadingsFollowEveryChange_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("col");                 // of the cell clicked, a position column
    QTest::addColumn<bool>("talksToController");  // whose answers clear the panel
    QTest::newRow("Change and Write") << "Change and Write" << 4 << true;
    QTest::newRow("offline setting, actuators") << "offline setting, actuators" << 4 << false;
    QTest::newRow("offline setting, parameter file") << "offline setting, parameter file" << 4 << false;
    QTest::newRow("going online, the controller's actuators") << "going online" << 4 << true;
    QTest::newRow("unit changed to pulses") << "unit" << 4 << false;
    QTest::newRow("parameters written and taken over") << "parameter write" << 4 << true;
    QTest::newRow("position file without axis 3, its actuators") << "position file" << 16 << false;
}

// The status bar's input range of the position cell the user clicked, and
// the present positions the teaching tab read, after each way the unit or
// the actuators change: both as they now are (the limits of the new
// actuator or unit, the reading in the new lead or unit, nothing for an
// axis no longer in use), never the old ones.
void TestWindowsFollow::limitsAndReadingsFollowEveryChange()
{
    QFETCH(QString, way);
    QFETCH(int, col);
    QFETCH(bool, talksToController);
    Session s;
    for (int a = 0; a < 4; ++a)
        s.model.presentPos[size_t(a)] = 4000;
    PositionWindow *posi = s.main().PosiWindow();
    threePositions();
    QCOMPARE(posi->JogCtl->ReadnDisp_PresentPos(), 0);
    const int axis = (col - 1) / 6;
    const QString readingBefore = posi->lblPosi[size_t(axis)]->text();
    QCOMPARE(readingBefore, QStringLiteral("  20.000"));
    clickCell(posi, 2, col);
    const QString hintBefore = s.main().PanelText(1);
    QCOMPARE(hintBefore, PosiEdit::InputRangeText(col));
    QVERIFY(!hintBefore.isEmpty());

    if (way == QLatin1String("Change and Write")) {
        writeHighActuators();
        QCOMPARE(Dlg::ShownTexts().value(Dlg::ShownTexts().size() - 1), ResText(1527));
    } else if (way.startsWith(QLatin1String("offline setting"))) {
        offlineSettingHigh(s, way.endsWith(QLatin1String("file")));
    } else if (way == QLatin1String("going online")) {
        Dlg::QueueAnswer(MsgAnswer::Ok);   // offline, as asked
        s.main().mnuSettingOffline_Click();
        QVERIFY(App().OfflineFlag);
        clickCell(posi, 2, col);   // the panel shows the hint again
        controllerHigh(s);
        Choices::Queue({0});   // the controller's setting is read
        s.main().mnuSettingOnline_Click();
        QVERIFY(!App().OfflineFlag);
    } else if (way == QLatin1String("unit")) {
        chooseUnit(s.main(), false);
        QVERIFY(!App().DispMmUnit);
    } else if (way == QLatin1String("parameter write")) {
        ParameterWindow *w = parameterWindowRead(s);
        for (int a = 0; a < 4; ++a) {
            QLineEdit *lead = box(w, Ctl::txtAxisLead, a);
            lead->selectAll();
            QTest::keyClicks(lead, QStringLiteral("6"));
        }
        w->cmdParaWrite->click();   // Yes to the write and to taking the setting over
        QCOMPARE(Paradata().DevSetting.DevLead[0], 6);
    } else {
        auto names = PosiFile::DeviceNamesOfSetting();
        names[2].clear();
        App().PosiNoStart = 1;
        App().PosiNoEnd = 3;
        const QString file = s.path(QStringLiteral("axes.qzd"));
        QVERIFY(PosiFile::WritePosiFile(file, names));
        Dlg::QueueFileName(file);
        Choices::Queue({1});
        s.main().mnuFileOpenPosi_Click();
        QVERIFY(App().AxisNotUsed[2]);
    }

    // The link's answers clear the panel; then it shows nothing, which is
    // no stale limit either.
    const bool axisGone = App().AxisNotUsed[size_t(axis)];
    const QString hintNow = axisGone ? QString() : PosiEdit::InputRangeText(col);
    const QString panel = s.main().PanelText(1);
    QVERIFY2(panel == hintNow || (talksToController && panel.isEmpty()), qPrintable(panel));
    QVERIFY2(hintNow != hintBefore, qPrintable(hintNow));
    const QString readingNow = axisGone ? QString() : *UnitTexts::PresentPosText(axis, 4000);
    QVERIFY2(readingNow != readingBefore, qPrintable(readingNow));
    QCOMPARE(posi->lblPosi[size_t(axis)]->text(), readingNow);
}

void TestWindowsFollow::unitChangeTakesEveryRow_data()
{
    QTest::addColumn<int>("lastFirst");   // the range the last operation chose
    QTest::addColumn<int>("lastEnd");
    QTest::newRow("the last operation's range is the grid's") << 1 << 3;
    QTest::newRow("the last operation took position 1 alone") << 1 << 1;
    QTest::newRow("the last operation's range reaches past the grid") << 1 << 10;
}

// A unit change converts every position the grid holds, whatever range an
// earlier operation chose: a value typed into any row is taken in the new
// unit, and a grid of valid positions is never refused.
void TestWindowsFollow::unitChangeTakesEveryRow()
{
    QFETCH(int, lastFirst);
    QFETCH(int, lastEnd);
    Session s;
    threePositions();
    PosiGrid::Grid().SetText(4, 4, QStringLiteral("30.000"));   // position 3, axis 1, typed
    App().PosiNoStart = lastFirst;
    App().PosiNoEnd = lastEnd;
    chooseUnit(s.main(), false);
    QCOMPARE(Dlg::ShownTexts(), QStringList{});
    QVERIFY(!App().DispMmUnit);
    const PosiGridModel &g = PosiGrid::Grid();
    QCOMPARE(g.Text(1, 4), ResText(228) + QStringLiteral("1") + ResText(229));
    QCOMPARE(g.Text(2, 4), QStringLiteral("4000"));
    QCOMPARE(g.Text(3, 4), QStringLiteral("8000"));
    QCOMPARE(g.Text(4, 4), QStringLiteral("6000"));
    QCOMPARE(g.Text(4, 10), QStringLiteral("12000"));
}

void TestWindowsFollow::goingOnlineKeepsThePositions_data()
{
    QTest::addColumn<QString>("differs");   // "actuators" or "mode"
    QTest::addColumn<bool>("changed");      // positions typed and not saved
    QTest::addColumn<int>("answer");        // to the save question; -1 none asked
    const int cancel = int(MsgAnswer::Cancel), no = int(MsgAnswer::No), yes = int(MsgAnswer::Yes);
    QTest::newRow("the controller's actuators") << "actuators" << true << -1;
    QTest::newRow("the controller's mode, nothing changed") << "mode" << false << -1;
    QTest::newRow("the controller's mode, changed: Cancel") << "mode" << true << cancel;
    QTest::newRow("the controller's mode, changed: No") << "mode" << true << no;
    QTest::newRow("the controller's mode, changed: Yes") << "mode" << true << yes;
}

// Setting > Online to a controller whose actuators or mode differ, the
// controller's taken: its actuators keep the grid's positions, checked and
// converted by the new actuators as after every other actuator change; its
// other mode, whose grid holds no positions of this one, empties the grid,
// asking first when the positions changed (Cancel: nothing of the
// controller's is taken and the positions stay; Yes: saved first).
void TestWindowsFollow::goingOnlineKeepsThePositions()
{
    QFETCH(QString, differs);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    Session s(Session::Start::OfflinePositioner);
    threePositions();
    if (changed) {
        PosiGrid::Grid().SetText(4, 4, QStringLiteral("30.000"));
        Posi().DataChanged = true;
    }
    if (differs == QLatin1String("actuators")) {
        PosiGrid::Grid().SetText(3, 4, QStringLiteral("80.000"));   // position 2, beyond 50 mm
        SimOnline::Actuator shorter;
        shorter.stroke = 50;
        shorter.maxPulse = 10000;
        SimOnline::SetActuator(s.f.sim, 0, shorter);
        Choices::Queue({0});
    } else {
        SimOnline::SetProgramMode(s.f.sim, true);
        Choices::Queue({0, 1});   // the controller's mode; its actuators disregarded
    }
    if (answer >= 0)
        Dlg::QueueAnswer(MsgAnswer(answer));
    const QString saved = s.path(QStringLiteral("kept.qzd"));
    if (answer == int(MsgAnswer::Yes))
        Dlg::QueueFileName(saved);
    s.main().mnuSettingOnline_Click();

    const PosiGridModel &g = PosiGrid::Grid();
    if (differs == QLatin1String("actuators")) {
        QVERIFY(!App().OfflineFlag);
        QCOMPARE(Paradata().DevSetting.DevStroke[0], 50);
        // Kept and checked: 80 mm lies beyond the new stroke of axis 1.
        QCOMPARE(Dlg::ShownTexts(), QStringList{ResText(1526)});
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.Text(3, 4), QStringLiteral("80.000"));
        QCOMPARE(g.Text(4, 4), QStringLiteral("30.000"));
        QCOMPARE(g.Text(4, 10), QStringLiteral("  60.000"));
        QVERIFY(Posi().DataChanged);
        return;
    }
    QCOMPARE(Dlg::ShownTexts().contains(ResText(391)), answer >= 0);
    if (answer == int(MsgAnswer::Cancel)) {
        QVERIFY(App().OfflineFlag);
        QVERIFY(!App().PrgModeFlag);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.Text(4, 4), QStringLiteral("30.000"));
        QVERIFY(Posi().DataChanged);
        return;
    }
    QVERIFY(!App().OfflineFlag);
    QVERIFY(App().PrgModeFlag);
    QCOMPARE(g.Rows(), 2);
    QVERIFY(!Posi().DataChanged);
    QCOMPARE(App().DataFileName, ResText(213));
    QCOMPARE(QFile::exists(saved), answer == int(MsgAnswer::Yes));
}

void TestWindowsFollow::commandsThatGoOnlineLeaveTheWindowsOnline_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Monitor") << "monitor";
    QTest::newRow("Execute / Stop of Program") << "program task";
}

// A command that goes online on its own in an offline session leaves the
// windows as the link now is: the position window's move and teaching tabs
// on, the Setting menu's Online off and Offline, Online Device Setting and
// Change Controller Mode on.
void TestWindowsFollow::commandsThatGoOnlineLeaveTheWindowsOnline()
{
    QFETCH(QString, command);
    const bool task = command == QLatin1String("program task");
    Session s(task ? Session::Start::OfflineProgram : Session::Start::OfflinePositioner);
    MainWindow &m = s.main();
    QVERIFY(App().OfflineFlag);
    QTabWidget *tabs = m.PosiWindow()->SSTabCommand;
    QVERIFY(!tabs->isTabEnabled(1));
    if (task)
        m.mnuContProgTask_Click();
    else
        m.mnuMonitor_Click();
    QVERIFY(!App().OfflineFlag);
    QVERIFY(tabs->isTabEnabled(1));
    QVERIFY(tabs->isTabEnabled(2));
    QVERIFY(!m.mnuSettingOnline->isEnabled());
    for (QAction *a : {m.mnuSettingOffline, m.mnuSettingDeviceOnline, m.mnuSettingCtMode})
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
}

void TestWindowsFollow::replacingCommandsAskFirst_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");   // to the window's question
    const int cancel = int(MsgAnswer::Cancel), no = int(MsgAnswer::No), yes = int(MsgAnswer::Yes);
    const QList<std::pair<const char *, const char *>> commands{
        {"group", "read"},          {"group", "open"},          {"macro", "read"},
        {"macro", "open"},          {"parameter", "open"},      {"parameter", "standard values"},
        {"parameter", "read, not every box filled"}};
    for (const auto &[window, command] : commands) {
        QTest::addRow("%s, %s: Cancel", window, command) << window << command << cancel;
        QTest::addRow("%s, %s: No", window, command) << window << command << no;
        QTest::addRow("%s, %s: Yes", window, command) << window << command << yes;
    }
}

// Group 5's end, macro 1's first command or HOME OFFSET of axis 1 typed,
// then a command that replaces the window's data: the close question comes
// before anything else. Cancel keeps the typed value with nothing read;
// No shows what the command brought; Yes saves the typed value to a file
// first. A read into a parameter window with empty boxes would lose a value
// typed into another box: it is asked about the same way, and its Yes finds
// the boxes refused by the save, so the value stays.
void TestWindowsFollow::replacingCommandsAskFirst()
{
    QFETCH(QString, window);
    QFETCH(QString, command);
    QFETCH(int, answer);
    Session s;
    const bool read = command.startsWith(QLatin1String("read"));
    const QString saved = s.path(QStringLiteral("saved"));
    QString question;
    std::function<QString()> shown;        // the edited value as the window shows it
    std::function<void()> run;
    QString typed, replaced;               // the value shown: typed, and after the command
    QPointer<QWidget> w;

    if (window == QLatin1String("group")) {
        s.model.groups[5] = {7, 9};
        GrpSm::GroupTable file{};
        for (auto &g : file)
            g = {1, 1};
        file[5] = {11, 12};
        s.f.env.writeSjis(QStringLiteral("file.grp"), GrpSm::FormatGrpFile(file));
        auto *g = new GroupWindow;
        s.main().ShowChild(g);
        w = g;
        // Typed with the focus in the box, as a user types.
        s.main().show();
        s.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.main()));
        g->txtGrpEndNo[4]->setFocus();
        g->txtGrpEndNo[4]->selectAll();
        QTest::keyClicks(g->txtGrpEndNo[4], QStringLiteral("25"));
        question = ResLines({9622, 9623});
        shown = [g] { return g->txtGrpEndNo[4]->text(); };
        typed = QStringLiteral("25");
        replaced = read ? QStringLiteral("9") : QStringLiteral("12");
        run = [g, read, &s] {
            if (read) {
                Dlg::QueueAnswer(MsgAnswer::Ok);   // "Read the Group Data from controller, OK?"
                g->cmdReadGrp->click();
            } else {
                Dlg::QueueFileName(s.path(QStringLiteral("file.grp")));
                g->cmdGrpFileOpen->click();
            }
        };
    } else if (window == QLatin1String("macro")) {
        s.model.macros[1][0] = {3, 5};
        GrpSm::MacroTable file{};
        file[0][GrpSm::MacroCodeCol(1)] = 2;
        file[0][GrpSm::MacroCodeCol(1) + 1] = 4;
        s.f.env.writeSjis(QStringLiteral("file.smd"), GrpSm::FormatSqMcrFile(file));
        auto *m = new SequenceMacroWindow;
        s.main().ShowChild(m);
        w = m;
        QTest::keyClick(m->comboSmCommand[0], Qt::Key_Down);
        m->txtSmData[0]->setFocus();
        m->txtSmData[0]->selectAll();
        QTest::keyClicks(m->txtSmData[0], QStringLiteral("1"));
        question = ResLines({9624, 9625});
        shown = [m] { return QString::number(m->comboSmCommand[0]->currentIndex()); };
        typed = QStringLiteral("1");
        replaced = read ? QStringLiteral("3") : QStringLiteral("2");
        run = [m, read, &s] {
            if (read) {
                Dlg::QueueAnswer(MsgAnswer::Ok);   // "Read ... from controller, OK?"
                m->cmdReadSMfromCt->click();
            } else {
                Dlg::QueueFileName(s.path(QStringLiteral("file.smd")));
                m->cmdSmFileOpen->click();
            }
        };
    } else {
        ParameterWindow *p = nullptr;
        if (read) {
            // Opened before any read: empty boxes, one of them typed into.
            p = ParameterWindow::Instance();
            s.main().ShowChild(p);
        } else {
            p = parameterWindowRead(s);
        }
        w = p;
        typeOffset(p);
        question = ResLines({9620, 9621});
        shown = [p] { return box(p, Ctl::txtHomeOffset)->text(); };
        typed = QStringLiteral("150");
        if (command == QLatin1String("open")) {
            const QString file = leadFourFile(s);
            replaced = QStringLiteral("300");
            run = [p, file] {
                Dlg::QueueFileName(file);
                p->cmdReadParaFile->click();
            };
        } else if (command == QLatin1String("standard values")) {
            replaced = QStringLiteral("200");
            run = [p] {
                queueActuatorChoice(100);
                p->cmdIniPrm->click();
            };
        } else {
            replaced = QStringLiteral("180");   // the controller's
            run = [p] { p->cmdParaRead->click(); };
        }
    }
    QCOMPARE(shown(), typed);

    Dlg::QueueAnswer(MsgAnswer(answer));
    if (answer == int(MsgAnswer::Yes))
        Dlg::QueueFileName(saved);
    const int framesBefore = int(s.frames().size());
    run();

    QVERIFY(w);
    QCOMPARE(Dlg::ShownTexts().value(0), question);
    // A save the boxes refuse keeps the value; the read does not start.
    const bool refusedSave = answer == int(MsgAnswer::Yes) && window == QLatin1String("parameter") && read;
    const bool keeps = answer == int(MsgAnswer::Cancel) || refusedSave;
    QCOMPARE(shown(), keeps ? typed : replaced);
    if (keeps && read)
        QCOMPARE(int(s.frames().size()), framesBefore);
    const bool savedFile = answer == int(MsgAnswer::Yes) && !refusedSave;
    const QString savedPath = window == QLatin1String("group")   ? saved + QStringLiteral(".grp")
                              : window == QLatin1String("macro") ? saved + QStringLiteral(".smd")
                                                                 : saved + QStringLiteral(".pmt");
    QCOMPARE(QFile::exists(savedPath) || QFile::exists(saved), savedFile);
    if (savedFile && window == QLatin1String("parameter"))
        QCOMPARE(savedOffset(QFile::exists(savedPath) ? savedPath : saved), std::optional<double>(150));
    if (savedFile && window == QLatin1String("group")) {
        GrpSm::GroupTable back{};
        const auto text = ItemFile::LoadText(QFile::exists(savedPath) ? savedPath : saved);
        QVERIFY(text);
        QVERIFY(GrpSm::ParseGrpFile(*text, back).ok());
        QCOMPARE(back[5][1], 25);
    }
}

void TestWindowsFollow::parametersTakenElsewhereAskFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");   // -1: nothing typed, no question
    const int cancel = int(MsgAnswer::Cancel), no = int(MsgAnswer::No), yes = int(MsgAnswer::Yes);
    for (const char *way : {"Change and Write", "offline setting, actuators", "offline setting, parameter file",
                            "position file, its actuators", "position file, a parameter file"}) {
        QTest::addRow("%s, nothing typed", way) << way << -1;
        QTest::addRow("%s, typed: Cancel", way) << way << cancel;
        QTest::addRow("%s, typed: No", way) << way << no;
        QTest::addRow("%s, typed: Yes", way) << way << yes;
    }
}

// Another window's command that replaces the parameter set (the online
// actuator window's Change and Write, Setting > Offline Device Setting, a
// position file's actuators taken at the position window's question) while
// the parameter window holds the controller's parameters: a value typed
// there is asked about first (Cancel: nothing of the command happens and the
// value stays; Yes: saved first), and the window then shows the set as it
// now is, for the axes now in use.
void TestWindowsFollow::parametersTakenElsewhereAskFirst()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    Session s;
    ParameterWindow *w = parameterWindowRead(s);
    QCOMPARE(box(w, Ctl::txtAxisMmStroke)->text(), QStringLiteral("100.000"));
    QCOMPARE(box(w, Ctl::txtHomeOffset)->text(), QStringLiteral("180"));
    if (answer >= 0)
        typeOffset(w);
    const QString saved = s.path(QStringLiteral("saved.pmt"));
    if (answer >= 0)
        Dlg::QueueAnswer(MsgAnswer(answer));
    // The save dialog of a Yes comes after the position file's dialog.
    const auto queueSave = [&] {
        if (answer == int(MsgAnswer::Yes))
            Dlg::QueueFileName(saved);
    };
    const int framesBefore = int(s.frames().size());
    const int strokeBefore = Paradata().DevSetting.DevStroke[0];
    QPointer<OnlineActuatorWindow> online;

    if (way == QLatin1String("Change and Write")) {
        online = new OnlineActuatorWindow;
        online->show();
        online->comboAxisSelect->setCurrentIndex(1);   // two axes
        online->comboAxisSelect_Click();
        for (int a = 0; a < 4; ++a)
            online->comboDeviceStroke[a]->setEditText(QStringLiteral("50"));
        queueSave();
        online->cmdPrmCtWrite->click();
    } else if (way.startsWith(QLatin1String("offline setting"))) {
        const bool file = way.endsWith(QLatin1String("file"));
        Choices::Queue({file ? 1 : 0});
        queueSave();
        if (file)
            Dlg::QueueFileName(leadFourFile(s));
        else
            queueActuatorChoice(50);
        s.main().mnuSettingDeviceOffline_Click();
    } else {
        // A file of positions 1 to 3 without axis 4: its actuators differ.
        PosiTables::InitPosiData();
        App().PosiNoStart = 1;
        App().PosiNoEnd = 3;
        auto names = PosiFile::DeviceNamesOfSetting();
        names[3].clear();
        const QString posi = s.path(QStringLiteral("axes.qzd"));
        QVERIFY(PosiFile::WritePosiFile(posi, names));
        Dlg::QueueFileName(posi);
        queueSave();
        const bool file = way.endsWith(QLatin1String("file"));
        Choices::Queue({file ? 2 : 1});
        if (file)
            Dlg::QueueFileName(leadFourFile(s));
        s.main().mnuFileOpenPosi_Click();
    }

    const QStringList shownTexts = Dlg::ShownTexts();
    const bool asked = shownTexts.contains(ResLines({9620, 9621}));
    QCOMPARE(asked, answer >= 0);
    if (answer >= 0)
        QCOMPARE(shownTexts.value(0), ResLines({9620, 9621}));
    QLineEdit *offset = box(w, Ctl::txtHomeOffset);
    if (answer == int(MsgAnswer::Cancel)) {
        // Nothing of the command: no frame, the setting as it was.
        QCOMPARE(offset->text(), QStringLiteral("150"));
        QCOMPARE(int(s.frames().size()), framesBefore);
        QCOMPARE(Paradata().DevSetting.DevStroke[0], strokeBefore);
        QCOMPARE(shownTexts.size(), 1);
        return;
    }
    QCOMPARE(QFile::exists(saved), answer == int(MsgAnswer::Yes));
    if (answer == int(MsgAnswer::Yes))
        QCOMPARE(savedOffset(saved), std::optional<double>(150));

    // The window shows the set as it now is.
    const ParaSetData &set = Paradata().ParaSet;
    QCOMPARE(offset->text(), QString::number(set.ParaHomeOffset[0].toDouble().value_or(-1)));
    QCOMPARE(box(w, Ctl::txtAxisLead)->text(), QString::number(set.ParaAxisLead[0]));
    QCOMPARE(box(w, Ctl::txtAxisStroke)->text(), QString::number(set.ParaAxisStroke[0].toDouble().value_or(-1)));
    const bool lead4 = way.endsWith(QLatin1String("file"));
    QCOMPARE(offset->text(), lead4 ? QStringLiteral("300") : QStringLiteral("200"));   // the controller's was 180
    QCOMPARE(box(w, Ctl::txtAxisLead)->text(), lead4 ? QStringLiteral("4") : QStringLiteral("2"));
    if (way == QLatin1String("Change and Write") || way.startsWith(QLatin1String("offline setting, act")))
        QCOMPARE(box(w, Ctl::txtAxisMmStroke)->text(), QStringLiteral(" 50.000"));
    for (int a = 0; a < 4; ++a)
        QCOMPARE(w->IsGrey(Ctl::txtHomeOffset, a), App().AxisNotUsed[size_t(a)]);
    if (way == QLatin1String("Change and Write")) {
        QVERIFY(App().AxisNotUsed[2]);
        QCOMPARE(box(w, Ctl::txtHomeOffset, 2)->text(), QString());
    }
    // Nothing typed since: the printout of the values shown, made right
    // after, prints the new set, and the close asks nothing.
    Dlg::ClearScript();
    auto printer = std::make_shared<RecordingPrinter>();
    Dlg::QueuePrinter(printer);
    w->cmdParaPrint->click();
    QVERIFY2(!printer->pages.isEmpty(), qPrintable(Dlg::ShownTexts().join(QLatin1Char('|'))));
    QStringList printed;
    for (const QString &t : printer->Texts(1))
        printed << t.trimmed();
    QVERIFY2(printed.contains(offset->text()) && !printed.contains(QStringLiteral("180")),
             qPrintable(printed.join(QLatin1Char('|'))));
    Dlg::ClearScript();
    QVERIFY(w->close());
    QCOMPARE(Dlg::ShownTexts(), QStringList{});
}

void TestWindowsFollow::namesFollowEveryChange_data()
{
    QTest::addColumn<bool>("onlineStart");    // else an offline start in positioner mode
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("names");   // of axes 1 to 4 after it; "" = not in use
    const QString high = QStringLiteral("QZ- 28H-100_");
    const QString kept = QStringLiteral("QZ- 28L-100_");
    const QStringList allHigh{high, high, high, high};
    for (const bool online : {true, false}) {
        const char *start = online ? "online start" : "offline start";
        for (const char *way : {"Change and Write", "offline setting, actuators", "offline setting, parameter file",
                                "position file, its actuators", "position file, a parameter file",
                                "going online, the controller's actuators", "position read, the controller's actuators",
                                "parameter read, the controller's actuators", "parameters written and taken over"})
            QTest::addRow("%s, %s", start, way) << online << QString::fromLatin1(way) << allHigh;
        // The standard values fill the parameter window only: the PC's
        // actuators stay, but the axes in use follow the window's count.
        // An actuator choice whose standard values cannot be loaded is
        // not taken, its axis count neither.
        QTest::addRow("%s, offline setting, three axes without standard values", start)
            << online << "offline setting, three axes without standard values" << QStringList{kept, kept, kept, kept};
        QTest::addRow("%s, Initial Parameter, other actuators", start)
            << online << "Initial Parameter" << QStringList{kept, kept, kept, kept};
        QTest::addRow("%s, Initial Parameter, three axes", start)
            << online << "Initial Parameter, three axes" << QStringList{kept, kept, kept, QString()};
        QTest::addRow("%s, Initial Parameter, with PG", start)
            << online << "Initial Parameter, with PG" << QStringList{kept, kept, kept, kept};
    }
}

// Whichever way the actuators change, in a session started online (whose
// controller reports its actuators as of another kind) or offline, the
// position window's labels, its grid header and the position printout carry
// the names of the PC's setting as it now is, the names a saved position
// file carries; an axis no longer in use shows none.
void TestWindowsFollow::namesFollowEveryChange()
{
    QFETCH(bool, onlineStart);
    QFETCH(QString, way);
    QFETCH(QStringList, names);
    Session s(onlineStart ? Session::Start::Online : Session::Start::OfflinePositioner);
    QCOMPARE(App().OfflineFlag, !onlineStart);
    PositionWindow *posi = s.main().PosiWindow();
    threePositions();
    const QString before = QStringLiteral("QZ- 28L-100_");
    for (int a = 0; a < 4; ++a)
        QCOMPARE(posi->lblDeviceType[size_t(a)]->text(), before);
    // A file of positions 1 to 3 whose actuators are " 28H" 100 mm.
    const auto highPositionFile = [&] {
        PosiTables::InitPosiData();
        App().PosiNoStart = 1;
        App().PosiNoEnd = 3;
        const QString name = QStringLiteral("QZ- 28H-100_");
        const QString file = s.path(QStringLiteral("high.qzd"));
        if (!PosiFile::WritePosiFile(file, {name, name, name, name}))
            return QString();
        return file;
    };

    if (way == QLatin1String("Change and Write")) {
        writeHighActuators();
        QCOMPARE(Dlg::ShownTexts().value(Dlg::ShownTexts().size() - 1), ResText(1527));
    } else if (way.startsWith(QLatin1String("offline setting, three axes"))) {
        QVERIFY(QFile::remove(s.path(QStringLiteral("tq7nqzstpr.lst"))));
        Choices::Queue({0});
        Dlg::QueueAnswer(MsgAnswer::Yes);   // the axis count changed: take it
        Dlg::PushModalHandler([](QDialog &d) {
            auto *w = qobject_cast<OfflineActuatorWindow *>(&d);
            if (!w)
                return 0;
            w->show();
            w->comboAxisSelect->setCurrentIndex(2);
            w->comboAxisSelect_Click();
            w->cmdDeviceSet_Click();
            return w->result();
        });
        s.main().mnuSettingDeviceOffline_Click();
        QVERIFY2(Dlg::ShownTexts().contains(ResText(36)), qPrintable(Dlg::ShownTexts().join(QLatin1Char('|'))));
    } else if (way.startsWith(QLatin1String("offline setting"))) {
        offlineSettingHigh(s, way.endsWith(QLatin1String("file")));
    } else if (way.startsWith(QLatin1String("position file"))) {
        const bool file = way.endsWith(QLatin1String("file"));
        Dlg::QueueFileName(highPositionFile());
        Choices::Queue({file ? 2 : 1});
        if (file)
            Dlg::QueueFileName(highSpeedFile(s));
        s.main().mnuFileOpenPosi_Click();
    } else if (way.startsWith(QLatin1String("going online"))) {
        if (onlineStart) {
            Dlg::QueueAnswer(MsgAnswer::Ok);   // offline, as asked
            s.main().mnuSettingOffline_Click();
        }
        QVERIFY(App().OfflineFlag);
        controllerHigh(s);
        Choices::Queue({0});   // the controller's setting is read
        s.main().mnuSettingOnline_Click();
        QVERIFY(!App().OfflineFlag);
    } else if (way.startsWith(QLatin1String("position read"))) {
        controllerHigh(s);
        Dlg::PushModalHandler([](QDialog &d) {
            auto &range = static_cast<PositionRangeDialogBase &>(d);
            range.txtStartPosiNo->setText(QStringLiteral("1"));
            range.txtEndPosiNo->setText(QStringLiteral("3"));
            range.cmdSelectPosiOk->click();
            return range.result();
        });
        Dlg::QueueAnswer(MsgAnswer::Ok);   // read the positions
        // Offline, the read goes online first: the PC's actuators kept
        // there, the read's own question takes the controller's.
        if (!onlineStart)
            Choices::Queue({1});
        Choices::Queue({0});
        posi->PosidataGetfromCt();
    } else if (way.startsWith(QLatin1String("parameter read"))) {
        controllerHigh(s);
        ParameterWindow *w = ParameterWindow::Instance();
        s.main().ShowChild(w);
        if (!onlineStart)
            Choices::Queue({1});           // going online keeps the PC's actuators
        Dlg::QueueAnswer(MsgAnswer::Ok);   // the read's question: take the controller's
        w->cmdParaRead->click();
        QVERIFY(Dlg::ShownTexts().contains(ResLines({357, 358})));
    } else if (way.startsWith(QLatin1String("parameters written"))) {
        ParameterWindow *w = parameterWindowRead(s);
        for (int a = 0; a < 4; ++a) {
            auto *speed = qobject_cast<QComboBox *>(w->Widget(Ctl::comboActSpeed, a));
            QVERIFY(speed);
            speed->setCurrentIndex(speed->findText(QStringLiteral("H")));
            QLineEdit *lead = box(w, Ctl::txtAxisLead, a);
            lead->selectAll();
            QTest::keyClicks(lead, QStringLiteral("6"));
        }
        w->cmdParaWrite->click();   // Yes to the write and to taking the setting over
        QCOMPARE(Paradata().DevSetting.DevLead[0], 6);
    } else {
        ParameterWindow *w = ParameterWindow::Instance();
        s.main().ShowChild(w);
        const bool threeAxes = way.endsWith(QLatin1String("three axes"));
        const bool withPG = way.endsWith(QLatin1String("with PG"));
        if (threeAxes)
            Dlg::QueueAnswer(MsgAnswer::Yes);   // the axis count changed: take it
        Dlg::PushModalHandler([threeAxes, withPG](QDialog &d) {
            auto *o = qobject_cast<OfflineActuatorWindow *>(&d);
            if (!o)
                return 0;
            o->show();
            if (threeAxes) {
                o->comboAxisSelect->setCurrentIndex(2);
                o->comboAxisSelect_Click();
            }
            for (int a = 0; a < 4; ++a) {
                if (withPG) {
                    o->chkDevPgUse[a]->setChecked(true);
                } else {
                    o->comboDeviceSpeed[a]->setEditText(QStringLiteral("H"));
                    o->comboDeviceStroke[a]->setEditText(QStringLiteral("100"));
                }
            }
            o->cmdDeviceSet_Click();
            return o->result();
        });
        w->cmdIniPrm->click();
        QCOMPARE(App().AxisNotUsed[3], threeAxes);
    }

    const auto saved = PosiFile::DeviceNamesOfSetting();
    QCOMPARE(QStringList(saved.begin(), saved.end()), names);
    for (int a = 0; a < 4; ++a) {
        const QString name = names.value(a);
        QCOMPARE(App().AxisNotUsed[size_t(a)], name.isEmpty());
        QCOMPARE(posi->lblDeviceType[size_t(a)]->text(), name);
        const QString header = QStringLiteral("AXIS%1:").arg(a + 1) + (name.isEmpty() ? QStringLiteral("**********") : name);
        for (int c = 6 * a + 1; c <= 6 * a + 6; ++c) {
            QCOMPARE(PosiGrid::Grid().Text(0, c), header);
            QCOMPARE(PosiGrid::Grid().ColWidth(c) > 0, !name.isEmpty());   // the axis's columns
        }
    }
    // The printout of positions 1 and 2 carries them too.
    Dlg::ClearScript();
    Dlg::PushModalHandler([](QDialog &d) {
        auto &range = static_cast<PositionRangeDialogBase &>(d);
        range.txtStartPosiNo->setText(QStringLiteral("1"));
        range.txtEndPosiNo->setText(QStringLiteral("2"));
        range.cmdSelectPosiOk->click();
        return range.result();
    });
    auto printer = std::make_shared<RecordingPrinter>();
    Dlg::QueuePrinter(printer);
    posi->PrintPosiData();
    QVERIFY2(!printer->pages.isEmpty(), qPrintable(Dlg::ShownTexts().join(QLatin1Char('|'))));
    const QString printed = QStringLiteral("AXIS1:%1  /  AXIS2:%2  /  AXIS3:%3  /  AXIS4:%4")
                                .arg(names.value(0), names.value(1), names.value(2), names.value(3));
    QVERIFY2(printer->Texts(1).contains(printed), qPrintable(printer->Texts(1).join(QLatin1Char('|'))));
}

QTEST_MAIN(TestWindowsFollow)
#include "tst_windows_follow.moc"
