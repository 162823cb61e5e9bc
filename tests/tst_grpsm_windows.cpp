// The group and macro windows: their boxes' key, focus and page rules, and
// their commands' questions, messages, files, print hand-over and transfers
// with the simulated controller.
#include <QtTest>

#include "core/AppState.h"
#include "core/ItemFile.h"
#include "grpsm/GrpSmFiles.h"
#include "print/PrintGrpSm.h"
#include "grpsm/GrpSmTables.h"
#include "core/CommandSets.h"
#include "link/CommandHost.h"
#include "link/CommandState.h"
#include "link/Engine.h"
#include "link/Indicators.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "support/MainScope.h"
#include "support/RecordingShell.h"
#include "sim/SimCommands.h"
#include "sim/SimController.h"
#include "support/TestEnv.h"
#include "ui/common/Forms.h"
#include "ui/grpsm/GrpSmFlows.h"
#include "ui/grpsm/GroupWindow.h"
#include "ui/grpsm/SequenceMacroWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <functional>

using namespace GrpSm;
using Platform::MsgAnswer;
namespace Dlg = Platform::Dialogs;

namespace {

// The group check's refusals, each naming the first groups it refuses.
QString namedGroups(const QString &named)
{
    return QStringLiteral("\r\n\r\nGroup No. in which the invalid value was found is as follows.\r\n") + named;
}
QString invalidGrp(const QString &named)
{
    return QStringLiteral("Invalid value in some of group data.\r\nPlease confirm the value and try it again.")
           + namedGroups(named);
}
QString invalidGrpWrite(const QString &named)
{
    return QStringLiteral("Invalid value in some of group data.\r\nConfirm the following item ant try it again.\r\n"
                          " 1.Is the value setting the range of 1 to 999?\r\n"
                          " 2.Isn't value of start position larger than one of end position.")
           + namedGroups(named);
}
const QString kVerifyOk = QStringLiteral("Result of Verify - OK");

// A window shown and active, so the focus moves as a user's would.
template <class W>
void showActive(W &w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// English texts, scripted dialogs, the module state at its start values.
struct Env {
    TestEnv::Scope scope;
    Env() { App().LangOffset = 10000; }
};

// One simulated controller on the line, the link running, the program online.
struct Rig {
    TestEnv::Scope env;
    SimController sim;
    SimCmdModel model;

    Rig()
    {
        App().LangOffset = 10000;
        Paradata().ParaSet.ParaSpAxis = 0xF;
        InstallCommandSim(sim, model);
        sim.attach(1);
        App().PortNo = 1;
        Indicators::SetOnlineMode();
        Comm::StartLink();
    }
    ~Rig() { Comm::StopLink(); }

    QStringList frames() const
    {
        QStringList seen;
        for (const QByteArray &f : sim.frames())
            seen << QString::fromLatin1(f);
        return seen;
    }
};

QStringList repeated(const QString &s, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << s;
    return l;
}

// The frame codes seen, the data frames of one code collapsed to its code.
QStringList frameCodes(const QStringList &frames)
{
    QStringList out;
    for (const QString &f : frames)
        out << (f.startsWith(QLatin1String("0WG")) || f.startsWith(QLatin1String("0WS")) ? f.left(3) : f);
    return out;
}

void setStep(MacroTable &t, int macro, int step, int code, int data)
{
    t[step][MacroCodeCol(macro)] = int16_t(code);
    t[step][MacroCodeCol(macro) + 1] = int16_t(data);
}

void validMacros(MacroTable &t)
{
    for (int m = 1; m <= kMacroCount; ++m)
        for (int s = 0; s < kMacroSteps; ++s)
            setStep(t, m, s, s % 3 == 0 ? 5 : 2, 1 + (m + s) % 4);
}

QPushButton *grpButton(GroupWindow &w, GrpSmFlows::GrpCommand c)
{
    using C = GrpSmFlows::GrpCommand;
    switch (c) {
    case C::CtRead: return w.cmdReadGrp;
    case C::CtWrite: return w.cmdWriteGrp;
    case C::CtVerify: return w.cmdGrpCtVerify;
    case C::FileOpen: return w.cmdGrpFileOpen;
    case C::FileSave: return w.cmdGrpFileSave;
    case C::FileVerify: return w.cmdGrpFileVerify;
    case C::DispPrint: return w.cmdGrpDataPrint;
    case C::FilePrint: return w.cmdGrpFilePrint;
    }
    return nullptr;
}

// ---- damaged files ----------------------------------------------------------

enum Kind { Groups, Macros };

// The files as the program writes them: group g is g / g + 900, group 99
// 990 / 999; the macros of validMacros.
QByteArray writtenGroupFile()
{
    GroupTable t{};
    for (int g = 1; g <= kGroupCount; ++g)
        t[size_t(g)] = {int16_t(g), int16_t(g + 900)};
    t[99] = {990, 999};
    return FormatGrpFile(t).toLatin1();
}

QByteArray writtenMacroFile()
{
    MacroTable t{};
    validMacros(t);
    return FormatSqMcrFile(t).toLatin1();
}

// The file with line `line` (from 1) written as `text`.
QByteArray withLine(const QByteArray &file, int line, const QByteArray &text)
{
    QList<QByteArray> lines = file.split('\n');
    lines[line - 1] = text + '\r';
    return lines.join('\n');
}

QString readMessage(int kind, const QString &fault)
{
    return (kind == Groups ? QStringLiteral("An error occurred in Reading file.")
                           : QStringLiteral("An error occurred while opening SM Data file."))
           + QStringLiteral("\r\n") + fault;
}


// The focus passed through every box given, nothing typed: Tab from the
// first one on until each has had it, then a click into each and out,
// backwards.
void passFocusThrough(const QList<QWidget *> &boxes)
{
    QSet<QWidget *> visited;
    boxes.front()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int i = 0; i < boxes.size() + 20 && QApplication::focusWidget(); ++i) {
        visited << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    for (QWidget *box : boxes)
        QVERIFY2(visited.contains(box), qPrintable(box->objectName()));
    for (auto it = boxes.crbegin(); it != boxes.crend(); ++it) {
        (*it)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    boxes.front()->window()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

// Groups as a controller or a file holds them: every start and end of
// 1..999, a start equal to its end, and from `unsetFrom` on groups left
// 0 / 0, as a controller reports groups never set.
GroupTable variedGroups(int unsetFrom)
{
    GroupTable t{};
    for (int g = 1; g <= kGroupCount; ++g)
        t[size_t(g)] = g >= unsetFrom ? std::array<int16_t, 2>{0, 0}
                                      : std::array<int16_t, 2>{int16_t(g * 7 % 500 + 1), int16_t(g * 7 % 500 + 400 + g)};
    t[5] = {999, 999};
    t[6] = {1, 1};
    return t;
}

// Macros as a controller or a file holds them: every command with the data
// it takes, END written as 15 and an END carrying data.
MacroTable variedMacros()
{
    MacroTable t{};
    validMacros(t);
    for (int s = 0; s < kMacroSteps; ++s)
        setStep(t, 1, s, s % 7, s % 7 == 0 ? 0 : s % 7 >= 5 ? 9 - s % 3 : 1 + s % 4);
    setStep(t, 2, 4, kSmEndAlias, 0);
    setStep(t, 2, 5, kSmEnd, 7);
    for (int s = 10; s < kMacroSteps; ++s)
        setStep(t, 3, s, kSmEnd, 0);
    return t;
}

// The table as the check leaves it: every END a clean 0 / 0.
MacroTable checkedMacros(MacroTable t)
{
    for (int m = 1; m <= kMacroCount; ++m)
        for (int s = 0; s < kMacroSteps; ++s)
            if (t[s][MacroCodeCol(m)] == kSmEnd || t[s][MacroCodeCol(m)] == kSmEndAlias)
                setStep(t, m, s, kSmEnd, 0);
    return t;
}

// Groups 1..99 as texts, for a readable difference.
QStringList groupTexts(const GroupTable &t)
{
    QStringList out;
    for (int g = 1; g <= kGroupCount; ++g)
        out << QStringLiteral("%1: %2/%3").arg(g).arg(t[size_t(g)][0]).arg(t[size_t(g)][1]);
    return out;
}

// Steps 1..16 of macros 1..20 as texts.
QStringList macroTexts(const MacroTable &t)
{
    QStringList out;
    for (int m = 1; m <= kMacroCount; ++m)
        for (int s = 0; s < kMacroSteps; ++s)
            out << QStringLiteral("%1.%2: %3,%4").arg(m).arg(s + 1).arg(t[s][MacroCodeCol(m)]).arg(t[s][MacroCodeCol(m) + 1]);
    return out;
}

// What the macro window shows of every macro, each one brought up in turn.
QStringList shownMacros(SequenceMacroWindow &w)
{
    QStringList shown;
    for (int m = 1; m <= kMacroCount; ++m) {
        w.UpDownSmNo->setValue(m);
        for (int s = 0; s < SequenceMacroWindow::kSteps; ++s)
            shown << QStringLiteral("%1.%2 %3 [%4]").arg(m).arg(s + 1).arg(w.comboSmCommand[s]->currentText(),
                                                                       w.txtSmData[s]->text());
    }
    w.UpDownSmNo->setValue(1);
    return shown;
}

} // namespace

Q_DECLARE_METATYPE(GrpSmFlows::GrpCommand)
using GroupList = QList<std::array<int, 3>>;   // group, start, end
Q_DECLARE_METATYPE(GroupList)

class TestGrpSmWindows : public QObject {
    Q_OBJECT
private slots:
    // group window
    void grpBoxTakesThreeDigits();
    void grpEnterMoves();
    void grpPageSwitchKeepsEdits();
    void grpCommandTakesTypedValue();
    void grpEmptyBoxRefused_data();
    void grpEmptyBoxRefused();
    void grpReopenShowsOnes();
    void grpCommandsSwitchedByTheWalk();
    void grpFileOpenSaveVerify();
    void grpWrongHeaderShownOnce();
    void grpDamagedFileReadOnceMissingFileTriedAgain();
    void grpPrintHandOver();
    void grpWriteAndVerifyWithController();
    void grpWriteRefusedWhileMoving();
    void grpRefusalNamesTheGroups_data();
    void grpRefusalNamesTheGroups();
    void grpWriteFailureSendsNoModeBack();
    void grpReadCancelled();
    void grpCloseRefusedWhileCommandRuns();
    void grpFocusThroughEveryBoxChangesNothing_data();
    void grpFocusThroughEveryBoxChangesNothing();

    // macro window
    void smEndEmptiesData();
    void smTimerDataShowsOneSelected();
    void smDataKeys_data();
    void smDataKeys();
    void smEnterFromLastStep();
    void smUpDownKeepsEdits();
    void smUnknownCodeShowsNoCommand();
    void smWriteRefusedListsBadMacros();
    void smWriteAndVerifyWithController();
    void smFileOpenAndWrongHeader();
    void smPrintHandOver();
    void smFocusThroughEveryBoxChangesNothing_data();
    void smFocusThroughEveryBoxChangesNothing();
    void smCommandChosenTakesTheDataShown();

    // both windows
    void damagedFileOpenKeepsTheWindow_data();
    void damagedFileOpenKeepsTheWindow();
    void damagedFileReasonInEveryFileCommand_data();
    void damagedFileReasonInEveryFileCommand();
    void closeAsksAboutChanges_data();
    void closeAsksAboutChanges();
};

// ---- group window ----------------------------------------------------------

void TestGrpSmWindows::grpBoxTakesThreeDigits()
{
    Env env;
    GroupWindow w;
    showActive(w);
    // Row 4 of the first page holds group 5, so what is typed here lands in GrpData[5].
    QLineEdit *box = w.txtGrpStartNo[4];
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, "1234");
    QCOMPARE(box->text(), QStringLiteral("123"));
    // After a backspace a third digit fits again, so the limit is on the length of the text, not
    // on the number of keys pressed.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_4);
    QCOMPARE(box->text(), QStringLiteral("124"));
    box->clear();
    // Letters, minus and point are refused key by key, and only the 9 stays in the box.
    QTest::keyClicks(box, "9a-.");
    QCOMPARE(box->text(), QStringLiteral("9"));
    w.txtGrpEndNo[4]->setFocus(); // lost focus: into the table
    // The start box of row 4 stores into group 5's column 0, and that happens only once the box
    // loses the focus.
    QCOMPARE(Tables().GrpData[5][0], int16_t(9));
}

void TestGrpSmWindows::grpEnterMoves()
{
    Env env;
    GroupWindow w;
    showActive(w);
    w.txtGrpStartNo[0]->setFocus();
    // Return moves from a start box to the end box of the same row, and from an end box to the
    // next row's start box.
    QTest::keyClick(w.txtGrpStartNo[0], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtGrpEndNo[0]);
    QTest::keyClick(w.txtGrpEndNo[0], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtGrpStartNo[1]);
    w.txtGrpEndNo[32]->setFocus();
    // The keypad Enter works like Return, and from the last row's end box the focus wraps to the
    // first row's start box.
    QTest::keyClick(w.txtGrpEndNo[32], Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w.txtGrpStartNo[0]);
}

void TestGrpSmWindows::grpPageSwitchKeepsEdits()
{
    Env env;
    GroupWindow w;
    showActive(w);
    // Page 1 begins at group 1 and page 2 at group 34, so each page holds 33 rows, indexed 0 to
    // 32.
    QCOMPARE(w.lblGrpNo[0]->text(), QStringLiteral(" 1."));
    QLineEdit *box = w.txtGrpEndNo[32];
    box->setFocus();
    box->selectAll();
    // The end box of row 32 on page 1 is group 33.
    QTest::keyClicks(box, "77");
    w.optGrpNo[1]->click();   // the box still has the focus
    QCOMPARE(w.lblGrpNo[0]->text(), QStringLiteral("34."));
    // After the switch the same box shows group 66, still at its start value 1. The typed 77 went
    // to group 33 although the box never lost the focus.
    QCOMPARE(w.txtGrpEndNo[32]->text(), QStringLiteral("1"));
    QCOMPARE(Tables().GrpData[33][1], int16_t(77));

    w.txtGrpStartNo[0]->setFocus();
    w.txtGrpStartNo[0]->selectAll();
    // The start box of row 0 on page 2 is group 34.
    QTest::keyClicks(w.txtGrpStartNo[0], "5");
    // A real mouse click on the page button stores the pending edit just as click() did.
    QTest::mouseClick(w.optGrpNo[2], Qt::LeftButton);
    // The last row of page 3 is group 99, that is 67 + 32.
    QCOMPARE(w.lblGrpNo[32]->text(), QStringLiteral("99."));
    w.optGrpNo[0]->click();
    QCOMPARE(w.txtGrpEndNo[32]->text(), QStringLiteral("77"));
    QCOMPARE(w.lblGrpNo[0]->text(), QStringLiteral("1."));
    QCOMPARE(Tables().GrpData[34][0], int16_t(5));
}

void TestGrpSmWindows::grpCommandTakesTypedValue()
{
    Env env;
    GroupWindow w;
    showActive(w);
    QLineEdit *box = w.txtGrpEndNo[2];
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "250");
    w.cmdGrpDataPrint->click(); // a click that leaves the focus where it is
    QCOMPARE(QApplication::focusWidget(), box);
    // LastHanded holds what the print last received, and it is read by reference, so later prints
    // update h as well.
    const auto &h = GrpSmPrint::LastHanded();
    // Group 3 is row 2 of page 1. Its start is still the window's default 1, and its end is the
    // 250 typed just before the click.
    QCOMPARE(h.grpCalls, 1);
    QCOMPARE(h.grp[3], (std::array<int16_t, 2>{1, 250}));
}

void TestGrpSmWindows::grpEmptyBoxRefused_data()
{
    using C = GrpSmFlows::GrpCommand;
    QTest::addColumn<GrpSmFlows::GrpCommand>("command");
    QTest::addColumn<QString>("message");
    // Every checking command refuses an empty box with the same text, except the controller write,
    // which uses its own.
    const QString g99 = QStringLiteral("<99>,");
    QTest::newRow("write") << C::CtWrite << invalidGrpWrite(g99);
    QTest::newRow("verify C/T") << C::CtVerify << invalidGrp(g99);
    QTest::newRow("save") << C::FileSave << invalidGrp(g99);
    QTest::newRow("verify file") << C::FileVerify << invalidGrp(g99);
    QTest::newRow("print indicated") << C::DispPrint << invalidGrp(g99);
    QTest::newRow("print file") << C::FilePrint << invalidGrp(g99);
}

void TestGrpSmWindows::grpEmptyBoxRefused()
{
    QFETCH(GrpSmFlows::GrpCommand, command);
    Env env;
    GroupWindow w;
    showActive(w);
    // On page 3, row 32 is group 99, and its start box is emptied here.
    w.optGrpNo[2]->click();
    QLineEdit *box = w.txtGrpStartNo[32];
    box->setFocus();
    box->selectAll();
    // The emptied box stores 0, which is below the range the check accepts.
    QTest::keyClick(box, Qt::Key_Backspace);
    // A file is offered for each dialog: a refused command must not get to it.
    const QString file = env.scope.path(QStringLiteral("x.grp"));
    Dlg::QueueFileName(file);
    grpButton(w, command)->click();
    QCOMPARE(Tables().GrpData[99][0], int16_t(0));
    QTEST(Dlg::ShownTexts().value(0), "message");
    // The refusal is the only dialog shown: no question comes before it and no file dialog after
    // it.
    QCOMPARE(Dlg::Shown().size(), size_t(1));
    QVERIFY(Dlg::FileDialogTitles().isEmpty());
    QCOMPARE(GrpSmPrint::LastHanded().grpCalls, 0);
    QVERIFY(!QFile::exists(file));
    // A refused command leaves neither busy flag set and the write button enabled again, so the
    // window can be used at once.
    QVERIFY(!App().FileBusy && !App().BusyFlag);
    QVERIFY(w.cmdWriteGrp->isEnabled());
}

void TestGrpSmWindows::grpReopenShowsOnes()
{
    Env env;
    MainScope ms;
    // The menu opens the window, and Forms::Find locates it by its class name.
    ms.main.mnuViewGrp->trigger();
    auto *w = qobject_cast<GroupWindow *>(Forms::Find(QStringLiteral("GroupWindow")));
    QVERIFY(w);
    // The group is set in the table directly, and clicking the current page redraws the boxes from
    // that table.
    Tables().GrpData[10] = {4, 8};
    w->optGrpNo[0]->click();
    QCOMPARE(w->txtGrpStartNo[9]->text(), QStringLiteral("4"));
    QPointer<GroupWindow> old(w);
    // The window is deleted after the close, so QTRY_VERIFY spins the event loop until the guarded
    // pointer goes null.
    w->cmdCloseGrpWindow->click();
    QTRY_VERIFY(old.isNull());
    QVERIFY(!App().GrpWinOpen);

    // Reopening resets every group from 0 to 99 to 1 / 1, including group 10 set above, and every
    // box shows 1.
    ms.main.mnuViewGrp->trigger();
    w = qobject_cast<GroupWindow *>(Forms::Find(QStringLiteral("GroupWindow")));
    QVERIFY(w);
    for (int g = 0; g <= 99; ++g)
        QCOMPARE(Tables().GrpData[g], (std::array<int16_t, 2>{1, 1}));
    for (int i = 0; i < GroupWindow::kRows; ++i) {
        QCOMPARE(w->txtGrpStartNo[i]->text(), QStringLiteral("1"));
        QCOMPARE(w->txtGrpEndNo[i]->text(), QStringLiteral("1"));
    }
}

void TestGrpSmWindows::grpCommandsSwitchedByTheWalk()
{
    Env env;
    MainScope ms;
    ms.main.mnuViewGrp->trigger();
    ms.main.mnuViewSM->trigger();
    auto *g = qobject_cast<GroupWindow *>(Forms::Find(QStringLiteral("GroupWindow")));
    auto *s = qobject_cast<SequenceMacroWindow *>(Forms::Find(QStringLiteral("SequenceMacroWindow")));
    QVERIFY(g && s);
    // This shared switch disables the command buttons, the page frame and the close buttons, but
    // leaves the data boxes and command lists enabled.
    CommandSets::DisableCommandsOfAllWindows();
    QVERIFY(!g->cmdReadGrp->isEnabled() && !g->framPageNo->isEnabled() && !g->cmdCloseGrpWindow->isEnabled());
    QVERIFY(g->txtGrpStartNo[0]->isEnabled());
    QVERIFY(!s->cmdReadSMfromCt->isEnabled() && !s->cmdSqMcrWinClose->isEnabled());
    QVERIFY(s->comboSmCommand[0]->isEnabled());
    // Enabling restores the commands in both windows together.
    CommandSets::EnableCommandsOfAllWindows();
    QVERIFY(g->cmdReadGrp->isEnabled() && g->framPageNo->isEnabled());
    QVERIFY(s->cmdSMFilePrint->isEnabled());
}

void TestGrpSmWindows::grpFileOpenSaveVerify()
{
    Env env;
    GroupWindow w;
    auto &t = Tables();
    // Group 12 is given its own values so that the later verify has exactly one group to name.
    t.GrpData[12] = {30, 40};
    const QString saved = env.scope.path(QStringLiteral("saved"));
    // The name is given without an extension, and the save adds .grp to it.
    Dlg::QueueFileName(saved);
    w.cmdGrpFileSave->click();
    QVERIFY(QFile::exists(saved + QStringLiteral(".grp")));
    QCOMPARE(Dlg::FileDialogTitles(), QStringList{QStringLiteral("Save GRP Data as ...")});

    // Verified against itself: OK; after an edit: the group's number.
    Dlg::QueueFileName(saved + QStringLiteral(".grp"));
    w.cmdGrpFileVerify->click();
    QCOMPARE(Dlg::ShownTexts().last(), kVerifyOk);
    // Only group 12's end changes, so the NG text names group 12 alone.
    t.GrpData[12][1] = 41;
    Dlg::QueueFileName(saved + QStringLiteral(".grp"));
    w.cmdGrpFileVerify->click();
    QCOMPARE(Dlg::ShownTexts().last(),
             QStringLiteral("Result of Verify - NG\r\n<Unmatched group No.>\r\n Group No. 12,"));

    // A file of ten groups opens with the rest at 0 / 0, which saving refuses.
    QByteArray ten = "\"RE-Z4\",\"GRP\"\r\n10,3\r\n";
    // The file has a header, a count line, then ten lines of the form "g",2,3, so groups 1 to 10
    // are each 2 / 3.
    for (int g = 1; g <= 10; ++g)
        ten += "\"" + QByteArray::number(g) + "\",2,3\r\n";
    Dlg::QueueFileName(env.scope.writeFile(QStringLiteral("ten.grp"), ten));
    w.cmdGrpFileOpen->click();
    QCOMPARE(w.txtGrpEndNo[9]->text(), QStringLiteral("3"));
    // Row 10 is group 11, which is beyond the file's ten groups, so it becomes 0 / 0.
    QCOMPARE(w.txtGrpStartNo[10]->text(), QStringLiteral("0"));
    QCOMPARE(t.GrpData[99], (std::array<int16_t, 2>{0, 0}));
    // ClearScript also empties the record of shown texts, so the comparison below sees only the
    // save's refusal.
    Dlg::ClearScript();
    w.cmdGrpFileSave->click();
    // Groups 11 to 99 are 89 refused groups: five are named and the other 84 are counted.
    QCOMPARE(Dlg::ShownTexts(), QStringList{invalidGrp(QStringLiteral("<11>,<12>,<13>,<14>,<15>, and 84 more"))});
    QVERIFY(Dlg::FileDialogTitles().isEmpty());
}

void TestGrpSmWindows::grpWrongHeaderShownOnce()
{
    Env env;
    GroupWindow w;
    // The file carries a macro-file header but has a group file's name.
    Dlg::QueueFileName(env.scope.writeFile(QStringLiteral("m.grp"), "\"RE-Z4\",\"SM\"\r\n16,2,20\r\n"));
    w.cmdGrpFileOpen->click();
    QCOMPARE(Dlg::ShownTexts(),
             QStringList{QStringLiteral("Not GRP Data file for QZ-TQ7.\r\nOpening file is canceled.")});
    // The window keeps the values it had before the open.
    QCOMPARE(w.txtGrpStartNo[0]->text(), QStringLiteral("1"));
}

// A damaged file is read once and said once; a file that cannot be read
// at all is tried four times, then said once.
void TestGrpSmWindows::grpDamagedFileReadOnceMissingFileTriedAgain()
{
    Env env;
    GroupWindow w;
    const QString path = env.scope.writeFile(QStringLiteral("bad.grp"), "\"RE-Z4\",\"GRP\"\r\n99,3\r\n\"100\",1,1\r\n");
    Dlg::QueueFileName(path);
    w.cmdGrpFileOpen->click();
    // A file that opens but holds a bad value is loaded only once and is not tried again.
    QCOMPARE(ItemFile::TimesLoaded(path), 1);
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("An error occurred in Reading file.\r\n"
                                                           "Line 3, field 1: \"100\" is not a whole number from 1 to 99.")});
    QCOMPARE(w.txtGrpStartNo[0]->text(), QStringLiteral("1"));
    QVERIFY(!App().FileBusy);

    Dlg::ClearScript();
    const QString gone = env.scope.path(QStringLiteral("gone.grp"));
    Dlg::QueueFileName(gone);
    w.cmdGrpFileOpen->click();
    // A missing file is tried four times in all, yet its message is shown only once.
    QCOMPARE(ItemFile::TimesLoaded(gone), 4);
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("An error occurred in Reading file.\r\n"
                                                           "The file cannot be read: No such file or directory")});
    QVERIFY(!App().FileBusy);
}

