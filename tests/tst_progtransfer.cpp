// Programs with the controller and with files, as the user runs them: the
// program-number dialog, writing a program window's program, reading one
// into a new window, saving and opening program files. Against the
// simulated controller, with scripted dialogs.
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "link/CommandFrames.h"
#include "link/CommandState.h"
#include "paradata/ParadataState.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "prog/CommandList.h"
#include "prog/ProgLines.h"
#include "support/LinkFixture.h"
#include "support/MainScope.h"
#include "sim/SimCommands.h"
#include "sim/SimProg.h"
#include "ui/common/Forms.h"
#include "ui/prog/ProgFlows.h"
#include "ui/prog/ProgramWindow.h"
#include "ui/prog/ProgramNumberDialog.h"

#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Drives the program window, the main window's program menus and the program-number dialog against
// a simulated controller, and checks the frames sent, the steps stored, the messages shown and the
// window state. Each test opens its own environment scope (TestEnv::Scope, MainScope or the
// ProgLink fixture). Dialog answers and file names are queued on Platform::Dialogs before the call
// that shows the dialog, and the shown messages are read back afterwards. The metatype declaration
// lets ProgTexts be a Qt Test data column.
Q_DECLARE_METATYPE(ProgData::ProgTexts)

namespace Dlg = Platform::Dialogs;
using ProgData::ProgTexts;

namespace {

// Builds one grid line in column order: command, operand 1, operand 2, condition, result, comment;
// unset columns stay empty strings.
ProgTexts line(const QString &cmd, const QString &o1 = {}, const QString &o2 = {}, const QString &cond = {},
               const QString &res = {}, const QString &comment = {})
{
    return {cmd, o1, o2, cond, res, comment};
}

// The user picks `progNo` in the next program-number dialog (0: Cancel;
// -1: the close box).
void pickProgNo(int progNo)
{
    // Pushes a handler for the next modal dialog, so it must be called before the flow that opens
    // the dialog. The handler assumes that dialog is a ProgramNumberDialog.
    Dlg::PushModalHandler([progNo](QDialog &d) {
        auto &dlg = static_cast<ProgramNumberDialog &>(d);
        if (progNo == 0) {
            dlg.cmdProgNoCancel_Click();
            return int(QDialog::Rejected);
        }
        if (progNo < 0) {
            // Clears ProgNoCancel first, so the test shows that closing the window alone sets the
            // cancel state.
            App().ProgNoCancel = false;   // whatever was set before, the close box cancels
            dlg.close();
            return int(QDialog::Rejected);
        }
        // Selects the row and then presses OK, as a user would. The handler reports Accepted only
        // on this path.
        dlg.SelectProgNo(progNo);
        dlg.cmdProgNoOk_Click();
        return int(QDialog::Accepted);
    });
}

std::vector<ProgTexts> threeLines()
{
    // Three lines, each with a command: a move with both operands, a condition and a comment, a
    // timer with a result, and an assignment with a negative operand. The write tests check the
    // stored frames against this last line.
    return {line("MVP", "5", "R3", "/I3", "", "start"), line("TIM", "1.5", "", "", "F1"), line("=", "R1", "-5")};
}

// Fixture for the tests that talk to the controller. It installs the command simulator and the
// program commands on the link's simulator, and turns program mode on.
struct ProgLink : LinkFixture {
    SimCmdModel cmd;
    ProgLink()
    {
        InstallCommandSim(sim, cmd);
        SimProg::InstallProgCommands(sim);
        App().PrgModeFlag = true;
        // This exact axis setting is part of the fixture for every controller test; its meaning is
        // not shown here.
        Paradata().ParaSet.ParaSpAxis = 0xF;
    }
};

} // namespace

// Test class. Each slot ending in _data supplies the rows for the slot of the same name that
// follows it; Qt Test runs that slot once per row.
class TstProgTransfer : public QObject {
    Q_OBJECT
private slots:
    void frames();
    void progNoDialogOffline();
    void progNoDialogOnline();
    void progNoDialogCancelAndCloseBox_data();
    void progNoDialogCancelAndCloseBox();
    void progNoDialogOfTheFlowsOverTheMainWindow();
    void progNoDialogFocusKeepsTheChoice_data();
    void progNoDialogFocusKeepsTheChoice();
    void progNoDialogShowsTheNumberOkTakes();

    void emptyLinesGoFromTheWindowNotActive();
    void writeSendsTheWholeExchange();
    void writeWithCountsKnownSendsNoCountReads();
    void writeRefusals_data();
    void writeRefusals();
    void failedWriteIsNotCommitted();

    void readOpensDecodedWindow();
    void failedReadClosesTheWindow_data();
    void failedReadClosesTheWindow();
    void readWritesBackUnchanged();
    void readCodesSentOtherwiseAreNamed();

    void saveAndOpenFile();
    void failedSaveChangesNothing();
    void openRefusalsKeepWindow_data();
    void openRefusalsKeepWindow();
    void fileMenuOpenKeepsNoEmptyWindow_data();
    void fileMenuOpenKeepsNoEmptyWindow();
    void uncodedResultOfAFileIsNamed_data();
    void uncodedResultOfAFileIsNamed();
};

