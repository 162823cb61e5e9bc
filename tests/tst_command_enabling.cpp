// Commands of every open window switched off and on around long operations,
// the main window's command sets and menu layout, and the Setting menu's
// online/offline commands.
#include <QtTest>

#include "core/AppState.h"
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "ui/grpsm/GroupWindow.h"
#include "core/CommandSets.h"
#include "link/Engine.h"
#include "link/Indicators.h"
#include "link/Queues.h"
#include "ui/paraedit/ParameterWindow.h"
#include "ui/paraedit/SystemParameterWindow.h"
#include "platform/Dialogs.h"
#include "ui/posi/PositionWindow.h"
#include "prog/ProgFile.h"
#include "ui/prog/ProgramNumberDialog.h"
#include "ui/prog/ProgramWindow.h"
#include "ui/common/Forms.h"
#include "support/MainScope.h"
#include "sim/SimController.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

namespace {
bool allOn(const QList<QPushButton *> &buttons, bool on)
{
    // Returns false at the first button whose state differs from `on`; an empty list gives true.
    for (QPushButton *b : buttons)
        if (b->isEnabled() != on)
            return false;
    return true;
}

// What a program window's disable switches off, and what its enable
// switches on whatever the link (the line buttons follow the selection).
QList<QPushButton *> progButtons(ProgramWindow *p)
{
    // These four buttons are checked after the disable call; after the enable call only the save
    // button from progOnButtons is checked.
    return {p->cmdFileSaveProg, p->cmdCtWriteProg, p->cmdInsLineProg, p->cmdDelLineProg};
}
QList<QPushButton *> progOnButtons(ProgramWindow *p) { return {p->cmdFileSaveProg}; }
} // namespace

// Each private slot is a test case, and a slot ending in _data supplies the rows for the slot of
// the same name.
class TestCommandEnabling : public QObject {
    Q_OBJECT
private slots:
    void walkSwitchesEveryWindow();
    void toolbarByMode_data();
    void toolbarByMode();
    void saveItemsFollowActiveChild();
    void busyScopeRestoresOnEveryWayOut();
    void busyScopeLeavesOutParts_data();
    void busyScopeLeavesOutParts();
    void menuLayout_data();
    void menuLayout();
    void controllerModeLabelIgnoresArgument();
    void offlineCommand_data();
    void offlineCommand();
    void onlineCommandFailingLeavesOfflineLayout();
    void newProgramWindowFollowsTheLink_data();
    void newProgramWindowFollowsTheLink();
};

// Shows five child windows of four kinds, with two program windows, so the disable/enable walk
// must reach each of them, including both windows of the same kind.
void TestCommandEnabling::walkSwitchesEveryWindow()
{
    TestEnv::Scope env;
    MainScope ms;
    auto *p1 = new ProgramWindow;
    auto *p2 = new ProgramWindow;
    auto *grp = new GroupWindow;
    auto *sys = new SystemParameterWindow;
    auto *para = new ParameterWindow;
    ms.main.ShowChild(p1);
    ms.main.ShowChild(sys); // before the others, so the walk must go on past it
    ms.main.ShowChild(p2);
    ms.main.ShowChild(grp);
    ms.main.ShowChild(para);
    AboutDialog about; // not in the table: passed over
    about.show();

    // After the disable call, each child's listed buttons are off, and so are the main window's
    // Reset button, File menu and toolbar button 1.
    CommandSets::DisableCommandsOfAllWindows();
    QVERIFY(allOn(progButtons(p1), false));
    QVERIFY(allOn(progButtons(p2), false));
    QVERIFY(!grp->cmdReadGrp->isEnabled());
    QVERIFY(!para->cmdParaRead->isEnabled());
    QVERIFY(!sys->cmdReadFromCt->isEnabled() && !sys->cmdWritetoCt->isEnabled() && !sys->cmdCloseSysPara->isEnabled());
    QVERIFY(!ms.main.cmdReset->isEnabled());
    QVERIFY(!ms.main.mnuFile->isEnabled());
    QVERIFY(!ms.main.ToolButton(1)->isEnabled());

    // The enable call is checked on the same widgets, except that program windows are checked only
    // through progOnButtons.
    CommandSets::EnableCommandsOfAllWindows();
    QVERIFY(allOn(progOnButtons(p1), true));
    QVERIFY(allOn(progOnButtons(p2), true));
    QVERIFY(grp->cmdReadGrp->isEnabled());
    QVERIFY(para->cmdParaRead->isEnabled());
    QVERIFY(sys->cmdReadFromCt->isEnabled() && sys->cmdWritetoCt->isEnabled() && sys->cmdCloseSysPara->isEnabled());
    QVERIFY(ms.main.cmdReset->isEnabled());
    QVERIFY(ms.main.mnuFile->isEnabled());
    QVERIFY(ms.main.ToolButton(1)->isEnabled());
}