void TestGrpSmWindows::grpPrintHandOver()
{
    Env env;
    GroupWindow w;
    auto &t = Tables();
    t.GrpData[7] = {70, 80};
    // Printing the display asks no question and hands over the table under a fixed name.
    w.cmdGrpDataPrint->click();
    const auto &h = GrpSmPrint::LastHanded();
    QCOMPARE(h.grpCalls, 1);
    QCOMPARE(h.grpName, QStringLiteral("INDICATED DATA"));
    QCOMPARE(h.grp[7], (std::array<int16_t, 2>{70, 80}));
    QVERIFY(Dlg::Shown().empty()); // no question

    // WriteGrpFile returns 0 when it has written the file, so the file holds 70 / 80 for group 7.
    QVERIFY(GrpSm::WriteGrpFile(env.scope.path(QStringLiteral("p.grp"))) == 0);
    // The table now differs from the file, so the print shows which of the two it reads.
    t.GrpData[7] = {71, 81};
    Dlg::QueueAnswer(MsgAnswer::Ok);
    Dlg::QueueFileName(env.scope.path(QStringLiteral("p.grp")));
    w.cmdGrpFilePrint->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Printing Group Data saved into the file.")});
    QCOMPARE(h.grpCalls, 2);
    QCOMPARE(h.grpName, QStringLiteral("p.grp"));
    // The print gets the file's 70 / 80, not the table's 71 / 81, and the name handed over is the
    // file name without its folder.
    QCOMPARE(h.grp[7], (std::array<int16_t, 2>{70, 80}));

    // Cancel in the question prints nothing.
    Dlg::QueueAnswer(MsgAnswer::Cancel);
    // No file name is queued for this click, and the handed count stays at 2.
    w.cmdGrpFilePrint->click();
    QCOMPARE(h.grpCalls, 2);
}