// Checks the frame builders directly, without a controller. The program number appears as two hex
// digits: 21 as "15", 10 as "0A".
void TstProgTransfer::frames()
{
    // Four identical steps, so the expected length is the 5 header characters plus 4 steps of 19
    // characters.
    std::vector<ProgData::ProgStep> da(4, ProgData::ProgStep{2, 5000, 4190510, 1003, 0, {}});
    const auto w = Comm::Frames::WriteProg(21, da);
    QVERIFY(w);
    QCOMPARE(w->size(), 5 + 76);
    // The 0WM code and program number 21 (hex 15) come first, then the first step's encoding.
    QVERIFY(w->startsWith(QStringLiteral("0WM15020013883FF12E3EB00")));
    QVERIFY(w->endsWith(QString(19, QLatin1Char('0'))));
    QCOMPARE(Comm::Frames::CommitProg(10), QStringLiteral("0MW0A"));
    QCOMPARE(Comm::Frames::ReadProg(10), QStringLiteral("0RM0A"));
    QCOMPARE(Comm::Frames::ReadProgReplyLen(1), 1907);
    // 256 is one past what two hex digits hold, and ReadProg gives no frame for it.
    QCOMPARE(Comm::Frames::ReadProg(256), std::nullopt);
}

void TstProgTransfer::progNoDialogOffline()
{
    TestEnv::Scope env;
    // LangOffset 10000 selects the English string table that the expected texts below are taken
    // from.
    App().LangOffset = 10000;
    App().SelProgNo = 15;
    ProgramNumberDialog dlg;
    QCOMPARE(dlg.flgdProgNo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("MAX Steps"));
    QCOMPARE(dlg.flgdProgNo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No."));
    // The MAX Steps column depends on the program number: 100 for programs 1 to 7, 50 for 8 to 20,
    // 20 for 21 to 100. Row n-1 holds program n.
    for (auto [n, steps] : {std::pair{1, 100}, {7, 100}, {8, 50}, {20, 50}, {21, 20}, {100, 20}}) {
        QCOMPARE(dlg.flgdProgNo->item(n - 1, 0)->text(), QString::number(n));
        QCOMPARE(dlg.flgdProgNo->item(n - 1, 1)->text(), QString::number(steps));
    }
    // The dialog opens on SelProgNo, and the number label shows it.
    QCOMPARE(dlg.CurrentProgNo(), 15);
    QCOMPARE(dlg.lblProgNo->text(), QStringLiteral("15"));
    // Known counts are not shown offline.
    Comm::Commands().ProgStepCountKnown = true;
    // Even after a refresh with known counts, the offline dialog keeps the capacity header.
    dlg.DispStepNo();
    QCOMPARE(dlg.flgdProgNo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("MAX Steps"));
}

// The focus passing through the dialog (its list, OK and Cancel) keeps the
// program chosen: OK takes it.
void TstProgTransfer::progNoDialogFocusKeepsTheChoice_data()
{
    QTest::addColumn<int>("progNo");
    // Covers the first row, a middle row and the last row.
    QTest::newRow("1") << 1;
    QTest::newRow("15") << 15;
    QTest::newRow("100") << 100;
}

void TstProgTransfer::progNoDialogFocusKeepsTheChoice()
{
    QFETCH(int, progNo);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    App().SelProgNo = progNo;
    ProgramNumberDialog dlg;
    dlg.show();
    dlg.activateWindow();
    // Focus only works in an active window, so the test waits for activation before moving focus.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.flgdProgNoView->setFocus(Qt::TabFocusReason);
    // Six Tabs cycle the focus through the dialog's controls from the list.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The mouse-style focus changes go to Cancel, the list and then OK. Events are processed after
    // each change, so any focus handler has run before the choice is checked.
    for (QWidget *w : {static_cast<QWidget *>(dlg.cmdProgNoCancel), static_cast<QWidget *>(dlg.flgdProgNoView),
                       static_cast<QWidget *>(dlg.cmdProgNoOk)}) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    QCOMPARE(dlg.CurrentProgNo(), progNo);
    QCOMPARE(dlg.lblProgNo->text(), QString::number(progNo));
    // A real button click, not the slot call. The result, SelProgNo and the cleared cancel flag
    // are then checked.
    dlg.cmdProgNoOk->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(App().SelProgNo, progNo);
    QVERIFY(!App().ProgNoCancel);
}

// A row reached with the arrow keys is shown as the number, and OK takes it.
void TstProgTransfer::progNoDialogShowsTheNumberOkTakes()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    App().SelProgNo = 15;
    ProgramNumberDialog dlg;
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.flgdProgNoView->setFocus(Qt::TabFocusReason);
    // From program 15, two Down presses reach row 17, and both the label and SelProgNo follow.
    QTest::keyClick(dlg.flgdProgNoView, Qt::Key_Down);
    QTest::keyClick(dlg.flgdProgNoView, Qt::Key_Down);
    QCOMPARE(dlg.lblProgNo->text(), QStringLiteral("17"));
    dlg.cmdProgNoOk->click();
    QCOMPARE(App().SelProgNo, 17);
}

void TstProgTransfer::progNoDialogOnline()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    // Online with known counts, the second column shows the stored step counts instead of the
    // capacity.
    App().OfflineFlag = false;
    auto &c = Comm::Commands();
    // ProgStepCount is indexed by program number, so these fill rows 0 and 99. Program 2 has no
    // count set and shows 0.
    c.ProgStepCount[1] = 12;
    c.ProgStepCount[100] = 3;
    c.ProgStepCountKnown = true;
    ProgramNumberDialog dlg;
    QCOMPARE(dlg.flgdProgNo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Steps"));
    QCOMPARE(dlg.flgdProgNo->item(0, 1)->text(), QStringLiteral("12"));
    QCOMPARE(dlg.flgdProgNo->item(1, 1)->text(), QStringLiteral("0"));
    QCOMPARE(dlg.flgdProgNo->item(99, 1)->text(), QStringLiteral("3"));
}