// Positioner mode hides toolbar buttons 11 and 12 whatever the link state. Program mode shows 11
// in both link states and shows 12 only online.
void TestCommandEnabling::toolbarByMode_data()
{
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("editShown");
    QTest::addColumn<bool>("runShown");
    QTest::newRow("positioner") << false << false << false << false;
    QTest::newRow("program, offline") << true << true << true << false;
    QTest::newRow("program, online") << true << false << true << true;
}

void TestCommandEnabling::toolbarByMode()
{
    QFETCH(bool, prgMode);
    QFETCH(bool, offline);
    TestEnv::Scope env;
    MainScope ms;
    App().PrgModeFlag = prgMode;
    App().OfflineFlag = offline;
    // The flags are set before the pair runs, so the enable step works from the mode and link
    // state under test.
    CommandSets::DisableCommandsOfAllWindows();
    CommandSets::EnableCommandsOfAllWindows();
    // The same column is used for visible and enabled, so a shown button must also be enabled and
    // a hidden one disabled.
    QTEST(ms.main.ToolButton(11)->isVisible(), "editShown");
    QTEST(ms.main.ToolButton(11)->isEnabled(), "editShown");
    QTEST(ms.main.ToolButton(12)->isVisible(), "runShown");
    QTEST(ms.main.ToolButton(12)->isEnabled(), "runShown");
    // Toolbar button 5 is enabled in all three rows.
    QVERIFY(ms.main.ToolButton(5)->isEnabled());
}

void TestCommandEnabling::saveItemsFollowActiveChild()
{
    TestEnv::Scope env;
    MainScope ms;
    ms.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ms.main));
    CommandSets::EnableCommandsOfAllWindows();
    // With no MDI child active, both File > Save and Save As are off after enable.
    QVERIFY(!ms.main.mnuFileSave->isEnabled()); // no active child
    QVERIFY(!ms.main.mnuFileSaveAs->isEnabled());

    QMdiSubWindow *sub = ms.main.ShowChild(new ProgramWindow);
    ms.main.mdiArea()->setActiveSubWindow(sub);
    QCOMPARE(ms.main.mdiArea()->activeSubWindow(), sub);
    CommandSets::DisableCommandsOfAllWindows();
    CommandSets::EnableCommandsOfAllWindows();
    // With a program window active, Save As comes on but Save and the Edit menu stay off.
    QVERIFY(!ms.main.mnuFileSave->isEnabled());
    QVERIFY(ms.main.mnuFileSaveAs->isEnabled());
    QVERIFY(!ms.main.mnuEdit->isEnabled()); // the program window switches its own edit items

    // Making the position window the active child and calling only the enable step turns File >
    // Save on.
    ms.main.mdiArea()->setActiveSubWindow(ms.main.ShowChild(ms.main.PosiWindow()));
    CommandSets::EnableCommandsOfAllWindows();
    QVERIFY(ms.main.mnuFileSave->isEnabled());
}

void TestCommandEnabling::busyScopeRestoresOnEveryWayOut()
{
    TestEnv::Scope env;
    MainScope ms;
    auto *prog = new ProgramWindow;
    ms.main.ShowChild(prog);
    App().OfflineFlag = false;
    bool sawDisabled = false;
    // The BusyScope lives for the whole lambda, so its destructor runs both on the normal return
    // and when the exception leaves. sawDisabled records the state seen while the scope is alive.
    auto operation = [&](bool fail) -> int {
        CommandSets::BusyScope busy;
        sawDisabled = App().BusyFlag && !prog->cmdInsLineProg->isEnabled() && !ms.main.mnuFile->isEnabled();
        // The scope's restore must read the offline state set here, not the state from before the
        // operation.
        Indicators::SetOfflineMode(); // the operation's link failure
        if (fail)
            throw std::runtime_error("failed");
        return 1; // early return
    };
    QCOMPARE(operation(false), 1);
    QVERIFY(sawDisabled);
    // After the return, BusyFlag is clear and commands are back on. The offline layout also
    // applies: position tab 1 is off, Setting > Online is on and Offline is off.
    QVERIFY(!App().BusyFlag);
    QVERIFY(allOn(progOnButtons(prog), true));
    QVERIFY(ms.main.mnuFile->isEnabled());
    // Tabs and menus follow the state the operation left.
    QVERIFY(!ms.main.PosiWindow()->SSTabCommand->isTabEnabled(1));
    QVERIFY(ms.main.mnuSettingOnline->isEnabled());
    QVERIFY(!ms.main.mnuSettingOffline->isEnabled());

    sawDisabled = false;
    // The throwing path is held to the same rules: commands were off inside the scope and are back
    // on after it.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, operation(true));
    QVERIFY(sawDisabled);
    QVERIFY(!App().BusyFlag);
    QVERIFY(allOn(progOnButtons(prog), true));
}