void TestGrpSmWindows::grpWriteAndVerifyWithController()
{
    Rig rig;
    GroupWindow w;
    auto &t = Tables();
    // All groups are set to g / g + 100, every one valid, so the write goes ahead after its
    // question.
    for (int g = 1; g <= 99; ++g)
        t.GrpData[g] = {int16_t(g), int16_t(g + 100)};
    Dlg::QueueAnswer(MsgAnswer::Yes);
    w.cmdWriteGrp->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Group Data is transmitted to controller,Yes?")});
    // The 99 data frames sit between a fixed opening pair and a closing pair, making 103 frames in
    // all.
    const QStringList expected = QStringList{QStringLiteral("0RA"), QStringLiteral("0CM10000")}
                                 + repeated(QStringLiteral("0WG"), 99)
                                 + QStringList{QStringLiteral("0WE3"), QStringLiteral("0CM00000")};
    QCOMPARE(frameCodes(rig.frames()), expected);
    QCOMPARE(rig.model.groups[99], (std::array<int, 2>{99, 199}));
    // BusyFlag is cleared once the write has finished.
    QVERIFY(!App().BusyFlag);

    Dlg::ClearScript();
    w.cmdGrpCtVerify->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{kVerifyOk});
    // Two controller groups are changed in reverse order, and the NG text lists them in ascending
    // order.
    rig.model.groups[17] = {1, 1};
    rig.model.groups[3] = {1, 1};
    w.cmdGrpCtVerify->click();
    QCOMPARE(Dlg::ShownTexts().last(),
             QStringLiteral("Result of Verify - NG\r\n<Unmatched group No.>\r\n Group No. 3, 17,"));
    // Verifying changes neither the table nor the window.
    QCOMPARE(t.GrpData[3], (std::array<int16_t, 2>{3, 103}));

    // Reading takes the controller's groups into the window.
    Dlg::QueueAnswer(MsgAnswer::Ok);
    // Ok answers the read's question. Group 3, shown in row 2, and its table entry both take the
    // controller's 1 / 1.
    w.cmdReadGrp->click();
    QCOMPARE(w.txtGrpEndNo[2]->text(), QStringLiteral("1"));
    QCOMPARE(t.GrpData[3], (std::array<int16_t, 2>{1, 1}));
}