void TstProgTransfer::progNoDialogCancelAndCloseBox_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("close box") << -1;
    // With -2 no handler is queued, so the dialog gets no scripted answer. The test expects it to
    // end cancelled all the same.
    QTest::newRow("no answer") << -2;
}

void TstProgTransfer::progNoDialogCancelAndCloseBox()
{
    QFETCH(int, answer);
    TestEnv::Scope env;
    App().SelProgNo = 15;
    App().ProgNoCancel = false;
    // SelProgNo is reset to 15 beforehand, and it must stay 15 on every kind of cancel.
    if (answer != -2)
        pickProgNo(answer);
    ProgramNumberDialog dlg;
    Dlg::ExecModal(dlg);
    QVERIFY(App().ProgNoCancel);
    QCOMPARE(App().SelProgNo, 15);
}

// The read, write and verify flows ask through one dialog: over the main
// window, its captions from the string table, with both remaining-steps
// labels.
void TstProgTransfer::progNoDialogOfTheFlowsOverTheMainWindow()
{
    TestEnv::Scope env;
    MainScope m;
    // LangOffset 0 selects the table whose Cancel caption is the Japanese text checked below.
    App().LangOffset = 0;
    QWidget *parent = nullptr;
    QStringList captions;
    QStringList labels;
    // Records what the flows' dialog looks like (parent, button captions, which remaining-steps
    // labels exist), then cancels it.
    Dlg::PushModalHandler([&](QDialog &d) {
        auto &dlg = static_cast<ProgramNumberDialog &>(d);
        parent = dlg.parentWidget();
        captions << dlg.cmdProgNoOk->text() << dlg.cmdProgNoCancel->text();
        for (const char *name : {"lblRemainingSteps", "lblRemainingStepCount"})
            if (dlg.findChild<QLabel *>(QString::fromLatin1(name)))
                labels << QString::fromLatin1(name);
        dlg.cmdProgNoCancel_Click();
        return int(QDialog::Rejected);
    });
    // AskProgNo returns false once the dialog is cancelled.
    QVERIFY(!ProgFlows::AskProgNo());
    QCOMPARE(parent, static_cast<QWidget *>(&m.main));
    QCOMPARE(captions, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    QCOMPARE(labels, (QStringList{QStringLiteral("lblRemainingSteps"), QStringLiteral("lblRemainingStepCount")}));
}

// With two program windows open, removing empty lines from one window's document must not touch
// the active window.
void TstProgTransfer::emptyLinesGoFromTheWindowNotActive()
{
    TestEnv::Scope env;
    MainScope m;
    auto *first = qobject_cast<ProgramWindow *>(m.main.OpenProgWindow());
    auto *active = qobject_cast<ProgramWindow *>(m.main.OpenProgWindow());
    QCOMPARE(Forms::ActiveChild(), active);
    ProgData::FillGrid(*first->flgdProg, {line("MVP", "1"), line(""), line("TIM", "1"), line(""), line("END")});
    ProgData::FillGrid(*active->flgdProg, {line("MVP", "1"), line(""), line("END")});
    // Sets a current position in the active window, so a change there would show in its row count
    // or current row.
    active->flgdProg->SetCurrent(2, 1);
    // The call returns 0 here, and it edits only the grid of the document it is given.
    QCOMPARE(ProgData::Check_NullLineAndDelete(first->Doc), 0);
    QCOMPARE(ProgData::GridTexts(*first->flgdProg),
             (std::vector<ProgTexts>{line("MVP", "1"), line("TIM", "1"), line("END")}));
    QCOMPARE(active->flgdProg->Rows(), 4);
    QCOMPARE(active->flgdProg->Row(), 2);
}

// Program 21 is written with counts unknown. The whole frame sequence is checked, along with the
// window, the count table and the simulator's store.
void TstProgTransfer::writeSendsTheWholeExchange()
{
    ProgLink f;
    ProgramWindow w;
    ProgData::FillGrid(*w.flgdProg, threeLines());
    w.Doc.ProgChangeFlag = true;
    // Queues the answer for the program-number dialog that ProgDataWriteToCt opens.
    pickProgNo(21);
    w.ProgDataWriteToCt();

    QStringList codes;
    // The first three characters of each frame are its command code.
    for (const QByteArray &fr : f.sim.frames())
        codes << QString::fromLatin1(fr.left(3));
    // With counts unknown, one 0RR read is sent per program (100 of them) before the six frames of
    // the write itself.
    QCOMPARE(codes.size(), 100 + 6);
    QCOMPARE(codes.mid(0, 100), QStringList(100, QStringLiteral("0RR")));
    QCOMPARE(codes.mid(100), (QStringList{"0RA", "0CM", "0WM", "0MW", "0CM", "0RR"}));
    const QList<QByteArray> &fr = f.sim.frames();
    // Two 0CM frames with different arguments bracket the 0WM write and its 0MW commit to program
    // 21 (hex 15). The final 0RR15 reads back the new count.
    QCOMPARE(fr[101], QByteArray("0CM10000"));
    QVERIFY(fr[102].startsWith("0WM15020013883FF12E3EB00"));
    // The frame's length is 5 header characters plus 4 slots of 19 characters.
    QCOMPARE(fr[102].size(), 5 + 4 * 19);
    QCOMPARE(fr[103], QByteArray("0MW15"));
    QCOMPARE(fr[104], QByteArray("0CM00000"));
    QCOMPARE(fr[105], QByteArray("0RR15"));
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Completed data transmit.")});
    // After a successful write, the window takes the program number in its title and in ProgNo.
    QCOMPARE(w.windowTitle(), QStringLiteral("Program 21"));
    QCOMPARE(w.ProgNo(), 21);
    // The count table and the store both hold the three lines written.
    QCOMPARE(Comm::Commands().ProgStepCount[21], 3);
    QCOMPARE(SimProg::Stored(f.sim, 21).size(), 3);
    // "=" R1, -5: the negative value as the decoder reads it.
    QCOMPARE(SimProg::Stored(f.sim, 21)[2], QByteArray("1B3FF12C20138800000"));
    // A write to the controller is no save.
    QVERIFY(w.ProgChangeFlag());
    // The cancel flag stays clear, and saving to a file is still enabled.
    QVERIFY(!App().ComCancelFlag);
    QVERIFY(w.cmdFileSaveProg->isEnabled());
}

// With counts already known, no count sweep is sent; the only 0RR is the read-back of program 8.
void TstProgTransfer::writeWithCountsKnownSendsNoCountReads()
{
    ProgLink f;
    Comm::Commands().ProgStepCountKnown = true;
    ProgramWindow w;
    ProgData::FillGrid(*w.flgdProg, {line("MVP", "5"), line(""), line("END")});
    pickProgNo(8);
    w.ProgDataWriteToCt();
    QCOMPARE(f.frames("0RR"), QStringList{QStringLiteral("0RR08")});
    // The empty line is left out of what is stored, and the count is 2, while the grid still has
    // its 3 rows.
    QCOMPARE(SimProg::Stored(f.sim, 8).size(), 2);   // the empty line went
    QCOMPARE(Comm::Commands().ProgStepCount[8], 2);
    QCOMPARE(w.flgdProg->Rows(), 3);
}

void TstProgTransfer::writeRefusals_data()
{
    // Each row gives the number of lines, the first line's texts, whether the axis is moving, and
    // the one message expected.
    QTest::addColumn<int>("lines");
    QTest::addColumn<ProgTexts>("first");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<QString>("message");
    // 21 lines exceed the 20-step limit of programs 21 to 100, and the message names program and
    // limit.
    QTest::newRow("too long") << 21 << line("MVP", "5") << false << QStringLiteral("Program No.21is up to 20steps.");
    QTest::newRow("moving") << 2 << line("MVP", "5") << true
                            << QStringLiteral("The writing of data is not made during movement.");
    QTest::newRow("result too wide") << 2 << line("MVP", "5", "", "", "I300") << false
                                     << QStringLiteral("The error was found in the program.\r\n"
                                                       "Please try it again after correcting a program.");
    QTest::newRow("operation too wide") << 2 << line("TIM", "99999999") << false
                                        << QStringLiteral("The error was found in the program.\r\n"
                                                          "Please try it again after correcting a program.");
    QTest::newRow("syntax error") << 2 << line("ACC", "0") << false
                                  << QStringLiteral("The error was found in the program.\r\n"
                                                    "Please try it again after correcting a program.");
    // A value the write would send otherwise: a fifth decimal rounded away,
    // a text in a column the command does not take, a minus sign the coder
    // does not read.
    QTest::newRow("fifth decimal") << 2 << line("MVP", "0.99995") << false
                                   << QStringLiteral("The error was found in the program.\r\n"
                                                     "Please try it again after correcting a program.");
    QTest::newRow("column not taken") << 2 << line("VEL", "100", "", "", "F5") << false
                                      << QStringLiteral("The error was found in the program.\r\n"
                                                        "Please try it again after correcting a program.");
    // A U+2212 minus sign instead of the ASCII hyphen is refused, with its line and column named.
    QTest::newRow("U+2212 minus") << 2 << line("+", "R1", QChar(0x2212) + QStringLiteral("3000")) << false
                                  << QStringLiteral("The error occurred while reading the program data.\r\n"
                                                    "Line 1, Operation2: \"") + QChar(0x2212)
                                         + QStringLiteral("3000\"\r\nReading data was canceled.");
    QTest::newRow("unknown command") << 2 << line("MOVE", "5") << false
                                     << QStringLiteral("The error occurred while reading the program data.\r\n"
                                                       "Line 1, Command: \"MOVE\"\r\n"
                                                       "Reading data was canceled.");
}

// Every refusal must happen before anything is written: one message, no 0CM and no 0WM.
void TstProgTransfer::writeRefusals()
{
    QFETCH(int, lines);
    QFETCH(ProgTexts, first);
    QFETCH(bool, moving);
    QFETCH(QString, message);
    ProgLink f;
    f.cmd.moving = moving;
    Comm::Commands().ProgStepCountKnown = true;
    ProgramWindow w;
    // Fills the program with TIM 1 lines, then replaces the first line with the row's line under
    // test.
    std::vector<ProgTexts> program(static_cast<size_t>(lines), line("TIM", "1"));
    program[0] = first;
    ProgData::FillGrid(*w.flgdProg, program);
    pickProgNo(21);
    w.ProgDataWriteToCt();
    QCOMPARE(Dlg::ShownTexts(), QStringList{message});
    QVERIFY(f.frames("0CM").isEmpty());
    QVERIFY(f.frames("0WM").isEmpty());
    // Only the movement check talks to the controller. Every other refusal sends no frame at all.
    if (!moving)
        QVERIFY(f.sim.frames().isEmpty());
    // Only the too-long row checks the icon: the step-limit message is Critical.
    if (lines == 21)
        QCOMPARE(Dlg::Shown().front().icon, Platform::MsgIcon::Critical);
    // The window takes no number or title, and both busy flags are cleared again.
    QCOMPARE(w.windowTitle(), QString());
    QVERIFY(!w.ProgBusyFlag);
    QVERIFY(!App().BusyFlag);
}

// The controller answers 0WM with an error, so the commit must not follow.
void TstProgTransfer::failedWriteIsNotCommitted()
{
    ProgLink f;
    Comm::Commands().ProgStepCountKnown = true;
    // Every 0WM gets an error reply. The test sends the write once and expects no commit.
    f.sim.addFault("0WM", SimFaultRule{SimFault::ErrorReply}, -1);
    ProgramWindow w;
    ProgData::FillGrid(*w.flgdProg, threeLines());
    pickProgNo(3);
    w.ProgDataWriteToCt();
    // One 0WM was tried and no 0MW was sent. The success message, the title and the new number are
    // all missing.
    QCOMPARE(f.frames("0WM").size(), 1);
    QVERIFY(f.frames("0MW").isEmpty());
    QVERIFY(!Dlg::ShownTexts().contains(QStringLiteral("Completed data transmit.")));
    QCOMPARE(w.windowTitle(), QString());
    // ProgNo keeps its default of 1, not the 3 that was picked.
    QCOMPARE(w.ProgNo(), 1);
    QCOMPARE(SimProg::Commits(f.sim), 0);
}

void TstProgTransfer::readOpensDecodedWindow()
{
    ProgLink f;
    MainScope m;
    // Program 15 is stored with four steps. Reading it through the menu must open one window
    // showing the decoded lines.
    SimProg::SetStored(f.sim, 15,
                       {"020013883FF12E3EB00", "1B3FF1F60009C400000", "0A0004D20000000000F", QByteArray(19, '0')});
    // The command list must load (return 0) before a read, so the decoded steps can be shown as
    // command names.
    QVERIFY(CommandList::ReadCommandList() == 0);
    pickProgNo(15);
    m.main.mnuContProgRead_Click();
    const QStringList codes = [&] {
        QStringList c;
        for (const QByteArray &fr : f.sim.frames())
            c << QString::fromLatin1(fr.left(3));
        return c;
    }();
    // After the 100 count reads, only the read of program 15's count and then the program read
    // follow.
    QCOMPARE(codes.mid(100), (QStringList{"0RR", "0RM"}));
    // The read names program 15 as hex 0F.
    QCOMPARE(f.frames("0RM"), QStringList{QStringLiteral("0RM0F")});
    const auto progs = Forms::Named(QStringLiteral("ProgramWindow"));
    QCOMPARE(progs.size(), 1);
    auto *w = static_cast<ProgramWindow *>(progs.front());
    QCOMPARE(w->windowTitle(), QStringLiteral("Program 15"));
    QCOMPARE(w->ProgNo(), 15);
    // The fourth stored step, all zero characters, shows as END. The condition, operand and result
    // texts come from the stored codes.
    QCOMPARE(ProgData::GridTexts(*w->flgdProg),
             (std::vector<ProgTexts>{line("MVP", "5", "R3", "/I3"), line("=", "PR2", "2.500"),
                                     line("TIM", "1.234", "", "", "15"), line("END")}));
    QVERIFY(!App().BusyFlag);
    // A successful read shows no message.
    QVERIFY(Dlg::Shown().empty());
}

void TstProgTransfer::failedReadClosesTheWindow_data()
{
    QTest::addColumn<QByteArray>("faultCode");
    QTest::addColumn<int>("stored");
    // Two ways a read fails: the 0RM gets an error reply, or the stored count (21) is above the
    // 20-step limit for program 30.
    QTest::newRow("0RM fails") << QByteArray("0RM") << 2;
    QTest::newRow("count above the limit") << QByteArray() << 21;
}

void TstProgTransfer::failedReadClosesTheWindow()
{
    QFETCH(QByteArray, faultCode);
    QFETCH(int, stored);
    ProgLink f;
    MainScope m;
    Comm::Commands().ProgStepCountKnown = true;
    SimProg::SetStored(f.sim, 30, QList<QByteArray>(stored, "020013883FF12E3EB00"));
    if (!faultCode.isEmpty())
        f.sim.addFault(faultCode, SimFaultRule{SimFault::ErrorReply}, -1);
    pickProgNo(30);
    m.main.mnuContProgRead_Click();
    // Runs the pending deferred deletions, so a window closed with deleteLater is really gone
    // before the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Forms::Named(QStringLiteral("ProgramWindow")).isEmpty());
    // A failure always shows at least one message and clears the busy flag.
    QVERIFY(!Dlg::Shown().empty());
    QVERIFY(!App().BusyFlag);
}

void TstProgTransfer::readWritesBackUnchanged()
{
    // A program read from the controller, written back under another
    // number, is stored exactly as it was: negative values included.
    ProgLink f;
    Comm::Commands().ProgStepCountKnown = true;
    // Counts are known and the command list is loaded, so the read and the write touch only
    // programs 2 and 4.
    SimProg::SetStored(f.sim, 2, {"1B3FF1F620138800000", "1C3FF12C0009C43ED24", "0A0004D200000000024"});
    QVERIFY(CommandList::ReadCommandList() == 0);
    ProgramWindow w;
    // Reads program 2 directly into the window (0 means success), then shows it in the grid before
    // writing.
    QCOMPARE(w.ReadProgDataFromCt(2), 0);
    w.ShowProgramData();
    pickProgNo(4);
    w.ProgDataWriteToCt();
    // The negative stored value shows as "-5.000". The bytes stored under 4 must equal those under
    // 2.
    QCOMPARE(ProgData::GridTexts(*w.flgdProg)[0], line("=", "PR2", "-5.000"));
    QCOMPARE(SimProg::Stored(f.sim, 4), SimProg::Stored(f.sim, 2));
}

void TstProgTransfer::readCodesSentOtherwiseAreNamed()
{
    // A Result of 15 and a Condition of 19 read back as bare numbers, which
    // the write would send as none: written back, the check names their
    // lines and nothing is sent.
    ProgLink f;
    Comm::Commands().ProgStepCountKnown = true;
    SimProg::SetStored(f.sim, 2, {"0A0004D20000000000F", "1B3FF1F60009C400000", "020013883FF12E01300"});
    QVERIFY(CommandList::ReadCommandList() == 0);
    ProgramWindow w;
    // The read itself succeeds, and the bare numbers show in the grid; only the check before
    // writing refuses them.
    QCOMPARE(w.ReadProgDataFromCt(2), 0);
    w.ShowProgramData();
    QCOMPARE(ProgData::GridTexts(*w.flgdProg),
             (std::vector<ProgTexts>{line("TIM", "1.234", "", "", "15"), line("=", "PR2", "2.500"),
                                     line("MVP", "5", "R3", "19")}));
    w.ProgDataWriteToCt();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("The error was found in the program.\r\n"
                                                          "Please try it again after correcting a program.")});
    QVERIFY(w.ErrPaneFlag);
    const QString error = QStringLiteral("SyntaxErr No.14 [The range of the set value is not correct.]");
    QCOMPARE(w.flgdPrgErr->index(1, 1).data().toString(), QStringLiteral("1"));
    QCOMPARE(w.flgdPrgErr->index(1, 2).data().toString(), error);
    QCOMPARE(w.flgdPrgErr->index(2, 1).data().toString(), QStringLiteral("3"));
    QCOMPARE(w.flgdPrgErr->index(2, 2).data().toString(), error);
    QCOMPARE(w.flgdPrgErr->index(3, 1).data().toString(), QString());
    // The refusal comes before any 0WM is sent.
    QVERIFY(f.frames("0WM").isEmpty());
}