void TestCommandEnabling::busyScopeLeavesOutParts_data()
{
    QTest::addColumn<bool>("busyFlag");
    QTest::addColumn<bool>("posiTabs");
    QTest::addColumn<bool>("menus");
    // Rows that set busyFlag, posiTabs and menus together or separately; the first row sets all
    // three and the second sets none.
    QTest::newRow("everything") << true << true << true;
    QTest::newRow("commands only") << false << false << false;
    QTest::newRow("busy, no tabs, no menus") << true << false << false;
    QTest::newRow("busy and menus, no tabs") << true << false << true;
}

// A part left out is not touched at either end; the commands are always
// switched off and on again.
void TestCommandEnabling::busyScopeLeavesOutParts()
{
    QFETCH(bool, busyFlag);
    QFETCH(bool, posiTabs);
    QFETCH(bool, menus);
    TestEnv::Scope env;
    MainScope ms;
    QTabWidget *tabs = ms.main.PosiWindow()->SSTabCommand;
    // Start state: offline, not busy, position tab 1 on and Setting > Online off. A restore of
    // tabs or menus under the offline flag would visibly change tab 1 and the Online item.
    App().OfflineFlag = true;
    App().BusyFlag = false;
    tabs->setTabEnabled(1, true);
    ms.main.mnuSettingOnline->setEnabled(false);
    {
        // Designated initialisers pick the parts of the scope for each row.
        CommandSets::BusyScope scope({.busyFlag = busyFlag, .posiTabs = posiTabs, .menus = menus});
        QCOMPARE(App().BusyFlag, busyFlag);
        QVERIFY(!ms.main.mnuFile->isEnabled());
        // Tab 1 is switched off on entry only when posiTabs is set.
        QCOMPARE(tabs->isTabEnabled(1), !posiTabs);
        App().BusyFlag = true; // set by the operation itself: cleared only by a scope that set it
    }
    // BusyFlag is true at the end only when the scope did not set the flag itself. For example,
    // the "commands only" row leaves the operation's true in place.
    QCOMPARE(App().BusyFlag, !busyFlag);
    QVERIFY(ms.main.mnuFile->isEnabled());
    // With posiTabs set, the restore switches tab 1 off because the session is offline. Without
    // it, the tab keeps the true it had at the start.
    QCOMPARE(tabs->isTabEnabled(1), !posiTabs);
    // Online becomes enabled only when the scope restores menus; otherwise it keeps the false set
    // at the start.
    QCOMPARE(ms.main.mnuSettingOnline->isEnabled(), menus);
}

void TestCommandEnabling::menuLayout_data()
{
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<bool>("offline");
    // All four combinations of mode and link state.
    QTest::newRow("positioner, offline") << false << true;
    QTest::newRow("positioner, online") << false << false;
    QTest::newRow("program, offline") << true << true;
    QTest::newRow("program, online") << true << false;
}