void TestGrpSmWindows::grpWriteRefusedWhileMoving()
{
    Rig rig;
    GroupWindow w;
    // While the model reports movement, a Yes lets only one frame go out before the refusal, and
    // no data frame is sent.
    rig.model.moving = true;
    Dlg::QueueAnswer(MsgAnswer::Yes);
    w.cmdWriteGrp->click();
    QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("The writing of data is not made during movement."));
    QCOMPARE(rig.frames(), QStringList{QStringLiteral("0RA")});

    // No at the question sends nothing.
    rig.sim.clearFrames();
    // With No at the question, not even that first frame is sent.
    Dlg::QueueAnswer(MsgAnswer::No);
    w.cmdWriteGrp->click();
    QVERIFY(rig.frames().isEmpty());
}

void TestGrpSmWindows::grpRefusalNamesTheGroups_data()
{
    QTest::addColumn<GroupList>("changed");   // on a controller of groups g / g + 100
    QTest::addColumn<QString>("named");
    // Groups 5 to 99 are set to 0 / 0, giving 95 refused groups: five are named and 90 are
    // counted.
    GroupList unused;
    for (int g = 5; g <= 99; ++g)
        unused.append({g, 0, 0});
    QTest::newRow("unused groups 0 / 0") << unused << QStringLiteral("<5>,<6>,<7>,<8>,<9>, and 90 more");
    // Each group breaks a different one of the rules in the write's message: a start above its
    // end, an end above 999, and a start of 0.
    QTest::newRow("each rule once") << GroupList{{40, 500, 499}, {71, 1, 1000}, {72, 0, 5}}
                                    << QStringLiteral("<40>,<71>,<72>,");
    // Five refused groups fit without a count, and a sixth adds ", and 1 more".
    const GroupList five{{2, 0, 0}, {4, 9, 8}, {6, 1000, 1000}, {8, 0, 1}, {10, 3, 0}};
    QTest::newRow("five: all named") << five << QStringLiteral("<2>,<4>,<6>,<8>,<10>,");
    QTest::newRow("six: one more") << (five + GroupList{{99, 999, 998}})
                                   << QStringLiteral("<2>,<4>,<6>,<8>,<10>, and 1 more");
    // Group 99, the last group, is named on its own.
    QTest::newRow("group 99 alone") << GroupList{{99, 0, 999}} << QStringLiteral("<99>,");
}

// The groups read from a controller, some of which break the check's rules,
// cannot be written back: the refusal says which groups break them.
void TestGrpSmWindows::grpRefusalNamesTheGroups()
{
    QFETCH(GroupList, changed);
    QFETCH(QString, named);
    Rig rig;
    GroupWindow w;
    // Every group is first set valid, then the row's groups are overwritten with their test
    // values.
    for (int g = 1; g <= 99; ++g)
        rig.model.groups[size_t(g)] = {g, g + 100};
    for (const auto &[g, start, end] : changed)
        rig.model.groups[size_t(g)] = {start, end};
    Dlg::QueueAnswer(MsgAnswer::Ok);
    // Reading takes the groups without checking them, so the first changed group's start reaches
    // the table whether it is valid or not.
    w.cmdReadGrp->click();
    QCOMPARE(Tables().GrpData[size_t(changed.front()[0])][0], int16_t(changed.front()[1]));
    rig.sim.clearFrames();
    Dlg::ClearScript();
    // No answer is queued, because the write refuses before any question and before any frame.
    w.cmdWriteGrp->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{invalidGrpWrite(named)});
    QVERIFY(rig.frames().isEmpty());
    // Every other command that checks names them alike.
    Dlg::ClearScript();
    // The save refuses with the same group list and opens no file dialog.
    w.cmdGrpFileSave->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{invalidGrp(named)});
    QVERIFY(Dlg::FileDialogTitles().isEmpty());
}

void TestGrpSmWindows::grpWriteFailureSendsNoModeBack()
{
    Rig rig;
    GroupWindow w;
    // The reply set here is returned for this one group frame in place of the model's own, and the
    // write stops at that frame.
    rig.model.replyFor["0WG32001001"] = "0%%104";
    Dlg::QueueAnswer(MsgAnswer::Yes);
    w.cmdWriteGrp->click();
    // That frame was sent but neither closing frame followed it, and the window is left usable.
    QVERIFY(rig.frames().contains(QStringLiteral("0WG32001001")));
    QVERIFY(!rig.frames().contains(QStringLiteral("0WE3")));
    QVERIFY(!rig.frames().contains(QStringLiteral("0CM00000")));
    QVERIFY(!App().BusyFlag);
    QVERIFY(w.cmdWriteGrp->isEnabled());
}

void TestGrpSmWindows::grpReadCancelled()
{
    Rig rig;
    GroupWindow w;
    // The hook runs for each frame the model receives, so setting the cancel flag at one read
    // frame stops the read partway through.
    rig.model.onFrame = [](const QByteArray &f) {
        if (f == "0RG1E")
            App().ComCancelFlag = true;
    };
    for (int g = 1; g <= 99; ++g)
        rig.model.groups[g] = {5, 6};
    Dlg::QueueAnswer(MsgAnswer::Ok);
    w.cmdReadGrp->click();
    QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("Reading of data was stopped."));
    // Nothing read is kept: the box and the table both hold 1 / 1, and a cancel does not switch
    // the program offline.
    QCOMPARE(w.txtGrpStartNo[0]->text(), QStringLiteral("1"));
    QCOMPARE(Tables().GrpData[1], (std::array<int16_t, 2>{1, 1}));
    QVERIFY(!App().OfflineFlag);

    // A read the controller refuses leaves the program offline.
    rig.model.onFrame = nullptr;
    // The reply set for one read frame leaves OfflineFlag set and the table unchanged, which is
    // not what a cancel does.
    rig.model.replyFor["0RG01"] = "0%%104";
    Dlg::QueueAnswer(MsgAnswer::Ok);
    w.cmdReadGrp->click();
    QVERIFY(App().OfflineFlag);
    QCOMPARE(Tables().GrpData[1], (std::array<int16_t, 2>{1, 1}));
}

void TestGrpSmWindows::grpCloseRefusedWhileCommandRuns()
{
    Rig rig;
    GroupWindow w;
    // The window is shown so that isVisible below tells whether close() was refused.
    w.show();
    int refused = 0, tried = 0;
    // close() is tried from inside the running read, when one of its frames arrives. The counters
    // show that the hook ran once and that the close was refused.
    rig.model.onFrame = [&](const QByteArray &f) {
        if (f == "0RG05") {
            ++tried;
            if (!w.close())
                ++refused;
        }
    };
    Dlg::QueueAnswer(MsgAnswer::Ok);
    w.cmdReadGrp->click();
    QCOMPARE(tried, 1);
    QCOMPARE(refused, 1);
    QVERIFY(w.isVisible());
    // Once the read has ended, the same window closes.
    QVERIFY(w.close());
}

// The focus passing through every box of every page, with groups from a
// file or the controller, changes no group, what the window shows, nor what
// a write sends; groups the check refuses stay as they came and are named.
void TestGrpSmWindows::grpFocusThroughEveryBoxChangesNothing_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("unsetFrom");
    QTest::addColumn<QString>("refused");   // the groups the write's refusal names
    // With unsetFrom at 100, no group is 0 / 0, since groups only go up to 99.
    QTest::newRow("file") << true << 100 << QString();
    QTest::newRow("controller") << false << 100 << QString();
    // Groups 60 to 99 are unset, giving 40 refused groups: five are named and 35 are counted.
    QTest::newRow("controller, groups never set") << false << 60
                                                   << QStringLiteral("<60>,<61>,<62>,<63>,<64>, and 35 more");
}