void TstProgTransfer::saveAndOpenFile()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    // The file that must appear once the .prg extension is added.
    const QString path = env.path(QStringLiteral("pick.prg"));
    ProgramWindow w;
    ProgData::FillGrid(*w.flgdProg, threeLines());
    w.Doc.ProgChangeFlag = true;
    // The first queued answer confirms the write to the file; the queued name then answers the
    // save dialog.
    Dlg::QueueAnswer(Platform::MsgAnswer::Ok);
    Dlg::QueueFileName(env.path(QStringLiteral("pick")));   // the extension is added
    w.ProgDataSaveAs();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Write Data to the file,Yes?")});
    QCOMPARE(Dlg::FileDialogTitles(), QStringList{QStringLiteral("Save Program Data as ...")});
    QVERIFY(QFile::exists(path));
    // The title and DataFileName keep the name as picked, without the extension.
    QCOMPARE(w.windowTitle(), QStringLiteral("Program [") + env.path(QStringLiteral("pick")) + QStringLiteral("]"));
    QCOMPARE(App().DataFileName, env.path(QStringLiteral("pick")));
    QVERIFY(!w.ProgChangeFlag());
    // Reading the name back from the title returns 0 and sets ProgFileName to that name.
    QCOMPARE(w.GetProgFileNameFromCaption(), 0);
    QCOMPARE(w.ProgFileName, env.path(QStringLiteral("pick")));

    // Clears what is left of the script, so nothing queued for the save answers the open.
    Dlg::ClearScript();
    ProgramWindow other;
    // This window starts with program number 12 and a pending change. Opening the file resets the
    // number to 1, clears the change and adopts the file's title.
    other.LetCopyProgNo(12);
    other.Doc.ProgChangeFlag = true;
    Dlg::QueueFileName(path);
    other.ProgDataFileOpen();
    QCOMPARE(ProgData::GridTexts(*other.flgdProg), threeLines());
    QCOMPARE(other.ProgNo(), 1);
    QVERIFY(!other.ProgChangeFlag());
    QCOMPARE(other.windowTitle(), w.windowTitle());
    // Opening over unsaved changes asks nothing here: no message is shown.
    QVERIFY(Dlg::Shown().empty());
}