void TestCommandEnabling::menuLayout()
{
    QFETCH(bool, prgMode);
    QFETCH(bool, offline);
    TestEnv::Scope env;
    MainScope ms;
    MainWindow &m = ms.main;
    // A state ChangeMenuDisp must leave alone in positioner mode.
    m.mnuCont->setEnabled(true);
    m.mnuMonitor->setEnabled(false);
    App().OfflineFlag = offline;
    // For example, program mode offline shows File > New Program, enables Open and Controller >
    // Program, hides the group view and disables the sequence-macro view. It leaves Controller and
    // Monitor off, and of the Setting items only Online is enabled.
    m.ChangeMenuDisp(prgMode);
    QCOMPARE(m.mnuFileNewProg->isVisible(), prgMode);
    QCOMPARE(m.mnuFileOpenProg->isEnabled(), prgMode);
    QCOMPARE(m.mnuViewGrp->isVisible(), !prgMode);
    QCOMPARE(m.mnuViewSM->isEnabled(), !prgMode);
    QCOMPARE(m.mnuContProg->isVisible(), prgMode);
    if (prgMode) {
        QCOMPARE(m.mnuCont->isEnabled(), !offline);
        QCOMPARE(m.mnuMonitor->isEnabled(), !offline);
    } else {
        // In positioner mode both items keep the values set before the call.
        QVERIFY(m.mnuCont->isEnabled());
        QVERIFY(!m.mnuMonitor->isEnabled());
    }
    QCOMPARE(m.mnuSettingOnline->isEnabled(), offline);
    QCOMPARE(m.mnuSettingOffline->isEnabled(), !offline);
    QCOMPARE(m.mnuSettingDeviceOnline->isEnabled(), !offline);
    QCOMPARE(m.mnuSettingCtMode->isEnabled(), !offline);

    // MenusOn offers the Controller and Monitor menus only online.
    m.MenusOn();
    QCOMPARE(m.mnuCont->isEnabled(), !offline);
    QCOMPARE(m.mnuMonitor->isEnabled(), !offline);
}

// The label follows App().PrgModeFlag, not the argument: passing false while the flag is true
// still shows "Program Mode", and the other call shows the reverse.
void TestCommandEnabling::controllerModeLabelIgnoresArgument()
{
    TestEnv::Scope env;
    // Set before the main window is built, so its texts come out in the English strings compared
    // below.
    App().LangOffset = 10000;
    MainScope ms;
    App().PrgModeFlag = true;
    ms.main.DispControlerMode(false);
    QCOMPARE(ms.main.lblCtMode->text(), QStringLiteral("Program Mode"));
    App().PrgModeFlag = false;
    ms.main.DispControlerMode(true);
    QCOMPARE(ms.main.lblCtMode->text(), QStringLiteral("Positioner Mode"));
}

void TestCommandEnabling::offlineCommand_data()
{
    QTest::addColumn<bool>("startOffline");
    QTest::addColumn<int>("answer"); // Platform::MsgAnswer
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("portOpen");
    // Online with the answer OK: one question, then offline with the port closed. Cancel keeps the
    // session online with the port open. Already offline: no question is asked, but the port
    // opened above is still closed.
    QTest::newRow("online, OK") << false << int(Platform::MsgAnswer::Ok) << 1 << true << false;
    QTest::newRow("online, Cancel") << false << int(Platform::MsgAnswer::Cancel) << 1 << false << true;
    QTest::newRow("already offline: no question, port closed") << true << int(Platform::MsgAnswer::Ok) << 0 << true
                                                                << false;
}

void TestCommandEnabling::offlineCommand()
{
    QFETCH(bool, startOffline);
    // The answer column is stored as an int, so it is cast back to Platform::MsgAnswer when
    // queued.
    QFETCH(int, answer);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    MainScope ms;
    SimController sim;
    // The simulated controller is attached before StartLink, so the link comes up and the exchange
    // below gets a reply.
    sim.attach(1);
    Comm::StartLink();
    Indicators::SetOnlineMode();
    QVERIFY(Comm::Exchange(QStringLiteral("0AR"), 5, 500).has_value());
    // The port is open here in every row, so the portOpen column shows what OfflineCommand itself
    // does to it.
    QVERIFY(Comm::PortIsOpen());
    // Set after the link is up, so the "already offline" row has an open port under an offline
    // flag.
    App().OfflineFlag = startOffline;
    // The answer is queued before the command so that the question dialog, if any, takes it
    // instead of blocking.
    Platform::Dialogs::QueueAnswer(Platform::MsgAnswer(answer));

    ms.main.OfflineCommand();
    QTEST(int(Platform::Dialogs::Shown().size()), "questions");
    if (!Platform::Dialogs::Shown().empty())
        QCOMPARE(Platform::Dialogs::Shown().front().text,
                 QStringLiteral("Do you change the software to Offline from Online?"));
    QTEST(App().OfflineFlag, "offline");
    QTEST(Comm::PortIsOpen(), "portOpen");
    // Position tab 1 follows whatever link state the command left.
    QCOMPARE(ms.main.PosiWindow()->SSTabCommand->isTabEnabled(1), !App().OfflineFlag);
    QVERIFY(ms.main.mnuFile->isEnabled()); // commands on again either way
    // Clears the environment variable so that it does not carry into later rows.
    qunsetenv("REZ4_PORT1");
}