void TestGrpSmWindows::grpFocusThroughEveryBoxChangesNothing()
{
    QFETCH(bool, fromFile);
    QFETCH(int, unsetFrom);
    QFETCH(QString, refused);
    Rig rig;
    GroupWindow w;
    showActive(w);
    const GroupTable source = variedGroups(unsetFrom);
    if (fromFile) {
        // The file is produced by the program's own formatter and then read back through Open.
        Dlg::QueueFileName(rig.env.writeFile(QStringLiteral("groups.grp"), FormatGrpFile(source).toLatin1()));
        w.cmdGrpFileOpen->click();
    } else {
        for (int g = 1; g <= kGroupCount; ++g)
            rig.model.groups[size_t(g)] = {source[size_t(g)][0], source[size_t(g)][1]};
        Dlg::QueueAnswer(MsgAnswer::Ok);
        w.cmdReadGrp->click();
    }
    // Either way the table matches the source exactly, including any groups the check would
    // refuse.
    QCOMPARE(groupTexts(Tables().GrpData), groupTexts(source));
    // The lambda collects the 99 start / end texts of all three pages and leaves the window on
    // page 1.
    auto shown = [&w] {
        QStringList texts;
        for (int page = 0; page < 3; ++page) {
            w.optGrpNo[page]->click();
            for (int i = 0; i < GroupWindow::kRows; ++i)
                texts << w.txtGrpStartNo[i]->text() + QLatin1Char('/') + w.txtGrpEndNo[i]->text();
        }
        w.optGrpNo[0]->click();
        return texts;
    };
    const QStringList before = shown();

    // Page by page, each of the 66 boxes gets the focus and loses it, with nothing typed.
    for (int page = 0; page < 3; ++page) {
        w.optGrpNo[page]->click();
        QList<QWidget *> boxes;
        for (int i = 0; i < GroupWindow::kRows; ++i)
            boxes << w.txtGrpStartNo[i] << w.txtGrpEndNo[i];
        passFocusThrough(boxes);
    }
    QCOMPARE(groupTexts(Tables().GrpData), groupTexts(source));
    QCOMPARE(shown(), before);

    Dlg::ClearScript();
    rig.sim.clearFrames();
    Dlg::QueueAnswer(MsgAnswer::Yes);
    w.cmdWriteGrp->click();
    // When groups are refused, the write names them and sends no frame at all.
    if (!refused.isEmpty()) {
        QCOMPARE(Dlg::ShownTexts(), QStringList{invalidGrpWrite(refused)});
        QVERIFY(rig.frames().isEmpty());
        return;
    }
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Group Data is transmitted to controller,Yes?")});
    // Otherwise every group reaches the controller exactly as it came.
    for (int g = 1; g <= kGroupCount; ++g)
        QCOMPARE(rig.model.groups[size_t(g)], (std::array<int, 2>{source[size_t(g)][0], source[size_t(g)][1]}));
}

// ---- macro window ----------------------------------------------------------

void TestGrpSmWindows::smEndEmptiesData()
{
    Env env;
    // The table is filled before the window exists, so the empty step 3 below shows what opening
    // the window leaves behind.
    validMacros(Tables().SmDataBuf);
    GrpSm::LetSqMcrBufToData();
    SequenceMacroWindow w;           // opening clears the table
    QCOMPARE(w.txtSmData[3]->text(), QString());
    // Macro 1 step 3 is set in the table, and stepping up then back down redraws macro 1 from it.
    setStep(Tables().SmData, 1, 3, 5, 4);
    w.UpDownSmNo->stepUp();
    w.UpDownSmNo->stepDown();
    QCOMPARE(w.comboSmCommand[3]->currentText(), QStringLiteral("5. TIMER"));
    QCOMPARE(w.txtSmData[3]->text(), QStringLiteral("4"));
    showActive(w);
    w.comboSmCommand[3]->setFocus();
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to run the window's handler.
    w.comboSmCommand[3]->setCurrentIndex(0);
    emit w.comboSmCommand[3]->activated(0);
    // Choosing index 0, which is code 0, empties the data box and stores 0 / 0 in macro 1's two
    // columns, 0 and 1.
    QCOMPARE(w.txtSmData[3]->text(), QString());
    QCOMPARE(int(Tables().SmData[3][0]), 0);
    QCOMPARE(int(Tables().SmData[3][1]), 0);
}

void TestGrpSmWindows::smTimerDataShowsOneSelected()
{
    Env env;
    SequenceMacroWindow w;
    showActive(w);
    w.comboSmCommand[5]->setFocus();
    // Index 5, the TIMER, is chosen without activated, so it is leaving the list that stores the
    // code.
    w.comboSmCommand[5]->setCurrentIndex(5);
    w.txtSmData[5]->setFocus(); // the command box loses the focus
    QCOMPARE(int(Tables().SmData[5][0]), 5);
    // The data box then offers 1, selected, and stores it immediately.
    QCOMPARE(w.txtSmData[5]->text(), QStringLiteral("1"));
    QCOMPARE(w.txtSmData[5]->selectedText(), QStringLiteral("1"));
    QCOMPARE(int(Tables().SmData[5][1]), 1);
    // The key replaces the selected 1 and is stored as it is typed, before the box loses the
    // focus.
    QTest::keyClick(w.txtSmData[5], Qt::Key_7);
    QCOMPARE(w.txtSmData[5]->text(), QStringLiteral("7"));
    QCOMPARE(int(Tables().SmData[5][1]), 7);
}

void TestGrpSmWindows::smDataKeys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Code 2 takes only 1 to 4, code 6 takes a digit up to 9, each box holds one character, and
    // code 0 takes nothing.
    QTest::newRow("IN-OFF takes 1-4") << 2 << "4" << "4";
    QTest::newRow("IN-OFF refuses 5") << 2 << "5" << "";
    QTest::newRow("IN-OFF refuses 0") << 2 << "0" << "";
    QTest::newRow("TIMER10 takes 9") << 6 << "9" << "9";
    QTest::newRow("TIMER10 refuses a letter") << 6 << "a" << "";
    QTest::newRow("one character only") << 3 << "23" << "2";
    QTest::newRow("END takes nothing") << 0 << "3" << "";
}

void TestGrpSmWindows::smDataKeys()
{
    QFETCH(int, code);
    QFETCH(QString, typed);
    Env env;
    SequenceMacroWindow w;
    // Macro 1 step 7 is set in the table, and the round trip on the spin box shows it in the
    // boxes.
    setStep(Tables().SmData, 1, 7, code, 1);
    w.UpDownSmNo->stepUp();
    w.UpDownSmNo->stepDown();
    showActive(w);
    QLineEdit *box = w.txtSmData[7];
    box->setFocus();
    box->clear(); // nothing in the box, nothing selected
    QTest::keyClicks(box, typed);
    QTEST(box->text(), "shown");
}

void TestGrpSmWindows::smEnterFromLastStep()
{
    Env env;
    SequenceMacroWindow w;
    showActive(w);
    w.txtSmData[15]->setFocus();
    // Return in the last step's data box wraps to the first step's command list.
    QTest::keyClick(w.txtSmData[15], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.comboSmCommand[0]);
    w.txtSmData[3]->setFocus();
    // Enter in any other step's data box moves to the next step's command list.
    QTest::keyClick(w.txtSmData[3], Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w.comboSmCommand[4]);
}

void TestGrpSmWindows::smUpDownKeepsEdits()
{
    Env env;
    SequenceMacroWindow w;
    showActive(w);
    w.comboSmCommand[0]->setFocus();
    // Index 1 is IN-ON, as the text checked after coming back confirms.
    w.comboSmCommand[0]->setCurrentIndex(1);
    w.txtSmData[0]->setFocus();
    QTest::keyClick(w.txtSmData[0], Qt::Key_3);
    // A command chosen but not left yet belongs to macro 1 as well.
    w.comboSmCommand[1]->setFocus();
    w.comboSmCommand[1]->setCurrentIndex(4);
    // Leaving macro 1 stores both edits: step 0 with code 1 and data 3, and step 1 with code 4,
    // whose list still had the focus.
    w.UpDownSmNo->stepUp();
    QCOMPARE(w.lblSqMacroNo->text(), QStringLiteral("2"));
    QCOMPARE(w.comboSmCommand[0]->currentIndex(), 0);
    QCOMPARE(w.txtSmData[0]->text(), QString());
    w.UpDownSmNo->stepDown();
    QCOMPARE(w.comboSmCommand[0]->currentText(), QStringLiteral("1. IN-ON"));
    QCOMPARE(w.txtSmData[0]->text(), QStringLiteral("3"));
    QCOMPARE(int(Tables().SmData[1][0]), 4);
    QCOMPARE(int(Tables().SmData[0][2]), 0); // macro 2 untouched
    // Values above 20 stop the spin box at 20.
    w.UpDownSmNo->setValue(25);
    QCOMPARE(w.lblSqMacroNo->text(), QStringLiteral("20"));
}