void TstProgTransfer::failedSaveChangesNothing()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    ProgramWindow w;
    w.setWindowTitle(QStringLiteral("Program 3"));
    ProgData::FillGrid(*w.flgdProg, threeLines());
    w.Doc.ProgChangeFlag = true;
    Dlg::QueueAnswer(Platform::MsgAnswer::Ok);
    // A folder that does not exist, so the write fails after the confirmation.
    Dlg::QueueFileName(env.path(QStringLiteral("no/such/folder/x.prg")));
    w.ProgDataSaveAs();
    // Only the last message is checked, since the confirmation comes before it.
    QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("An error occurred in saving data."));
    // A failed save keeps the old title and the change flag, and sets no DataFileName.
    QCOMPARE(w.windowTitle(), QStringLiteral("Program 3"));
    QVERIFY(w.ProgChangeFlag());
    QCOMPARE(App().DataFileName, QString());
}

void TstProgTransfer::openRefusalsKeepWindow_data()
{
    QTest::addColumn<QByteArray>("content");   // "-": no name chosen; empty: a missing file
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("commandList");   // Command.lst in the program's folder
    QTest::newRow("cancelled") << QByteArray("-") << QStringLiteral("Reading was stopped.") << true;
    QTest::newRow("missing") << QByteArray()
                             << QStringLiteral("An error occurred in Reading file.\r\n"
                                               "The file cannot be read: No such file or directory")
                             << true;
    QTest::newRow("no program file")
        << QByteArray("\"Program\"\r\n1\r\n")
        << QStringLiteral("Not Program Data file for QZ-TQ7.\r\nOpening file is canceled.") << true;
    // The explicit length of 32 keeps the NUL byte inside the operand; without it the literal
    // would end at that byte.
    QTest::newRow("control character in an operand")
        << QByteArray("\"RE-Z4\"\r\n\"Program\"\r\n1\r\n\"MVP\",\"1\0", 32) + QByteArray("0\",\"\",\"\",\"\",\"\"\r\n")
        << QStringLiteral("An error occurred in Reading file.\r\nLine 4 holds a control character.") << true;
    // A program file, without the command list to show it by.
    QTest::newRow("no command list") << QByteArray("\"RE-Z4\"\r\n\"Program\"\r\n1\r\n\"TIM\",\"1\",\"\",\"\",\"\",\"\"\r\n")
                                     << QStringLiteral("No device list file.\r\nPut device list file in the folder in "
                                                       "which the program is saved in order to indicate device "
                                                       "information correctly.")
                                     << false;
}