// No simulator is attached here, so OnlineCommand cannot reach a controller. The window must be
// left with offline-flagged state, commands on and the offline menu and tab layout.
void TestCommandEnabling::onlineCommandFailingLeavesOfflineLayout()
{
    TestEnv::Scope env;
    MainScope ms;
    App().PrgModeFlag = true;
    ms.main.OnlineCommand();
    QVERIFY(App().OfflineFlag);
    QVERIFY(ms.main.mnuFile->isEnabled());
    QVERIFY(ms.main.cmdReset->isEnabled());
    QVERIFY(ms.main.mnuSettingOnline->isEnabled());
    QVERIFY(!ms.main.mnuCont->isEnabled());
    QVERIFY(!ms.main.PosiWindow()->SSTabCommand->isTabEnabled(2));
}

void TestCommandEnabling::newProgramWindowFollowsTheLink_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<QString>("way");   // how the window opens
    // The way column chooses between File > New, the toolbar Program Edit button, and File > Open
    // of a saved file.
    QTest::newRow("offline session, File > New") << true << "new";
    QTest::newRow("offline session, toolbar Program Edit") << true << "toolbar";
    QTest::newRow("offline session, File > Open") << true << "open";
    QTest::newRow("online session, File > New") << false << "new";
    QTest::newRow("online session, File > Open") << false << "open";
}

// A program window, however it opens, shows Write to C/T and Verify C/T as
// its own rule has them after any operation: on only online. Offline they
// once started enabled and pressing them gave a port error.
void TestCommandEnabling::newProgramWindowFollowsTheLink()
{
    QFETCH(bool, offline);
    QFETCH(QString, way);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    App().PrgModeFlag = true;
    App().OfflineFlag = offline;
    MainScope ms;
    if (way == QLatin1String("open")) {
        // Writes a two-line program with SaveFileProgAs, which must return 0, and queues its path
        // for the file dialog.
        const QString path = env.path(QStringLiteral("open.prg"));
        QCOMPARE(ProgFile::SaveFileProgAs(path, {{"VEL", "100", "", "", "", ""}, {"END", "", "", "", "", ""}}), 0);
        Platform::Dialogs::QueueFileName(path);
        ms.main.mnuFileOpenProg_Click();
    } else {
        // Answers the program-number dialog that New and the toolbar raise: it picks program 3 and
        // clicks OK.
        Platform::Dialogs::PushModalHandler([](QDialog &d) {
            auto &dlg = static_cast<ProgramNumberDialog &>(d);
            dlg.SelectProgNo(3);
            dlg.cmdProgNoOk->click();
            return int(QDialog::Accepted);
        });
        if (way == QLatin1String("toolbar"))
            ms.main.ToolButton(11)->trigger();
        else
            ms.main.mnuFileNewProg_Click();
    }
    // No message box may appear on any of the three ways in.
    QVERIFY(Platform::Dialogs::ShownTexts().isEmpty());
    // Exactly one ProgramWindow must exist afterwards, found by its name.
    const QList<QWidget *> opened = Forms::Named(QStringLiteral("ProgramWindow"));
    QCOMPARE(opened.size(), 1);
    auto *w = qobject_cast<ProgramWindow *>(opened.front());
    QVERIFY(w);
    const QList<QPushButton *> linkButtons{w->cmdCtWriteProg, w->cmdProgVerifyCt};
    // Write and Verify follow the link state, while Save, Check and Print are on in both states.
    QVERIFY(allOn(linkButtons, !offline));
    QVERIFY(allOn({w->cmdFileSaveProg, w->cmdProgCheck, w->cmdPrintProg}, true));
    // The same after a check, which switches the window's commands off and on.
    w->cmdProgCheck->click();
    QVERIFY(allOn(linkButtons, !offline));
    QVERIFY(allOn({w->cmdFileSaveProg, w->cmdProgCheck, w->cmdPrintProg}, true));
}

QTEST_MAIN(TestCommandEnabling)
#include "tst_command_enabling.moc"