void TestGrpSmWindows::smUnknownCodeShowsNoCommand()
{
    Env env;
    SequenceMacroWindow w;
    showActive(w);
    // Macro 2 shows a TIMER 8 in step 1; macro 3 has code 9 there.
    setStep(Tables().SmData, 2, 0, 5, 8);
    // Macro 3 step 1 gets code 9, a code that no list entry offers.
    setStep(Tables().SmData, 3, 0, 9, 2);
    w.UpDownSmNo->setValue(2);
    QCOMPARE(w.comboSmCommand[0]->currentText(), QStringLiteral("5. TIMER"));
    w.UpDownSmNo->setValue(3);
    // No list entry fits, so nothing is chosen (index -1), yet the data 2 is still shown.
    QCOMPARE(w.comboSmCommand[0]->currentIndex(), -1);
    QCOMPARE(w.txtSmData[0]->text(), QStringLiteral("2"));
    // Leaving the box stores nothing of another macro.
    w.comboSmCommand[0]->setFocus();
    w.txtSmData[1]->setFocus();
    QCOMPARE(int(Tables().SmData[0][MacroCodeCol(3)]), 9);
    QCOMPARE(int(Tables().SmData[0][MacroCodeCol(3) + 1]), 2);
    // Nothing can be typed for it, and the check refuses it.
    w.txtSmData[0]->setFocus();
    w.txtSmData[0]->selectAll();
    // A key typed over the selection is refused, so code 9 takes no data from the keyboard.
    QTest::keyClick(w.txtSmData[0], Qt::Key_1);
    QCOMPARE(w.txtSmData[0]->text(), QStringLiteral("2"));
    // The check returns 1 here, with macro 3 in SmErrNoList.
    QCOMPARE(SmData_Check(), 1);
    QVERIFY(Tables().SmErrNoList.contains(QStringLiteral("<3>,")));
}

void TestGrpSmWindows::smWriteRefusedListsBadMacros()
{
    Rig rig;
    SequenceMacroWindow w;
    validMacros(Tables().SmData);
    // A TIMER with data 0 in macro 4 and code 6 with data 0 in macro 12: both data values are 0,
    // outside what these codes take.
    setStep(Tables().SmData, 4, 2, 5, 0);
    setStep(Tables().SmData, 12, 9, 6, 0);
    // No answer is queued, because the check refuses before any question is asked.
    w.cmdWriteSMtoCt->click();
    QCOMPARE(Dlg::ShownTexts(),
             QStringList{QStringLiteral("Invalid data in some of SM Data.\r\n\r\nConfirm the value and try it again.\r\n\r\n"
                                        "SM No. in which the invalid value was found is as follows.\r\n\r\n<4>,<12>,")});
    QVERIFY(rig.frames().isEmpty());
}

void TestGrpSmWindows::smWriteAndVerifyWithController()
{
    Rig rig;
    SequenceMacroWindow w;
    auto &t = Tables();
    validMacros(t.SmData);
    setStep(t.SmData, 20, 15, 15, 3); // stored as a clean END
    bool hourglass = false;
    // The hook samples the busy pointer when this frame arrives, which shows it is on during the
    // transfer. Afterwards the busy depth is back to 0.
    rig.model.onFrame = [&](const QByteArray &f) {
        if (f == "0CM10000")
            hourglass = TestEnv::Recorder().progress.busyPointer;
    };
    Dlg::QueueAnswer(MsgAnswer::Yes);
    w.cmdWriteSMtoCt->click();
    QVERIFY(hourglass);
    QCOMPARE(TestEnv::Recorder().busyDepth, 0);
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("SM Data is transmitted to controller,Yes?")});
    const QStringList expected = QStringList{QStringLiteral("0RA"), QStringLiteral("0CM10000")}
                                 + repeated(QStringLiteral("0WS"), 20)
                                 + QStringList{QStringLiteral("0WE1"), QStringLiteral("0CM00000")};
    QCOMPARE(frameCodes(rig.frames()), expected);
    // Code 15 with data 3 reaches the controller as 0 / 0.
    QCOMPARE(rig.model.macros[20][15].code, 0);
    QCOMPARE(rig.model.macros[20][15].data, 0);
    // Step 3 from validMacros: since 3 % 3 == 0, it is code 5. The model indexes macros from 1 and
    // steps from 0.
    QCOMPARE(rig.model.macros[4][3].code, 5);

    Dlg::ClearScript();
    w.cmdSmCTVerify->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{kVerifyOk});
    // Macros 2 and 11 are changed on the controller, and the NG list names them in ascending
    // order.
    rig.model.macros[2][0] = {1, 1};
    rig.model.macros[11][5] = {1, 1};
    w.cmdSmCTVerify->click();
    QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("Result of Verify - NG\r\n<Unmatched items>\r\n SM No. 2, 11,"));

    // Movement refuses the macro write just as it refuses the group write: one frame, then the
    // message.
    rig.model.moving = true;
    rig.sim.clearFrames();
    Dlg::QueueAnswer(MsgAnswer::Yes);
    w.cmdWriteSMtoCt->click();
    QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("The writing of data is not made during movement."));
    QCOMPARE(rig.frames(), QStringList{QStringLiteral("0RA")});

    // Reading shows the controller's macro.
    rig.model.moving = false;
    // Macro 1 step 0 is now 1 / 2 on the controller, so after the read step 0 shows IN-ON.
    rig.model.macros[1][0] = {1, 2};
    Dlg::QueueAnswer(MsgAnswer::Ok);
    w.cmdReadSMfromCt->click();
    QCOMPARE(w.comboSmCommand[0]->currentText(), QStringLiteral("1. IN-ON"));
    QVERIFY(!App().BusyFlag);
}

void TestGrpSmWindows::smFileOpenAndWrongHeader()
{
    Env env;
    SequenceMacroWindow w;
    auto &t = Tables();
    validMacros(t.SmData);
    // The name is given without an extension, and the save adds .smd to it.
    const QString path = env.scope.path(QStringLiteral("s"));
    Dlg::QueueFileName(path);
    w.cmdSmFileSave->click();
    QCOMPARE(Dlg::FileDialogTitles(), QStringList{QStringLiteral("Save SM Data as ...")});
    QVERIFY(QFile::exists(path + QStringLiteral(".smd")));

    // The table is cleared first, so whatever shows after Open came from the file.
    GrpSm::ClearSqMcrData();
    Dlg::QueueFileName(path + QStringLiteral(".smd"));
    w.cmdSmFileOpen->click();
    QCOMPARE(w.comboSmCommand[0]->currentText(), QStringLiteral("5. TIMER"));
    // At the last row and column, the table and the buffer agree after the open.
    QCOMPARE(t.SmData[15][39], t.SmDataBuf[15][39]);
    // The spin box and the file commands are enabled again after the open.
    QVERIFY(w.UpDownSmNo->isEnabled() && w.cmdSmFileOpen->isEnabled());

    // A group file: its message once, nothing after it.
    Dlg::ClearScript();
    // A group header inside a file named .smd is refused, so the header decides, not the
    // extension.
    Dlg::QueueFileName(env.scope.writeFile(QStringLiteral("g.smd"), "\"RE-Z4\",\"GRP\"\r\n99,3\r\n"));
    w.cmdSmFileVerify->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Not SM Data file for QZ-TQ7.\r\nOpening file is canceled.")});

    // A file that cannot be read: 931 once.
    Dlg::ClearScript();
    Dlg::QueueFileName(env.scope.path(QStringLiteral("none.smd")));
    w.cmdSmFileOpen->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("An error occurred while opening SM Data file.\r\n"
                                                           "The file cannot be read: No such file or directory")});
    QVERIFY(!App().FileBusy);
}

void TestGrpSmWindows::smPrintHandOver()
{
    Env env;
    SequenceMacroWindow w;
    auto &t = Tables();
    validMacros(t.SmData);
    // Unlike the group window, printing the displayed macros asks a question first.
    Dlg::QueueAnswer(MsgAnswer::Ok);
    w.cmdSMDispPrint->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Printing SM Data indicated in display.")});
    const auto &h = GrpSmPrint::LastHanded();
    QCOMPARE(h.smCalls, 1);
    QCOMPARE(h.smName, QStringLiteral("INDICATED DATA"));
    // The whole range from macro 1 to macro 20 is handed over.
    QCOMPARE(h.smFirst, 1);
    QCOMPARE(h.smLast, 20);
    QCOMPARE(h.sm[0][MacroCodeCol(20)], t.SmData[0][MacroCodeCol(20)]);

    // A file: no check of the shown data, no question.
    const QString path = env.scope.path(QStringLiteral("pr.smd"));
    // The file is written while the table is valid. Step 0 of macro 1 is then made a TIMER with
    // data 0.
    QCOMPARE(GrpSm::WriteSqMcrFile(path), 0);
    setStep(t.SmData, 1, 0, 5, 0); // invalid, yet the file prints
    Dlg::ClearScript();
    Dlg::QueueFileName(path);
    w.cmdSMFilePrint->click();
    // No question and no refusal appear: the print reads the file, not the invalid table.
    QVERIFY(Dlg::Shown().empty());
    QCOMPARE(h.smCalls, 2);
    QCOMPARE(h.smName, QStringLiteral("pr.smd"));
    QCOMPARE(h.smFirst, 1);
    QCOMPARE(h.smLast, 20);

    // Cancel in the question prints nothing.
    validMacros(t.SmData);
    // The table is made valid again so that the display print gets as far as its question.
    Dlg::QueueAnswer(MsgAnswer::Cancel);
    w.cmdSMDispPrint->click();
    QCOMPARE(h.smCalls, 2);
}

// The focus passing through every command list and data box of every
// macro, with macros from a file or the controller, changes no step, what
// the window shows, nor what a write sends. A value a step cannot take, as
// a controller may hold it, stays shown and the check names its macro.
void TestGrpSmWindows::smFocusThroughEveryBoxChangesNothing_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("unfit");
    QTest::addColumn<QString>("refused");   // the macros the write's refusal names
    QTest::newRow("file") << true << false << QString();
    QTest::newRow("controller") << false << false << QString();
    QTest::newRow("controller, values the steps cannot take") << false << true << QStringLiteral("<4>,<7>,<9>,");
}