// Every refused open returns false, shows exactly one message, and leaves the window's grid,
// title, number and save button as they were.
void TstProgTransfer::openRefusalsKeepWindow()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, commandList);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    ProgramWindow w;
    w.setWindowTitle(QStringLiteral("Program 7"));
    w.LetCopyProgNo(7);
    ProgData::FillGrid(*w.flgdProg, threeLines());
    // Pointing the app folder at the empty folder leaves no command list to find.
    if (!commandList)
        Platform::SetAppFolder(env.path(QStringLiteral("empty")));
    // For "-" no name is queued, so the file dialog ends without one.
    if (content != "-")
        Dlg::QueueFileName(content.isEmpty() ? env.path(QStringLiteral("none.prg"))
                                             : env.writeFile(QStringLiteral("x.prg"), content));
    QVERIFY(!w.ProgDataFileOpen());
    QCOMPARE(Dlg::ShownTexts(), QStringList{message});
    QCOMPARE(ProgData::GridTexts(*w.flgdProg), threeLines());
    QCOMPARE(w.windowTitle(), QStringLiteral("Program 7"));
    QCOMPARE(w.ProgNo(), 7);
    QVERIFY(w.cmdFileSaveProg->isEnabled());
}

// File > Open > Program opens a window for the file; when no program comes
// into it (the dialog cancelled, the file missing, unreadable, of another
// kind or damaged, the command list missing) the window goes again, once
// the refusal is said, as after a failed read from the controller. A file
// read keeps its window.
void TstProgTransfer::fileMenuOpenKeepsNoEmptyWindow_data()
{
    // The path chosen for "missing" does not exist; "folder" gives the environment's directory
    // itself.
    QTest::addColumn<QString>("file");      // "-": no name chosen; "missing"; "folder"; else the file's bytes
    QTest::addColumn<bool>("commandList");  // Command.lst in the program's folder
    QTest::addColumn<QString>("message");   // the first message shown; empty: none
    // The expected loads of the chosen file: 4 for a missing file or a folder, 1 for a file that
    // opens, and 0 when nothing was chosen.
    QTest::addColumn<int>("reads");         // of the file chosen: only one that cannot be read is tried again
    const QString readError = QStringLiteral("An error occurred in Reading file.");
    QTest::newRow("cancelled") << "-" << true << QStringLiteral("Reading was stopped.") << 0;
    // Missing and unreadable paths show only the generic read error, checked as a prefix of the
    // first message.
    QTest::newRow("missing") << "missing" << true << readError << 4;
    QTest::newRow("unreadable") << "folder" << true << readError << 4;
    QTest::newRow("wrong header") << "\"RE-Z4\"\r\n\"Position\"\r\n1\r\n" << true
                                  << QStringLiteral("Not Program Data file for QZ-TQ7.\r\nOpening file is canceled.") << 1;
    QTest::newRow("no count") << "\"RE-Z4\"\r\n\"Program\"\r\n" << true << readError << 1;
    QTest::newRow("cut short") << "\"RE-Z4\"\r\n\"Program\"\r\n3\r\n\"TIM\",\"1\",\"\",\"\",\"\",\"\"\r\n" << true
                               << readError << 1;
    QTest::newRow("cut inside a text") << "\"RE-Z4\"\r\n\"Program\"\r\n1\r\n\"TIM\",\"1" << true << readError << 1;
    QTest::newRow("no command list") << "\"RE-Z4\"\r\n\"Program\"\r\n1\r\n\"TIM\",\"1\",\"\",\"\",\"\",\"\"\r\n" << false
                                     << QStringLiteral("No device list file.") << 1;
    QTest::newRow("a program file: kept")
        << "\"RE-Z4\"\r\n\"Program\"\r\n1\r\n\"TIM\",\"1\",\"\",\"\",\"\",\"\"\r\n" << true << QString() << 1;
}

void TstProgTransfer::fileMenuOpenKeepsNoEmptyWindow()
{
    QFETCH(QString, file);
    QFETCH(bool, commandList);
    QFETCH(QString, message);
    QFETCH(int, reads);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    App().PrgModeFlag = true;
    MainScope m;
    // The command list is loaded first, so only the row that moves the app folder lacks it.
    QVERIFY(CommandList::ReadCommandList() == 0);
    if (!commandList)
        Platform::SetAppFolder(env.path(QStringLiteral("empty")));
    QString path;
    if (file == QLatin1String("missing"))
        path = env.path(QStringLiteral("none.prg"));
    else if (file == QLatin1String("folder"))
        path = env.dir();
    else if (file != QLatin1String("-"))
        path = env.writeFile(QStringLiteral("x.prg"), file.toLatin1());
    if (!path.isEmpty())
        Dlg::QueueFileName(path);
    m.main.mnuFileOpenProg_Click();
    // ItemFile counts the loads of the path, and that count must match the row's value.
    QCOMPARE(path.isEmpty() ? 0 : ItemFile::TimesLoaded(path), reads);
    // The refused window is closed with a deferred delete, so pending deletions are run before the
    // windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto progs = Forms::Named(QStringLiteral("ProgramWindow"));
    // A file that opens keeps one window, with one TIM line and the path without extension in the
    // title, and shows no message.
    if (message.isEmpty()) {
        QVERIFY(Dlg::Shown().empty());
        QCOMPARE(progs.size(), 1);
        auto *w = static_cast<ProgramWindow *>(progs.front());
        QCOMPARE(ProgData::GridTexts(*w->flgdProg), std::vector<ProgTexts>{line("TIM", "1")});
        QCOMPARE(w->windowTitle(), QStringLiteral("Program [") + env.path(QStringLiteral("x")) + QLatin1Char(']'));
    } else {
        // A refused program file is said once. (A missing command list is
        // said by the new window's load and again by the open's display.)
        if (commandList)
            QCOMPARE(Dlg::Shown().size(), size_t(1));
        // Only the first message is checked, and only for containing the expected text. The
        // failure report prints that message.
        QVERIFY2(Dlg::ShownTexts().front().contains(message), qPrintable(Dlg::ShownTexts().front()));
        QVERIFY(progs.isEmpty());
        // Besides the form list, the MDI area must have no subwindow left.
        QVERIFY(m.main.mdiArea()->subWindowList().isEmpty());
    }
    QVERIFY(!App().BusyFlag);
}