void TestGrpSmWindows::smFocusThroughEveryBoxChangesNothing()
{
    QFETCH(bool, fromFile);
    QFETCH(bool, unfit);
    QFETCH(QString, refused);
    Rig rig;
    SequenceMacroWindow w;
    showActive(w);
    MacroTable source = variedMacros();
    // Three steps carry values their codes cannot take, in macros 4, 7 and 9.
    if (unfit) {
        setStep(source, 4, 2, 5, 0);   // a timer of 0
        setStep(source, 7, 3, 2, 7);   // input 7
        setStep(source, 9, 1, 9, 3);   // a code no list offers
    }
    if (fromFile) {
        Dlg::QueueFileName(rig.env.writeFile(QStringLiteral("macros.smd"), FormatSqMcrFile(source).toLatin1()));
        w.cmdSmFileOpen->click();
    } else {
        setStep(source, 2, 5, kSmEnd, 0);   // a controller's END carries no data
        for (int m = 1; m <= kMacroCount; ++m)
            for (int s = 0; s < kMacroSteps; ++s)
                rig.model.macros[size_t(m)][size_t(s)] = {source[s][MacroCodeCol(m)], source[s][MacroCodeCol(m) + 1]};
        Dlg::QueueAnswer(MsgAnswer::Ok);
        w.cmdReadSMfromCt->click();
    }
    // From a file no dialog is shown; from the controller the only text is the read's question.
    QCOMPARE(Dlg::ShownTexts().size(), fromFile ? 0 : 1);
    QCOMPARE(macroTexts(Tables().SmData), macroTexts(source));
    const QStringList before = shownMacros(w);
    // The TIMER with data 0 is shown as it came and is not replaced by 1.
    QVERIFY(before.contains(QStringLiteral("4.3 5. TIMER [0]")) == unfit);

    // Macro by macro, every command list and data box gets the focus and then loses it.
    for (int m = 1; m <= kMacroCount; ++m) {
        w.UpDownSmNo->setValue(m);
        QList<QWidget *> boxes;
        for (int s = 0; s < SequenceMacroWindow::kSteps; ++s)
            boxes << w.comboSmCommand[s] << w.txtSmData[s];
        passFocusThrough(boxes);
    }
    QCOMPARE(macroTexts(Tables().SmData), macroTexts(source));
    QCOMPARE(shownMacros(w), before);

    Dlg::ClearScript();
    rig.sim.clearFrames();
    Dlg::QueueAnswer(MsgAnswer::Yes);
    w.cmdWriteSMtoCt->click();
    if (!refused.isEmpty()) {
        QCOMPARE(Dlg::ShownTexts(),
                 QStringList{QStringLiteral("Invalid data in some of SM Data.\r\n\r\nConfirm the value and try it again.\r\n\r\n"
                                            "SM No. in which the invalid value was found is as follows.\r\n\r\n")
                             + refused});
        QVERIFY(rig.frames().isEmpty());
        return;
    }
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("SM Data is transmitted to controller,Yes?")});
    // On the way to the controller, each END, alias included, becomes kSmEnd / 0, and every other
    // step is sent as it came.
    const MacroTable sent = checkedMacros(source);
    for (int m = 1; m <= kMacroCount; ++m)
        for (int s = 0; s < kMacroSteps; ++s) {
            const auto &step = rig.model.macros[size_t(m)][size_t(s)];
            QCOMPARE((std::array<int, 2>{step.code, step.data}),
                     (std::array<int, 2>{sent[s][MacroCodeCol(m)], sent[s][MacroCodeCol(m) + 1]}));
        }
}

// A command chosen over an END takes the data its box shows (none), not
// data the END held unseen: what the write would send is what is shown.
void TestGrpSmWindows::smCommandChosenTakesTheDataShown()
{
    Rig rig;
    SequenceMacroWindow w;
    showActive(w);
    MacroTable file{};
    validMacros(file);
    setStep(file, 1, 5, kSmEnd, 0);   // the box shows nothing before macro 2 too
    // Macro 2 step 5 is an END holding 7, which its data box does not show.
    setStep(file, 2, 5, kSmEnd, 7);
    Dlg::QueueFileName(rig.env.writeFile(QStringLiteral("macros.smd"), FormatSqMcrFile(file).toLatin1()));
    w.cmdSmFileOpen->click();
    w.UpDownSmNo->setValue(2);
    QCOMPARE(w.txtSmData[5]->text(), QString());
    w.comboSmCommand[5]->setFocus();
    w.comboSmCommand[5]->setCurrentIndex(5);
    // Choosing TIMER over that END keeps the 0 that was shown, not the hidden 7.
    emit w.comboSmCommand[5]->activated(5);
    QCOMPARE(w.txtSmData[5]->text(), QString());
    QCOMPARE(int(Tables().SmData[5][MacroCodeCol(2)]), 5);
    QCOMPARE(int(Tables().SmData[5][MacroCodeCol(2) + 1]), 0);
    Dlg::QueueAnswer(MsgAnswer::Yes);
    // A TIMER with data 0 fails the check, so macro 2 is refused and no frame goes out.
    w.cmdWriteSMtoCt->click();
    QCOMPARE(Dlg::ShownTexts(),
             QStringList{QStringLiteral("Invalid data in some of SM Data.\r\n\r\nConfirm the value and try it again.\r\n\r\n"
                                        "SM No. in which the invalid value was found is as follows.\r\n\r\n<2>,")});
    QVERIFY(rig.frames().isEmpty());
    // Entering its data box offers 1, as for any new step.
    w.txtSmData[5]->setFocus();
    QCOMPARE(w.txtSmData[5]->text(), QStringLiteral("1"));
    QCOMPARE(int(Tables().SmData[5][MacroCodeCol(2) + 1]), 1);
}

// ---- both windows ----------------------------------------------------------

// Files the probes found opened half-read: refused by Open with what is
// wrong and where, and the window keeps what it showed.
void TestGrpSmWindows::damagedFileOpenKeepsTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fault");
    const QByteArray grp = writtenGroupFile();
    const QByteArray sm = writtenMacroFile();
    const QString notWhole = QStringLiteral("Line %1, field %2: \"%3\" is not a whole number from %4 to %5.");

    // Group g on line g + 2.
    QTest::newRow("groups: cut inside group 99's end") << int(Groups) << grp.chopped(4)
                                                       << QStringLiteral("The file ends inside its line 101.");
    QTest::newRow("groups: group number 0") << int(Groups) << withLine(grp, 52, "\"0\",50,950")
                                            << notWhole.arg(52).arg(1).arg("0").arg(1).arg(99);
    QTest::newRow("groups: group number x") << int(Groups) << withLine(grp, 52, "\"x\",50,950")
                                            << notWhole.arg(52).arg(1).arg("x").arg(1).arg(99);
    // Start and end take only whole numbers from 1 to 999, so 1.5 and 1e2 are refused even though
    // they are numeric.
    QTest::newRow("groups: start 1.5") << int(Groups) << withLine(grp, 52, "\"50\",1.5,950")
                                       << notWhole.arg(52).arg(2).arg("1.5").arg(1).arg(999);
    QTest::newRow("groups: end 1e2") << int(Groups) << withLine(grp, 52, "\"50\",50,1e2")
                                     << notWhole.arg(52).arg(3).arg("1e2").arg(1).arg(999);
    // An empty field is refused as not a whole number and is quoted as an empty string.
    QTest::newRow("groups: count line empty") << int(Groups) << QByteArray("\"RE-Z4\",\"GRP\"\r\n,3\r\n")
                                              << notWhole.arg(2).arg(1).arg("").arg(1).arg(99);
    QTest::newRow("groups: count x") << int(Groups) << withLine(grp, 2, "x,3") << notWhole.arg(2).arg(1).arg("x").arg(1).arg(99);
    QTest::newRow("groups: a line after the last group")
        << int(Groups) << grp + "garbage\r\n" << QStringLiteral("The file goes on after its last record, on line 102.");

    // Macro m on lines 3 + 17 (m - 1) (its number) to 19 + 17 (m - 1); its
    // first step a TIMER.
    QTest::newRow("macros: cut after 19 bytes") << int(Macros) << sm.left(19)
                                                << QStringLiteral("The file ends inside its line 2.");
    QTest::newRow("macros: data -1") << int(Macros) << withLine(sm, 55, "5,-1") << notWhole.arg(55).arg(2).arg("-1").arg(1).arg(9);
    QTest::newRow("macros: data 1000") << int(Macros) << withLine(sm, 55, "5,1000")
                                       << notWhole.arg(55).arg(2).arg("1000").arg(1).arg(9);
    // The code field accepts only the codes named in the message, so -1 and 99 both fall outside
    // them.
    const QString notCode = QStringLiteral("Line 55, field 1: \"%1\" is not a command code: a whole number from 0 to 6, or 15.");
    QTest::newRow("macros: command -1") << int(Macros) << withLine(sm, 55, "-1,1") << notCode.arg("-1");
    QTest::newRow("macros: command 99") << int(Macros) << withLine(sm, 55, "99,1") << notCode.arg("99");
}