// A Result in a program file that no code stands for: the check says on
// which line and in which column, and the window keeps the program.
void TstProgTransfer::uncodedResultOfAFileIsNamed_data()
{
    QTest::addColumn<QString>("result");
    // Result texts that the check rejects, one row each.
    for (const char *r : {"X1", "O0", "O300", "F", "RF1"})
        QTest::newRow(r) << QString::fromLatin1(r);
}

void TstProgTransfer::uncodedResultOfAFileIsNamed()
{
    QFETCH(QString, result);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    // Three lines with an empty one between them. The result under test goes in the PMOV line's
    // result column.
    const QByteArray file = "\"RE-Z4\"\r\n\"Program\"\r\n3\r\n"
                            "\"MVP\",\"5\",\"\",\"\",\"\",\"\"\r\n"
                            "\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                            "\"PMOV\",\"5\",\"\",\"\",\"" + result.toLatin1() + "\",\"go\"\r\n";
    ProgramWindow w;
    Dlg::QueueFileName(env.writeFile(QStringLiteral("x.prg"), file));
    // The open itself shows nothing for these results; only programCheck reports them.
    w.ProgDataFileOpen();
    QVERIFY(Dlg::Shown().empty());
    w.programCheck();
    // The empty line went before the take-in: the PMOV is line 2 now.
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("The error occurred while reading the program data.\r\n"
                                                          "Line 2, Result: \"%1\"\r\n"
                                                          "Reading data was canceled.").arg(result)});
    // After the check, the grid still holds both lines as read, with the result text unchanged,
    // and stays editable.
    QCOMPARE(ProgData::GridTexts(*w.flgdProg),
             (std::vector<ProgTexts>{line("MVP", "5"), line("PMOV", "5", "", "", result, "go")}));
    QVERIFY(w.flgdProg->Editable());
}

// Creates the application and runs every slot of TstProgTransfer. The moc include provides the
// meta-object code for the class defined in this file.
QTEST_MAIN(TstProgTransfer)
#include "tst_progtransfer.moc"