void TestGrpSmWindows::damagedFileOpenKeepsTheWindow()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    Env env;
    auto &t = Tables();
    const QString damaged = env.scope.writeFile(QStringLiteral("damaged"), file);
    if (kind == Groups) {
        GroupWindow w;
        // Showing a file of its own, one box typed over.
        Dlg::QueueFileName(env.scope.writeFile(QStringLiteral("own.grp"), writtenGroupFile()));
        w.cmdGrpFileOpen->click();
        // This is group 1's end, 1 + 900, from writtenGroupFile.
        QCOMPARE(w.txtGrpEndNo[0]->text(), QStringLiteral("901"));
        t.GrpData[2] = {5, 6};
        // Both the displayed table and the buffer read from the file are captured, and a damaged
        // open must change neither of them.
        const GroupTable shown = t.GrpData;
        const GroupTable read = t.GrpDataBuf;
        Dlg::ClearScript();
        Dlg::QueueFileName(damaged);
        w.cmdGrpFileOpen->click();
        QCOMPARE(Dlg::ShownTexts(), QStringList{readMessage(kind, fault)});
        QCOMPARE(t.GrpData, shown);
        QCOMPARE(t.GrpDataBuf, read);
        QCOMPARE(w.txtGrpEndNo[0]->text(), QStringLiteral("901"));
    } else {
        SequenceMacroWindow w;
        Dlg::QueueFileName(env.scope.writeFile(QStringLiteral("own.smd"), writtenMacroFile()));
        w.cmdSmFileOpen->click();
        QCOMPARE(w.comboSmCommand[0]->currentText(), QStringLiteral("5. TIMER"));
        const MacroTable shown = t.SmData;
        const MacroTable read = t.SmDataBuf;
        Dlg::ClearScript();
        Dlg::QueueFileName(damaged);
        w.cmdSmFileOpen->click();
        QCOMPARE(Dlg::ShownTexts(), QStringList{readMessage(kind, fault)});
        QCOMPARE(t.SmData, shown);
        QCOMPARE(t.SmDataBuf, read);
        QCOMPARE(w.comboSmCommand[0]->currentText(), QStringLiteral("5. TIMER"));
        // The open button is enabled again once the damaged open is refused.
        QVERIFY(w.cmdSmFileOpen->isEnabled());
    }
    // FileBusy is cleared for both kinds of window.
    QVERIFY(!App().FileBusy);
}

// Verify and print of a file say the same, and verify and print nothing.
void TestGrpSmWindows::damagedFileReasonInEveryFileCommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("command");
    for (int kind : {int(Groups), int(Macros)})
        for (const char *command : {"open", "verify", "print"})
            QTest::addRow("%s: %s", kind == Groups ? "groups" : "macros", command) << kind << QString::fromLatin1(command);
}

void TestGrpSmWindows::damagedFileReasonInEveryFileCommand()
{
    QFETCH(int, kind);
    QFETCH(QString, command);
    Env env;
    const QString fault = QStringLiteral("The file goes on after its last record, on line %1.").arg(kind == Groups ? 102 : 343);
    QStringList expected{readMessage(kind, fault)};
    if (kind == Groups) {
        GroupWindow w;
        Dlg::QueueFileName(env.scope.writeFile(QStringLiteral("d.grp"), writtenGroupFile() + "1,1\r\n"));
        // The group file print asks its question before reading the file, so its text comes first
        // in the expected list.
        if (command == QLatin1String("print")) {
            Dlg::QueueAnswer(MsgAnswer::Ok);
            expected.prepend(QStringLiteral("Printing Group Data saved into the file."));
        }
        QPushButton *button = command == QLatin1String("open")     ? w.cmdGrpFileOpen
                              : command == QLatin1String("verify") ? w.cmdGrpFileVerify
                                                                   : w.cmdGrpFilePrint;
        button->click();
        // Nothing is handed to the print when the file is damaged.
        QCOMPARE(GrpSmPrint::LastHanded().grpCalls, 0);
    } else {
        SequenceMacroWindow w;
        // The table is valid, so only the file itself can cause a refusal.
        validMacros(Tables().SmData);
        Dlg::QueueFileName(env.scope.writeFile(QStringLiteral("d.smd"), writtenMacroFile() + "1,1\r\n"));
        QPushButton *button = command == QLatin1String("open")     ? w.cmdSmFileOpen
                              : command == QLatin1String("verify") ? w.cmdSmFileVerify
                                                                   : w.cmdSMFilePrint;
        button->click();
        QCOMPARE(GrpSmPrint::LastHanded().smCalls, 0);
    }
    QCOMPARE(Dlg::ShownTexts(), expected);
    QVERIFY(!App().FileBusy);
}

void TestGrpSmWindows::closeAsksAboutChanges_data()
{
    QTest::addColumn<QString>("window");   // "group" or "macro"
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("keptBy");   // before the close: "", "file" or "controller"
    QTest::addColumn<int>("answer");       // to the close question; -1 = none asked
    QTest::addColumn<QString>("file");     // its save dialog: "" = cancelled
    QTest::addColumn<bool>("closes");
    const int cancel = int(MsgAnswer::Cancel), no = int(MsgAnswer::No), yes = int(MsgAnswer::Yes);
    for (const char *w : {"group", "macro"}) {
        const QString win = QString::fromLatin1(w);
        // A window nobody typed into closes without asking. A typed one asks, and either Cancel or
        // a cancelled save dialog keeps it open.
        QTest::addRow("%s: nothing typed", w) << win << false << "" << -1 << "" << true;
        QTest::addRow("%s: typed, Cancel", w) << win << true << "" << cancel << "" << false;
        QTest::addRow("%s: typed, No", w) << win << true << "" << no << "" << true;
        QTest::addRow("%s: typed, Yes, saved", w) << win << true << "" << yes << "kept" << true;
        QTest::addRow("%s: typed, Yes, save dialog cancelled", w) << win << true << "" << yes << "" << false;
        // Once the changes have been saved or written, they count as kept and the close asks
        // nothing.
        QTest::addRow("%s: typed, saved to a file", w) << win << true << "file" << -1 << "" << true;
        QTest::addRow("%s: typed, written to the controller", w) << win << true << "controller" << -1 << "" << true;
    }
}

// A window holding changes neither saved nor written asks before it closes,
// as the program window does: Cancel keeps it, No closes it, Yes saves to a
// file and closes only once saved.
void TestGrpSmWindows::closeAsksAboutChanges()
{
    QFETCH(QString, window);
    QFETCH(bool, typed);
    QFETCH(QString, keptBy);
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, closes);
    Rig rig;
    // The pointer owns whichever window the row creates, and it is deleted when the test returns.
    std::unique_ptr<QWidget> w;
    QPushButton *save = nullptr, *write = nullptr;
    QString question, ext;
    std::function<void()> type;
    if (window == QLatin1String("group")) {
        auto *g = new GroupWindow;
        w.reset(g);
        showActive(*g);
        type = [g] {
            QLineEdit *box = g->txtGrpEndNo[4];
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, "25");
        };
        save = g->cmdGrpFileSave;
        write = g->cmdWriteGrp;
        // These are the question's two resource lines, compared with the first text the close
        // shows.
        question = Platform::ResLines({9622, 9623});
        ext = QStringLiteral(".grp");
    } else {
        auto *m = new SequenceMacroWindow;
        w.reset(m);
        showActive(*m);
        type = [m] {
            m->comboSmCommand[0]->setFocus();
            QTest::keyClick(m->comboSmCommand[0], Qt::Key_Down);   // 1. IN-ON
            m->txtSmData[0]->setFocus();
            QTest::keyClicks(m->txtSmData[0], "2");
        };
        save = m->cmdSmFileSave;
        write = m->cmdWriteSMtoCt;
        question = Platform::ResLines({9624, 9625});
        ext = QStringLiteral(".smd");
    }
    if (typed)
        type();
    if (keptBy == QLatin1String("file")) {
        Dlg::QueueFileName(rig.env.path(QStringLiteral("first")));
        save->click();
        // The file is saved under "first", and the save adds the extension.
        QVERIFY(QFile::exists(rig.env.path(QStringLiteral("first") + ext)));
    } else if (keptBy == QLatin1String("controller")) {
        Dlg::QueueAnswer(MsgAnswer::Yes);
        write->click();
        // The write ran all the way to its closing frame.
        QVERIFY(rig.frames().contains(QStringLiteral("0CM00000")));
    }
    // From here on, only the close's own dialogs are scripted and recorded.
    Dlg::ClearScript();
    if (answer >= 0)
        Dlg::QueueAnswer(MsgAnswer(answer));
    // For a Yes that saves, the save dialog is given the name "kept".
    if (!file.isEmpty())
        Dlg::QueueFileName(rig.env.path(file));

    // close() returns false when the window stays open.
    QCOMPARE(w->close(), closes);
    if (answer >= 0)
        QCOMPARE(Dlg::ShownTexts().value(0), question);
    else
        QVERIFY(Dlg::ShownTexts().isEmpty());
    // A file named kept exists only in the rows that give a file name.
    QCOMPARE(QFile::exists(rig.env.path(QStringLiteral("kept") + ext)), !file.isEmpty());
    if (!file.isEmpty()) {
        // What was typed is in the file.
        const QByteArray saved = [&] {
            QFile f(rig.env.path(QStringLiteral("kept") + ext));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The file holds group 5's line with start 1 and end 25, or a step with code 1 (IN-ON) and
        // data 2.
        QVERIFY2(saved.contains(window == QLatin1String("group") ? "\"5\",1,25" : "1,2"), saved.constData());
    }
}

// QTEST_MAIN builds the application the widget tests need and runs each private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGrpSmWindows)
#include "tst_grpsm_windows.moc"
