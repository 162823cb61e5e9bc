// The position window's life (load, sizes, close prompts, command sets) and
// its file commands: new data, open, save and save as.
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "posi/PosiCheck.h"
#include "posi/PosiEdit.h"
#include "posi/PosiFile.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "prog/ProgLines.h"
#include "support/Choices.h"
#include "support/MainScope.h"
#include "sim/SimController.h"
#include "support/TestEnv.h"
#include "link/Engine.h"
#include "ui/posi/PosiFileFlows.h"
#include "ui/posi/PosiGridView.h"
#include "ui/posi/PosiTransfer.h"
#include "ui/posi/PosiWindow.h"
#include "ui/posi/PositionWindow.h"
#include "ui/posi/PositionRangeDialogs.h"
#include "ui/common/Forms.h"
#include "ui/prog/ProgramWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using Platform::MsgAnswer;
using Platform::ResText;
namespace Dlg = Platform::Dialogs;

// Each private slot is a test that QtTest runs between init and cleanup. App(), Paradata() and
// Posi() are shared by all of them, so init resets the settings they depend on. Tests that raise
// other flags, such as TeachModeFlag, BusyFlag or SelectCancelFlag, put those flags back
// themselves.
class TestPosiWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;
    // Filled by the handler that range() pushes. Tests compare it to see how many range dialogs
    // opened and of which class.
    QStringList rangeDialogs;   // class names of the range dialogs answered

    // The PC's actuators: QZ- 28L-100 on every axis, lead 6, 400 pulses.
    static void pcSetting()
    {
        auto &p = Paradata();
        // All four axes, indices 0 to 3, get the same actuator. Tests that need a different axis
        // overwrite single entries after init.
        for (int a = 0; a < 4; ++a) {
            p.DevSetting.DevSize[a] = QStringLiteral(" 28");
            p.DevSetting.DevSpeed[a] = QStringLiteral("L");
            p.DevSetting.DevStroke[a] = 100;
            p.DevSetting.DevLead[a] = 6;
            p.DevSetting.DevPPR[a] = 400;
            // 6666 is 100 mm of stroke over a 6 mm lead times 400 pulses, cut to a whole pulse.
            // 6666 * 6 / 400 gives back the 99.99 mm set next.
            p.MaxPulse[a] = 6666;
            p.MaxMm[a] = 99.99;
            p.MaxSpeed[a] = 300;
        }
    }
    // The range dialog answered with s..e (or cancelled when s is empty).
    void range(const QString &s, const QString &e)
    {
        // Each call pushes one handler, and the handlers answer modal dialogs in the order they
        // were pushed. s and e are copied into the lambda because it only runs later, when the
        // flow under test opens its dialog.
        Dlg::PushModalHandler([=, this](QDialog &d) {
            // Only push this when the next modal dialog is a range dialog. Both
            // PositionRangeDialog and TransferRangeDialog come through here.
            auto &dlg = static_cast<PositionRangeDialogBase &>(d);
            // The class name is recorded before any answer, so a cancelled dialog is counted too.
            rangeDialogs << QString::fromLatin1(d.metaObject()->className());
            if (s.isEmpty()) {
                dlg.reject();
                return int(QDialog::Rejected);
            }
            dlg.txtStartPosiNo->setText(s);
            dlg.txtEndPosiNo->setText(e);
            // Clicking OK runs the dialog's own check of the two numbers. The returned result is
            // whatever that check left, so refused numbers do not pass as accepted.
            dlg.cmdSelectPosiOk->click();
            return dlg.result();
        });
    }
    // Grid, tables and caption as a new-data command leaves them.
    void newData(int s, int e)
    {
        range(QString::number(s), QString::number(e));
        // 0 is the flow's success. newDataForARange shows that a cancelled range gives 1.
        QCOMPARE(PosiFileFlows::CreateNewPositions(), 0);
    }
    // A position file of first..last written from the PC's setting; axes
    // listed in unused get no actuator name.
    QString posiFile(const QString &name, int first, int last, bool prgMode = false, std::vector<int> unused = {})
    {
        AppState &app = App();
        // The mode, the range and the table are all put back before returning, so writing a file
        // leaves the caller's state as it was.
        const bool keepMode = app.PrgModeFlag;
        app.PrgModeFlag = prgMode;
        // Cleared first, so only positions first..last have anything in them.
        PosiTables::InitPosiData();
        for (int n = first; n <= last; ++n)
            Posi().PosiData[static_cast<size_t>(n)][PosiField::Comment] = QStringLiteral("p%1").arg(n);
        const int s = app.PosiNoStart, e = app.PosiNoEnd;
        app.PosiNoStart = first;
        app.PosiNoEnd = last;
        auto names = PosiFile::DeviceNamesOfSetting();
        for (int a : unused)
            names[static_cast<size_t>(a)].clear();
        const QString path = env->path(name);
        PosiFile::WritePosiFile(path, names);
        app.PosiNoStart = s;
        app.PosiNoEnd = e;
        app.PrgModeFlag = keepMode;
        // Cleared again, so a test can only get these positions back by opening the file.
        PosiTables::InitPosiData();
        return path;
    }
    // Tests pass the path without ".qzd". Opening "a.qzd" is expected to give a caption built from
    // env->path("a"), because the caption drops the extension.
    static QString caption(const QString &name) { return ResText(202) + QStringLiteral("-[") + name + QStringLiteral("]"); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        // The language is fixed before each test, since the English texts compared below depend on
        // it.
        App().LangOffset = 10000;
        App().Language = 2;
        // Pulses are the starting unit. loadRunsToItsEnd checks that the load turns this on from
        // its default.
        App().DispMmUnit = false;
        // Some tests change leads and maximums, so each test starts again from the same actuators.
        pcSetting();
        rangeDialogs.clear();
        // Empties both the queued choices and the record of the questions asked.
        Choices::Clear();
    }
    void cleanup() { env.reset(); }

    void sizeRules()
    {
        // The first argument decides the size: 800 gives the smaller one and 801 the larger.
        QCOMPARE(PosiWindowSize::LoadSize(800, 12000), QSize(11670, 8250));
        QCOMPARE(PosiWindowSize::LoadSize(801, 12000), QSize(14000, 9500));
        // With false, 10000 by 5000 is raised to 11000 by 5600 and 12000 by 7000 is left alone.
        // With true, nothing is raised.
        QCOMPARE(PosiWindowSize::Limited({10000, 5000}, false), QSize(11000, 5600));
        QCOMPARE(PosiWindowSize::Limited({12000, 7000}, false), QSize(12000, 7000));
        QCOMPARE(PosiWindowSize::Limited({10000, 5000}, true), QSize(10000, 5000));
        // Below a total of 11500 the comment column gets 3500. From 11500 on it gets the total
        // less 8000 less 500, e.g. 20000 - 8000 - 500 = 11500. The step down from 3500 to 3000 at
        // the threshold is what these cases pin.
        QCOMPARE(PosiGrid::CommentWidth(11499, 8000, 500), 3500);
        QCOMPARE(PosiGrid::CommentWidth(11500, 8000, 500), 3000);   // the rest less 500
        QCOMPARE(PosiGrid::CommentWidth(20000, 8000, 500), 11500);
    }

    void loadRunsToItsEnd()
    {
        // An unreadable saved value must fall back to the default instead of stopping the load.
        // The checks reach from the first setting read to the last controls set, so a load that
        // stops partway fails one of them.
        Platform::SaveSetting(QStringLiteral("DispMmUnit"), QStringLiteral("not a number"));
        App().DispMmUnit = false;
        PositionWindow w;
        QVERIFY(App().DispMmUnit);   // the default
        QVERIFY(w.MoveFirstFlag);
        QCOMPARE(w.SSTabCommand->tabText(0), QStringLiteral("Position data Edit"));
        QCOMPARE(w.SSTabCommand->tabText(1), QStringLiteral("Move Test"));
        QCOMPARE(w.SSTabCommand->tabText(2), QStringLiteral("Teaching"));
        // No link is started here, so the move-test and teaching tabs stay disabled.
        QVERIFY(!w.SSTabCommand->isTabEnabled(1));
        QVERIFY(!w.SSTabCommand->isTabEnabled(2));
        QCOMPARE(PosiWindow::Caption(), QStringLiteral("Position Data-[New Data]"));
        QCOMPARE(App().DataFileName, QStringLiteral("New Data"));
        QCOMPARE(App().DispNoStart, 0);
        QCOMPARE(App().DispNoEnd, 0);
        QVERIFY(!w.cmdInsertLine->isEnabled());
        QVERIFY(!w.cmdPosiPaste->isEnabled());
        QVERIFY(w.optMoveMethod[0]->isChecked());
        QCOMPARE(w.flgdProgram->item(1, 0)->text(), QStringLiteral("Posi No."));
        // 350 / 15 is 23 in integer division.
        QCOMPARE(w.flgdProgram->rowHeight(0), 350 / 15);
        QVERIFY(w.txtEdit2->text().isEmpty());
    }

    void commandSets()
    {
        PositionWindow w;
        // Starts from everything off, so each enabled button below was turned on by DataButtonsOn
        // itself.
        w.DataButtonsOff();
        // Offline: the file and print buttons come on, but the ones that talk to the controller
        // stay off.
        App().OfflineFlag = true;
        w.DataButtonsOn();
        QVERIFY(w.cmdPosiFileOpen->isEnabled());
        QVERIFY(!w.cmdPosiRead->isEnabled());
        QVERIFY(!w.cmdPosiVerifyCt->isEnabled());
        QVERIFY(w.cmdPrintPosi->isEnabled());
        QVERIFY(!w.cmdInsertLine->isEnabled());   // the row buttons come back by the grid's state only
        App().OfflineFlag = false;
        w.PositionCommandsOff();
        // The move-test and teaching tabs themselves follow the link.
        QWidget *move = w.SSTabCommand->widget(1), *teach = w.SSTabCommand->widget(2);
        // isEnabledTo(page) ignores whether the tab page itself is disabled. Each button's own
        // state can be checked even while the tabs are off.
        QVERIFY(!w.cmdJOGST->isEnabledTo(teach));
        QVERIFY(!w.optMoveMethod[1]->isEnabledTo(move));
        w.PositionCommandsOn();
        QVERIFY(w.cmdPosiRead->isEnabled() && w.cmdPosiLoad->isEnabled() && w.cmdJOGST->isEnabledTo(teach));
        QVERIFY(w.optMoveMethod[1]->isEnabledTo(move));
        // JogCommandsOn reads AxisNotUsed. With axis 1 marked unused, the checks pin which of
        // cmdJOG 1 to 3 come on and that cmdJOGend does.
        App().AxisNotUsed[1] = true;
        w.JogCommandsOn();
        QVERIFY(w.cmdJOG[1]->isEnabledTo(teach));
        QVERIFY(!w.cmdJOG[2]->isEnabledTo(teach) && !w.cmdJOG[3]->isEnabledTo(teach));
        QVERIFY(w.cmdJOGend->isEnabledTo(teach));

        // With positions in the grid the row buttons follow the grid.
        newData(1, 3);
        // Three positions are in the grid now, so SetEditMenuState turns the row buttons on.
        // EditCommandsOff turns them off again without looking at the grid.
        w.SetEditMenuState();
        QVERIFY(w.cmdInsertLine->isEnabled() && w.cmdDeleteLine->isEnabled() && w.cmdPosiCopy->isEnabled());
        w.EditCommandsOff();
        QVERIFY(!w.cmdInsertLine->isEnabled());
    }

    void closePrompts_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("state");        // 0 idle, 1 teaching, 2 busy
        QTest::addColumn<bool>("byCloseBox");
        QTest::addColumn<QList<int>>("answers");   // MsgAnswer values in order
        QTest::addColumn<QString>("file");     // save dialog: "" cancelled, "bad/" unwritable
        QTest::addColumn<bool>("badData");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("queryCancel");
        QTest::addColumn<QString>("shown");    // message ids shown, in order
        // Cast to int because the answers column holds QList<int>.
        const int ok = int(MsgAnswer::Ok), cancel = int(MsgAnswer::Cancel), yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No);
        // A row reads: the changed flag, the window state, whether the close box was used, the
        // queued answers, the save file, bad data, Form_QueryUnload's result (true keeps the
        // window), QueryUnloadCancel, and the message ids shown.
        QTest::newRow("unchanged, OK") << false << 0 << true << QList<int>{ok} << "" << false << false << false << "390";
        QTest::newRow("unchanged, Cancel") << false << 0 << true << QList<int>{cancel} << "" << false << true << true << "390";
        QTest::newRow("changed, No") << true << 0 << true << QList<int>{no} << "" << false << false << false << "391";
        QTest::newRow("changed, Cancel") << true << 0 << true << QList<int>{cancel} << "" << false << true << true << "391";
        QTest::newRow("changed, Yes, saved") << true << 0 << true << QList<int>{yes} << "saved.qzd" << false << false << false << "391";
        QTest::newRow("changed, Yes, dialog cancelled") << true << 0 << true << QList<int>{yes} << "" << false << true << true << "391";
        QTest::newRow("changed, Yes, write failed") << true << 0 << true << QList<int>{yes} << "bad/x.qzd" << false << true << true << "391 422";
        QTest::newRow("changed, Yes, bad positions") << true << 0 << true << QList<int>{yes} << "saved.qzd" << true << true << true << "391";
        // Teaching shows message 60 and keeps the window, yet leaves QueryUnloadCancel clear. Busy
        // keeps it without any of the four messages, unless the close comes from the main window,
        // which asks 390 as usual.
        QTest::newRow("teaching") << true << 1 << true << QList<int>{} << "" << false << true << false << "60";
        QTest::newRow("busy") << true << 2 << true << QList<int>{} << "" << false << true << false << "";
        QTest::newRow("busy, closed by the main window") << false << 2 << false << QList<int>{ok} << "" << false << false << false << "390";
    }
    void closePrompts()
    {
        QFETCH(bool, changed); QFETCH(int, state); QFETCH(bool, byCloseBox); QFETCH(QList<int>, answers);
        QFETCH(QString, file); QFETCH(bool, badData); QFETCH(bool, cancel); QFETCH(bool, queryCancel);
        QFETCH(QString, shown);
        PositionWindow w;
        newData(1, 3);
        Posi().DataChanged = changed;
        // Row 2 is the first position. This puts a value into its column 1 that the save refuses,
        // so that row ends with the window kept and no file.
        if (badData)
            PosiGrid::Grid().SetText(2, 1, QStringLiteral("999"));
        App().TeachModeFlag = state == 1;
        App().BusyFlag = state == 2;
        // Empties the queued answers and file names and the record of texts shown, so only this
        // close prompt's messages are compared.
        Dlg::ClearScript();
        for (int a : answers)
            Dlg::QueueAnswer(MsgAnswer(a));
        // An empty file queues no name. The rows that use it expect the save dialog to count as
        // cancelled.
        if (!file.isEmpty())
            Dlg::QueueFileName(env->path(file));

        QCOMPARE(w.Form_QueryUnload(byCloseBox), cancel);
        QCOMPARE(w.QueryUnloadCancel, queryCancel);
        // Checked in every row. Even when the save dialog is cancelled, the close prompt leaves
        // SaveCancelled clear.
        QVERIFY(!Posi().SaveCancelled);
        QStringList ids;
        const QStringList texts = Dlg::ShownTexts();
        for (const QString &t : texts) {
            // Only these four ids are looked for. Other messages, such as the one a refused
            // position raises, are not counted in shown.
            for (int id : {60, 390, 391, 422})
                if (t.startsWith(ResText(id)))
                    ids << QString::number(id);
        }
        QCOMPARE(ids.join(QLatin1Char(' ')), shown);
        if (QTest::currentDataTag() == QLatin1String("changed, Yes, saved")) {
            QVERIFY(QFile::exists(env->path(file)));
            QVERIFY(!Posi().DataChanged);
        }
        // init does not touch these two flags, so they are put back here for the tests that
        // follow.
        App().TeachModeFlag = false;
        App().BusyFlag = false;
    }

    // The port follows the answer: OK at 390 closes it, anything that keeps
    // the window or closes without the question's OK leaves it as it was.
    void closeLeavesThePortAsAnswered_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("portOpen");
        QTest::newRow("unchanged, OK") << false << int(MsgAnswer::Ok) << false;
        QTest::newRow("unchanged, Cancel") << false << int(MsgAnswer::Cancel) << true;
        QTest::newRow("changed, No") << true << int(MsgAnswer::No) << true;
    }
    void closeLeavesThePortAsAnswered()
    {
        QFETCH(bool, changed); QFETCH(int, answer); QFETCH(bool, portOpen);
        // A simulated controller on port 1. The link and the port have to be open before the
        // window exists, so the close prompt has a port to close or keep.
        SimController sim;
        sim.attach(1);
        App().PortNo = 1;
        Comm::StartLink();
        QCOMPARE(Comm::OpenCommPort(), 0);
        PositionWindow w;
        Posi().DataChanged = changed;
        // One answer serves either case: to 390 when unchanged, to 391 when changed.
        Dlg::QueueAnswer(MsgAnswer(answer));
        w.Form_QueryUnload(true);
        QCOMPARE(Comm::PortIsOpen(), portOpen);
        Comm::StopLink();
        // Unset so it does not carry into later tests in this process.
        qunsetenv("REZ4_PORT1");
    }

    // A shut-down from the main window stops where the position window's
    // close prompt stops.
    void mainWindowShutDownWaitsForTheSave_data()
    {
        // Every row asks 391 first, as the check on the first shown text requires.
        QTest::addColumn<int>("answer");   // to 391
        QTest::addColumn<QString>("file");   // the save dialog: "" cancelled
        QTest::addColumn<bool>("ends");
        QTest::newRow("Cancel") << int(MsgAnswer::Cancel) << "" << false;
        QTest::newRow("Yes, save dialog cancelled") << int(MsgAnswer::Yes) << "" << false;
        QTest::newRow("Yes, saved") << int(MsgAnswer::Yes) << "end.qzd" << true;
        QTest::newRow("No") << int(MsgAnswer::No) << "" << true;
    }
    void mainWindowShutDownWaitsForTheSave()
    {
        QFETCH(int, answer); QFETCH(QString, file); QFETCH(bool, ends);
        MainScope ms;
        ms.main.ShowPosiWindowOnce();
        newData(1, 3);
        Posi().DataChanged = true;
        Dlg::ClearScript();
        Dlg::QueueAnswer(MsgAnswer(answer));
        if (!file.isEmpty())
            Dlg::QueueFileName(env->path(file));
        QSignalSpy ended(&ms.main, &MainWindow::applicationEnd);
        // The main window's QueryUnload returns true to go on, unlike Form_QueryUnload. Because of
        // &&, MDIForm_Unload only runs when the query lets the shut-down go on, so a refused query
        // gives false with no applicationEnd.
        const bool closed = ms.main.MDIForm_QueryUnload(MainWindow::UnloadMode::User) && ms.main.MDIForm_Unload();
        QCOMPARE(closed, ends);
        QCOMPARE(ended.count(), ends ? 1 : 0);
        QCOMPARE(Dlg::ShownTexts().value(0), ResText(391));
        if (!file.isEmpty())
            QVERIFY(QFile::exists(env->path(file)));
        // A shut-down that stops keeps the position window with its unsaved grid.
        if (!ends)
            QVERIFY(ms.main.PosiForm());
    }

    void newDataForARange()
    {
        newData(5, 9);
        // 5..9 is five positions plus the two rows before the first position, which sits at row 2.
        QCOMPARE(PosiGrid::Grid().Rows(), 7);
        QCOMPARE(PosiGrid::Grid().Text(2, 0), QStringLiteral("5"));
        QCOMPARE(PosiWindow::Caption(), QStringLiteral("Position Data-[New Data]"));
        QCOMPARE(App().DataFileName, QStringLiteral("New Data"));
        // Fresh data is not changed data, so a close right after asks no save question.
        QVERIFY(!Posi().DataChanged);
        QCOMPARE(rangeDialogs, QStringList{QStringLiteral("PositionRangeDialog")});

        // A cancelled range returns 1 and leaves the previous range, 5..9, and its flags as they
        // were.
        range(QString(), QString());
        QCOMPARE(PosiFileFlows::CreateNewPositions(), 1);
        QCOMPARE(App().DispNoStart, 5);
        QCOMPARE(App().DispNoEnd, 9);
        QVERIFY(!App().SelectCancelFlag);
        QVERIFY(!Posi().NewRangeFlag);
    }

    // New data over changed positions ask the close question first; only
    // Cancel, or a save that does not go through, keeps everything.
    void newDataAsksAboutChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");      // to 391; 0 when not asked
        QTest::addColumn<QString>("file");    // the save dialog: "" cancelled
        QTest::addColumn<bool>("replaced");
        const int cancel = int(MsgAnswer::Cancel), yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No);
        QTest::newRow("unchanged: no question") << false << 0 << "" << true;
        QTest::newRow("changed, Cancel") << true << cancel << "" << false;
        QTest::newRow("changed, No") << true << no << "" << true;
        QTest::newRow("changed, Yes, saved") << true << yes << "kept.qzd" << true;
        QTest::newRow("changed, Yes, dialog cancelled") << true << yes << "" << false;
    }
    void newDataAsksAboutChanges()
    {
        QFETCH(bool, changed); QFETCH(int, answer); QFETCH(QString, file); QFETCH(bool, replaced);
        PositionWindow w;
        newData(1, 3);
        PosiGridModel &g = PosiGrid::Grid();
        // Column 28 shows the comment. In a 1..3 grid, row 3 is position 2, which is why the
        // read-back below looks at PosiDataRead[2].
        g.SetCurrent(3, 28);
        // The edit sets DataChanged, and the next line can then force the flag either way for the
        // row.
        QVERIFY(g.setData(g.index(3, 28), QStringLiteral("edited")));
        Posi().DataChanged = changed;
        Dlg::ClearScript();
        rangeDialogs.clear();
        // Unchanged data asks no question, so queuing nothing keeps a stray answer from reaching a
        // later dialog.
        if (answer != 0)
            Dlg::QueueAnswer(MsgAnswer(answer));
        if (!file.isEmpty())
            Dlg::QueueFileName(env->path(file));
        // This handler answers the new range's dialog only when the close question lets the
        // command go on. rangeDialogs then shows whether it was reached.
        range(QStringLiteral("5"), QStringLiteral("9"));
        w.CreateNewPositions();
        QCOMPARE(Dlg::ShownTexts(), answer != 0 ? QStringList{ResText(391)} : QStringList{});
        QCOMPARE(rangeDialogs.size(), replaced ? 1 : 0);
        // 7 rows for the new 5..9, or the old 5 rows for 1..3 when the command stopped.
        QCOMPARE(g.Rows(), replaced ? 7 : 5);
        QCOMPARE(g.Text(3, 28), replaced ? QString() : QStringLiteral("edited"));
        // A replaced grid is fresh and unchanged. A kept one still holds its unsaved edit.
        QCOMPARE(Posi().DataChanged, !replaced);
        if (!file.isEmpty()) {
            // A save made from the close question writes the edited grid, including the comment of
            // position 2.
            QVERIFY(PosiFile::ReadPosiFile(env->path(file)).ok());
            QCOMPARE(Posi().PosiDataRead[2][PosiField::Comment].toString(), QStringLiteral("edited"));
        }
        Dlg::ClearScript();
    }

    // An open over changed data asks what the window's close asks, in each
    // window whose close asks about changes: the position window (by its
    // Open button and by File > Open > Position data) asks the close
    // question first, and Cancel, or a save that does not go through,
    // leaves everything as it was, no file even asked for. A program
    // window's changes are never replaced by an open: File > Open > Program
    // gives the file a window of its own and asks nothing.
    void openAsksAboutChanges_data()
    {
        QTest::addColumn<QString>("window");   // "position", "position menu" or "program menu"
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");       // to 391; 0 when not asked
        QTest::addColumn<QString>("file");     // the save dialog: "" cancelled
        QTest::addColumn<bool>("replaced");
        const int cancel = int(MsgAnswer::Cancel), yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No);
        QTest::newRow("position, unchanged: no question") << "position" << false << 0 << "" << true;
        QTest::newRow("position, changed, Cancel") << "position" << true << cancel << "" << false;
        QTest::newRow("position, changed, No") << "position" << true << no << "" << true;
        QTest::newRow("position, changed, Yes, saved") << "position" << true << yes << "kept.qzd" << true;
        QTest::newRow("position, changed, Yes, dialog cancelled") << "position" << true << yes << "" << false;
        QTest::newRow("position by the menu, changed, Cancel") << "position menu" << true << cancel << "" << false;
        QTest::newRow("position by the menu, changed, No") << "position menu" << true << no << "" << true;
        QTest::newRow("program by the menu, changed: a window of its own") << "program menu" << true << 0 << ""
                                                                           << false;
    }
    void openAsksAboutChanges()
    {
        QFETCH(QString, window); QFETCH(bool, changed); QFETCH(int, answer); QFETCH(QString, file);
        QFETCH(bool, replaced);
        MainScope ms;
        if (window == QLatin1String("program menu")) {
            // The program window's own lines, kept to see that the open does not touch them.
            const std::vector<ProgData::ProgTexts> mine{{QStringLiteral("TIM"), QStringLiteral("3")}};
            auto *w = static_cast<ProgramWindow *>(ms.main.OpenProgWindow());
            ProgData::FillGrid(*w->flgdProg, mine);
            w->Doc.ProgChangeFlag = changed;
            Dlg::ClearScript();
            // A program file of one END line. The second window is expected to show it.
            Dlg::QueueFileName(env->writeFile(QStringLiteral("x.prg"),
                                              "\"RE-Z4\"\r\n\"Program\"\r\n1\r\n\"END\",\"\",\"\",\"\",\"\",\"\"\r\n"));
            ms.main.mnuFileOpenProg_Click();
            // No close question and no message: the open leaves the changed window alone.
            QCOMPARE(Dlg::ShownTexts(), QStringList{});
            QCOMPARE(ProgData::GridTexts(*w->flgdProg), mine);
            QCOMPARE(w->ProgChangeFlag(), changed);
            const auto progs = Forms::Named(QStringLiteral("ProgramWindow"));
            QCOMPARE(progs.size(), 2);
            // Of the two program windows, the opened one is the one that is not w.
            auto *opened = static_cast<ProgramWindow *>(progs.front() == w ? progs.back() : progs.front());
            QCOMPARE(ProgData::GridTexts(*opened->flgdProg),
                     (std::vector<ProgData::ProgTexts>{{QStringLiteral("END")}}));
            return;
        }
        ms.main.ShowPosiWindowOnce();
        auto *w = static_cast<PositionWindow *>(ms.main.PosiForm());
        // Written before newData, because posiFile clears the position table on its way out.
        const QString path = posiFile(QStringLiteral("open.qzd"), 3, 12);
        newData(1, 3);
        PosiGridModel &g = PosiGrid::Grid();
        g.SetCurrent(3, 28);
        QVERIFY(g.setData(g.index(3, 28), QStringLiteral("edited")));
        QVERIFY(Posi().DataChanged);
        Posi().DataChanged = changed;
        Dlg::ClearScript();
        if (answer != 0)
            Dlg::QueueAnswer(MsgAnswer(answer));
        // With Yes, the save dialog comes before the open dialog, so its name is queued first. An
        // empty name stands for the cancelled save.
        if (answer == int(MsgAnswer::Yes))
            Dlg::QueueFileName(file.isEmpty() ? QString() : env->path(file));   // the save dialog
        // When the command stops before it, this name stays unused, and the title check below
        // shows the open dialog never came up.
        Dlg::QueueFileName(path);
        if (window == QLatin1String("position menu"))
            ms.main.mnuFileOpenPosi_Click();
        else
            w->PosidataFileOpen();
        QCOMPARE(Dlg::ShownTexts(), answer != 0 ? QStringList{ResText(391)} : QStringList{});
        QCOMPARE(Dlg::FileDialogTitles().contains(QStringLiteral("Open Position Data file")), replaced);
        // 12 rows for the file's 3..12, with row 3 showing position 4's "p4". Otherwise the 5 rows
        // of the edited 1..3.
        QCOMPARE(g.Rows(), replaced ? 12 : 5);
        QCOMPARE(g.Text(3, 28), replaced ? QStringLiteral("p4") : QStringLiteral("edited"));
        QCOMPARE(Posi().DataChanged, !replaced);
        // The caption follows the opened file, without its extension. A stopped open keeps the
        // new-data caption.
        QCOMPARE(PosiWindow::Caption(), replaced ? caption(env->path(QStringLiteral("open")))
                                                 : QStringLiteral("Position Data-[New Data]"));
        if (!file.isEmpty()) {
            QVERIFY(PosiFile::ReadPosiFile(env->path(file)).ok());
            QCOMPARE(Posi().PosiDataRead[2][PosiField::Comment].toString(), QStringLiteral("edited"));
        }
        Dlg::ClearScript();
    }

    // Every cell the user can edit, of a position file shown in the window,
    // opened in its editor and left with nothing typed (a click on another
    // cell, the focus to a button, Tab): no text, mark, position table nor
    // the changed flag moves, and the save writes the file as it was read.
    // Texts longer than a column is typed in (millimetres padded to eight
    // characters, a speed of 12.5 a file may hold) are shown whole and
    // kept; a value the position cannot take stays marked and refused.
    void editorLeftUntypedChangesNothing_data()
    {
        QTest::addColumn<bool>("prgMode");
        QTest::addColumn<bool>("mm");
        QTest::addColumn<bool>("unfit");   // position 3 holds a speed of 12.5 and an acceleration of 1.5
        QTest::addColumn<int>("leave");    // 0 a click on another cell, 1 the focus to a button, 2 Tab
        QTest::newRow("pulses, a click on another cell") << false << false << false << 0;
        QTest::newRow("pulses, values the position cannot take, Tab") << false << false << true << 2;
        QTest::newRow("millimetres, a click on another cell") << false << true << false << 0;
        QTest::newRow("millimetres, the focus to a button") << false << true << false << 1;
        QTest::newRow("millimetres, values the position cannot take, Tab") << false << true << true << 2;
        QTest::newRow("program mode, pulses, Tab") << true << false << false << 2;
        QTest::newRow("program mode, millimetres, a click on another cell") << true << true << false << 0;
    }
    void editorLeftUntypedChangesNothing()
    {
        QFETCH(bool, prgMode);
        QFETCH(bool, mm);
        QFETCH(bool, unfit);
        QFETCH(int, leave);
        // Axis 2 has a lead of 2 mm: a pulse is 0.005 mm, so a cut decimal
        // is another pulse.
        auto &pd = Paradata();
        // Lead 2 over 400 pulses is 0.005 mm a pulse. 20000 pulses make the 100 mm maximum, and
        // 19999 and 20000 in the table test its edge.
        pd.DevSetting.DevLead[1] = 2;
        pd.MaxPulse[1] = 20000;
        pd.MaxMm[1] = 100;
        AppState &app = App();
        app.PrgModeFlag = prgMode;
        PosiTables::InitPosiData();
        // Positions 1..5 on axes 0 and 1, one pair per position. 823 and 777 give millimetre texts
        // with several decimals.
        const int pulses[5][2] = {{823, 1}, {0, 3}, {6666, 19999}, {1, 777}, {400, 20000}};
        for (int n = 1; n <= 5; ++n) {
            PosiRecord &r = Posi().PosiData[size_t(n)];
            // Program mode keeps only methods, positions and comments, and
            // an acceleration of 1.
            for (int a = 0; a < 4 && prgMode; ++a)
                r[PosiField::Acc(a)] = 1;
            for (int a = 0; a < 2; ++a) {
                // In program mode the method runs through 0..3 with n + a, so some cells hold no
                // move and their position is written as 0.
                const int method = prgMode ? (n + a) % 4 : 1;
                r[PosiField::Method(a)] = method;
                r[PosiField::Position(a)] = method == 0 ? 0 : pulses[n - 1][a];   // no move has none
                if (prgMode)
                    continue;
                r[PosiField::Speed(a)] = 20 + n;
                r[PosiField::Acc(a)] = 10 * n;
                // Only position 2 gets a push force and a push position, so both a zero and a
                // non-zero text are opened.
                r[PosiField::PushForce(a)] = n == 2 ? 70 : 0;
                r[PosiField::PushPos(a)] = n == 2 ? 99 : 0;
            }
            if (!prgMode) {
                r[PosiField::Itpl] = n % 2;
                r[PosiField::Out] = 15;
                r[PosiField::Macro] = 20;
            }
            r[PosiField::Comment] = QStringLiteral("position %1").arg(n);
        }
        if (unfit) {
            // Written into the file as they are. After the open, the window shows these two cells
            // marked, as the check on before shows.
            Posi().PosiData[3][PosiField::Speed(0)] = 12.5;
            Posi().PosiData[3][PosiField::Acc(0)] = 1.5;
        }
        app.PosiNoStart = 1;
        app.PosiNoEnd = 5;
        const QString path = env->path(QStringLiteral("held.qzd"));
        // The file is written while PosiNoStart..End is 1..5, then the table is cleared, so the
        // window shows only what the open reads back.
        QVERIFY(PosiFile::WritePosiFile(path, PosiFile::DeviceNamesOfSetting()));
        PosiTables::InitPosiData();
        auto bytesOf = [](const QString &f) {
            QFile in(f);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        // The bytes as written. The save at the end must reproduce them exactly.
        const QByteArray file = bytesOf(path);

        MainScope ms;
        ms.main.ShowPosiWindowOnce();
        auto *w = static_cast<PositionWindow *>(ms.main.PosiForm());
        // Set before the open, so the grid is filled in the unit under test.
        app.DispMmUnit = mm;
        Dlg::QueueFileName(path);
        QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 0);
        QCOMPARE(app.PrgModeFlag, prgMode);
        QCOMPARE(Dlg::ShownTexts(), QStringList{});
        // The main window must be active for setFocus, Tab and clicks to move focus. That focus
        // change is what ends each editor.
        ms.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ms.main));
        PosiGridModel &g = PosiGrid::Grid();
        // Every cell's text with its mark, each display value at 17 significant digits so any
        // change to a double shows, and the changed flag.
        auto shown = [&g] {
            QStringList out;
            for (int r = 2; r < g.Rows(); ++r) {
                for (int c = 1; c <= PosiField::Comment; ++c)
                    out << QStringLiteral("%1,%2 %3%4").arg(r).arg(c).arg(g.Text(r, c),
                                                                       g.HeldUnfit(r, c) ? QStringLiteral(" marked") : QString());
                // Row r shows position r - 1 here, because the file starts at 1.
                const PosiDispRow &d = Posi().PosiDataDisp[size_t(r - 1)];
                for (double v : d)
                    out << QString::number(v, 'g', 17);
            }
            out << QStringLiteral("changed %1").arg(Posi().DataChanged);
            return out;
        };
        const QStringList before = shown();
        // With unfit, exactly the speed and the acceleration of position 3 are marked.
        QCOMPARE(before.filter(QStringLiteral("marked")).size(), unfit ? 2 : 0);

        PosiGridView *view = w->flgdData;
        QPushButton *button = nullptr;
        // The first visible, enabled button takes the focus when leave is 1.
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (!button && b->isVisible() && b->isEnabled())
                button = b;
        QVERIFY(button);
        int opened = 0;
        for (int r = 2; r < g.Rows(); ++r) {
            for (int c = 1; c <= PosiField::Comment; ++c) {
                // Hidden columns and cells that PosiEdit refuses open no editor, so they are
                // skipped.
                if (view->isColumnHidden(c) || !PosiEdit::CanEdit(r, c))
                    continue;
                const QModelIndex cell = g.index(r, c);
                g.SetCurrent(r, c);
                view->scrollTo(cell);
                view->edit(cell);
                auto *ed = qobject_cast<QLineEdit *>(view->indexWidget(cell));
                QVERIFY(ed);
                ++opened;
                ed->setFocus();
                // The editor starts with the cell's whole text, including the longer millimetre
                // and 12.5 texts.
                QCOMPARE(ed->text(), g.Text(r, c));
                // Tab from the last cell would leave the grid, so that one cell is left by the
                // click branch instead.
                const bool lastCell = r == g.Rows() - 1 && c == PosiField::Comment;
                if (leave == 2 && !lastCell)
                    QTest::keyClick(ed, Qt::Key_Tab);
                else if (leave == 1)
                    button->setFocus(Qt::MouseFocusReason);
                else
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                      view->visualRect(g.index(r == 2 ? 3 : 2, c)).center());
                // Delivers the focus change, so the editor closes and hands back its text before
                // the check.
                QCoreApplication::processEvents();
                // The message names the cell whose editor stayed open.
                QVERIFY2(!view->indexWidget(cell), qPrintable(QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(g.Text(r, c))));
            }
        }
        // Five positions with at least five editable columns each, so a skip of most cells fails
        // here.
        QVERIFY(opened >= 5 * 5);
        QCOMPARE(shown(), before);
        QCOMPARE(Dlg::ShownTexts(), QStringList{});

        if (unfit) {
            // Opening and leaving the editors does not clear the marks. The check still refuses
            // position 3, and only it.
            QCOMPARE(PosiCheck::CheckGridPositions(), 1);
            QCOMPARE(Posi().CheckErrList, QStringLiteral("3,"));
            return;
        }
        // Saved to the file it was read from, with no dialog.
        QCOMPARE(PosiFileFlows::PosidataSaveToFile(), 0);
        QCOMPARE(bytesOf(path), file);
    }

    void openMatchingFile()
    {
        const QString path = posiFile(QStringLiteral("a.qzd"), 3, 12);
        Dlg::QueueFileName(path);
        // Written from the PC's own setting, so the open asks no actuator choice.
        QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 0);
        QVERIFY(Choices::Asked().isEmpty());
        QCOMPARE(App().DispNoStart, 3);
        QCOMPARE(App().DispNoEnd, 12);
        QCOMPARE(App().PosiNoEnd, 12);
        QCOMPARE(PosiGrid::Grid().Rows(), 12);
        // Row 11 is the last of 3..12, so it shows position 12's comment.
        QCOMPARE(PosiGrid::Grid().Text(11, 28), QStringLiteral("p12"));
        QCOMPARE(PosiWindow::Caption(), caption(env->path(QStringLiteral("a"))));
        QVERIFY(Dlg::ShownTexts().isEmpty());
        QCOMPARE(Dlg::FileDialogTitles(), QStringList{QStringLiteral("Open Position Data file")});
    }

    void openRefusedChangesNothing_data()
    {
        // 0 program-mode file, 1 unreadable, 2 choice 3 with its dialog
        // cancelled, 3 choice 2 without the standard parameter lists, 4
        // choice 3 with a damaged parameter file, 5 an actuator the lists
        // do not hold, 6 choice 3 with a file of another kind, 7 choice 3
        // with a parameter file that is not there
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        // How often ItemFile loaded the chosen parameter file. It is only compared when a
        // parameter file is queued.
        QTest::addColumn<int>("parameterFileReads");
        // A file refused once it was read says why once.
        QTest::newRow("program-mode file") << 0 << QStringList{ResText(330) + QStringLiteral("\r\n") + ResText(331)} << 0;
        QTest::newRow("four failed reads")
            << 1 << QStringList{ResText(484) + QStringLiteral("\r\n") + ResText(9478).arg(QStringLiteral("No such file or directory"))}
            << 0;
        QTest::newRow("parameter file cancelled") << 2 << QStringList{ResText(367)} << 0;
        QTest::newRow("file's actuators without standard parameters")
            << 3 << QStringList{Platform::ResLines({28, 29}), ResText(36)} << 0;
        QTest::newRow("actuator the lists do not hold") << 5 << QStringList{Platform::ResLines({4, 5})} << 0;
        // The parameter file chosen at the actuator question: read once and
        // said once with the parameter file's own message, which says why;
        // only a file that cannot be read at all is tried again.
        QTest::newRow("damaged parameter file")
            << 4 << QStringList{ResText(681) + QStringLiteral("\r\n") + ResText(9475).arg(42)} << 1;
        QTest::newRow("parameter file of another kind") << 6 << QStringList{Platform::ResLines({22, 20})} << 1;
        QTest::newRow("parameter file not there")
            << 7 << QStringList{ResText(681) + QStringLiteral("\r\n") + ResText(9478).arg(QStringLiteral("No such file or directory"))}
            << 4;
    }
    void openRefusedChangesNothing()
    {
        QFETCH(int, kind); QFETCH(QStringList, shown); QFETCH(int, parameterFileReads);
        newData(5, 9);
        // A mark in the first position's comment cell. It must still be there after every refused
        // open.
        PosiGrid::Grid().SetText(2, 28, QStringLiteral("mine"));
        Dlg::ClearScript();
        QString path;
        if (kind == 0)
            path = posiFile(QStringLiteral("prg.qzd"), 1, 3, true);
        else if (kind == 1)
            path = env->path(QStringLiteral("missing.qzd"));
        else
            path = posiFile(QStringLiteral("axes.qzd"), 1, 3, false, {2});
        if (kind == 5) {
            // Axis 1 names an actuator no list holds.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            f.close();
            const QByteArray name = PosiFile::DeviceNamesOfSetting()[0].toLatin1();
            QVERIFY(!name.isEmpty() && bytes.contains(name));
            // Only the first occurrence of the setting's name is replaced, which is axis 1's.
            bytes.replace(bytes.indexOf(name), name.size(), "QZ- 35H-200");
            env->writeFile(QStringLiteral("axes.qzd"), bytes);
        }
        Dlg::QueueFileName(path);
        // Queued choices count from 0, so 2 is the kinds list's choice 3, reading a parameter
        // file.
        if (kind == 2 || kind == 4 || kind == 6 || kind == 7)
            Choices::Queue({2});
        QString pmt;
        if (kind == 4)
            pmt = env->writeSjis(QStringLiteral("long.pmt"),
                                 ParaFile::ParaFileText(Paradata().ParaSet) + QStringLiteral("x\r\n"));
        else if (kind == 6)
            pmt = env->writeSjis(QStringLiteral("groups.pmt"), QStringLiteral("\"RE-Z4\",\"GRP\"\r\n1,3\r\n\"1\",1,2\r\n"));
        else if (kind == 7)
            pmt = env->path(QStringLiteral("gone.pmt"));
        // The parameter file's name for the dialog that choice 3 opens.
        if (!pmt.isEmpty())
            Dlg::QueueFileName(pmt);
        // When no parameter file was queued before it, as in kind 2, this empty name cancels the
        // parameter file dialog.
        Dlg::QueueFileName(QString());   // the parameter file dialog
        if (kind == 3) {
            // The program's folder without its standard parameter lists.
            const QDir data(Platform::AppFolder());
            QDir().mkpath(env->path(QStringLiteral("app")));
            // Every file of the program's folder is copied except those whose names contain
            // "stpr", and the copy becomes the app folder. Choice 2 then finds no standard lists.
            for (const QString &f : data.entryList(QDir::Files))
                if (!f.contains(QLatin1String("stpr")))
                    QFile::copy(data.filePath(f), env->path(QStringLiteral("app/") + f));
            Platform::SetAppFolder(env->path(QStringLiteral("app")));
            // 1 is choice 2, take the file's actuators.
            Choices::Queue({1});
        }
        // Snapshots of what a refused open must leave alone: unused axes, actuator setting and
        // axis 1's maximum.
        const auto before = App().AxisNotUsed;
        const DevSettingData devBefore = Paradata().DevSetting;
        const int maxPulseBefore = Paradata().MaxPulse[0];
        QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 1);
        QCOMPARE(Dlg::ShownTexts(), shown);
        if (!pmt.isEmpty()) {
            QCOMPARE(ItemFile::TimesLoaded(pmt), parameterFileReads);
            // Two file dialogs and no third, so a refused parameter file does not ask for another.
            QCOMPARE(Dlg::FileDialogTitles().size(), 2);   // the position file's, the parameter file's
        }
        QCOMPARE(App().DispNoStart, 5);
        QCOMPARE(App().DispNoEnd, 9);
        QCOMPARE(App().PosiNoStart, 5);
        QCOMPARE(PosiGrid::Grid().Rows(), 7);
        QCOMPARE(PosiGrid::Grid().Text(2, 28), QStringLiteral("mine"));
        QCOMPARE(PosiWindow::Caption(), QStringLiteral("Position Data-[New Data]"));
        QCOMPARE(App().AxisNotUsed, before);
        QCOMPARE(Paradata().DevSetting.DevLead, devBefore.DevLead);
        QCOMPARE(Paradata().DevSetting.DevSize, devBefore.DevSize);
        QCOMPARE(Paradata().MaxPulse[0], maxPulseBefore);
        QCOMPARE(App().DataFileName, QStringLiteral("New Data"));
    }

    void openActuatorChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("axis3Unused");
        QTest::addColumn<int>("lead");   // of axis 1 afterwards
        QTest::newRow("keep the PC's setting") << 0 << false << 6;
        QTest::newRow("take the file's actuators (standard lead 2)") << 1 << true << 2;
        QTest::newRow("read a parameter file") << 2 << true << 4;
        QTest::newRow("cancel") << -1 << false << 6;
        QTest::newRow("back") << -2 << false << 6;
    }
    void openActuatorChoice()
    {
        QFETCH(int, choice); QFETCH(bool, axis3Unused); QFETCH(int, lead);
        const QString path = posiFile(QStringLiteral("axes.qzd"), 1, 3, false, {2});
        Dlg::QueueFileName(path);
        // -1 and -2 stand for the question's cancel and back, as the data rows name them.
        Choices::Queue({choice});
        if (choice == 2) {
            // A parameter file of " 28L-100" actuators of lead 4 on axes 1,
            // 2 and 4.
            ParaFile::ClearParaData();
            auto &p = Paradata().ParaSet;
            // Bits 0, 1 and 3 are set, which are axes 1, 2 and 4. Axis 3 is left out, matching the
            // file's unnamed axis.
            p.ParaSpAxis = 0b1011;
            for (int a : {0, 1, 3}) {
                p.ParaActuator[a] = ValueCell(QStringLiteral(" 28L100"));
                p.ParaAxisStroke[a] = ValueCell(20000);
                p.ParaAxisLead[a] = 4;
                p.ParaAxisPulse[a] = 400;
            }
            const QString pmt = env->path(QStringLiteral("two.pmt"));
            ParaFile::WriteParaFile(pmt);
            ParaFile::ClearParaData();
            Dlg::QueueFileName(pmt);
        }
        // Every row, cancel and back included, ends with the file open: three positions and its
        // caption. The rows differ only in the actuator setting they leave.
        QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 0);
        // Exactly one question, text 44, is asked once.
        QCOMPARE(Choices::Asked(), QStringList{ResText(44)});
        QCOMPARE(App().AxisNotUsed[2], axis3Unused);
        QCOMPARE(Paradata().DevSetting.DevLead[0], lead);
        QCOMPARE(App().DispNoEnd, 3);
        QCOMPARE(PosiGrid::Grid().Text(4, 28), QStringLiteral("p3"));
        QCOMPARE(PosiWindow::Caption(), caption(env->path(QStringLiteral("axes"))));
    }

    void saveNewDataAsksAName()
    {
        newData(1, 3);
        // Given without an extension. The save adds ".qzd", and the caption shows the name as
        // given.
        const QString path = env->path(QStringLiteral("named"));
        Dlg::QueueFileName(path);
        QCOMPARE(PosiFileFlows::PosidataSaveToFile(), 0);
        // New data has no file yet, so the save asks for a name with its own dialog title.
        QCOMPARE(Dlg::FileDialogTitles(), QStringList{QStringLiteral("Save Position data As...")});
        QVERIFY(QFile::exists(path + QStringLiteral(".qzd")));
        QCOMPARE(PosiWindow::Caption(), caption(path));

        // Cancelled dialog: nothing written, the flag tells the close prompt.
        newData(1, 3);
        // No name is queued, so the save dialog counts as cancelled. Nothing is written, and the
        // return is 1.
        QCOMPARE(PosiFileFlows::PosidataSaveToFile(), 1);
        QVERIFY(Posi().SaveCancelled);
    }

    // Saving to the current file writes the whole grid without a dialog,
    // whatever range a write chose last.
    void saveToTheCurrentFileWritesTheWholeGrid()
    {
        const QString path = posiFile(QStringLiteral("a.qzd"), 1, 40);
        Dlg::QueueFileName(path);
        QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 0);
        PosiGridModel &g = PosiGrid::Grid();
        // Row 40 of a 1..40 grid is position 39, which is why the read-back looks at
        // PosiDataRead[39].
        g.SetCurrent(40, 28);
        QVERIFY(g.setData(g.index(40, 28), QStringLiteral("edited")));
        QVERIFY(Posi().DataChanged);
        App().PosiNoStart = 20;   // as a write of 20..30 leaves it
        App().PosiNoEnd = 30;
        Dlg::ClearScript();
        QCOMPARE(PosiFileFlows::PosidataSaveToFile(), 0);
        // The current file is known, so no dialog opens.
        QVERIFY(Dlg::FileDialogTitles().isEmpty());
        QVERIFY(!Posi().DataChanged);
        QVERIFY(PosiFile::ReadPosiFile(path).ok());
        // Read back as 1..40 although PosiNoStart..End was left at 20..30.
        QCOMPARE(Posi().FileFirstPosiNo, 1);
        QCOMPARE(Posi().FileLastPosiNo, 40);
        QCOMPARE(Posi().PosiDataRead[39][PosiField::Comment].toString(), QStringLiteral("edited"));
    }

    // A comment the file cannot keep (left by a paste before pastes were
    // checked) stops every save with a message naming its position and
    // column; nothing is written and the changes stay to be saved.
    void saveNamesTheUnkeptCell_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("shown");
        // The message's arguments are position 2, the comment column's name, and "é" from the text
        // set below.
        const QString named = ResText(9432).arg(2).arg(ResText(234), QStringLiteral("é"));
        QTest::newRow("save") << "save" << QStringList{named};
        QTest::newRow("save as") << "save as" << QStringList{ResText(405), named};
        QTest::newRow("close prompt, Yes") << "close" << QStringList{ResText(391), named};
    }
    void saveNamesTheUnkeptCell()
    {
        QFETCH(QString, how); QFETCH(QStringList, shown);
        PositionWindow w;
        newData(1, 3);
        // Row 3 of a 1..3 grid is position 2, the position the message names.
        PosiGrid::Grid().SetText(3, PosiField::Comment, QStringLiteral("café €"));
        Posi().DataChanged = true;
        Dlg::ClearScript();
        const QString path = env->path(QStringLiteral("unkept.qzd"));
        if (how == QLatin1String("save")) {
            Dlg::QueueFileName(path);
            QCOMPARE(PosiFileFlows::PosidataSaveToFile(), 1);
        } else if (how == QLatin1String("save as")) {
            range(QStringLiteral("1"), QStringLiteral("3"));
            Dlg::QueueAnswer(MsgAnswer::Ok);
            Dlg::QueueFileName(path);
            QCOMPARE(PosiFileFlows::PosiDataSaveAs(), 1);
        } else {
            Dlg::QueueAnswer(MsgAnswer::Yes);
            Dlg::QueueFileName(path);
            // true keeps the window. The refused save stops the close just as a cancelled dialog
            // does.
            QVERIFY(w.Form_QueryUnload(true));
            QVERIFY(w.QueryUnloadCancel);
        }
        QCOMPARE(Dlg::ShownTexts(), shown);
        QVERIFY(shown.last().startsWith(QStringLiteral("Position 2, column COMMENT")));
        // In all three ways nothing is written and the changed flag stays set.
        QVERIFY(!QFile::exists(path));
        QVERIFY(Posi().DataChanged);
        Dlg::ClearScript();
    }

    void saveAs()
    {
        newData(1, 10);
        Posi().DataChanged = true;
        // The range picks positions 2..4 out of the ten. The OK answers message 405.
        range(QStringLiteral("2"), QStringLiteral("4"));
        Dlg::QueueAnswer(MsgAnswer::Ok);
        const QString path = env->path(QStringLiteral("part.qzd"));
        Dlg::QueueFileName(path);
        QCOMPARE(PosiFileFlows::PosiDataSaveAs(), 0);
        QCOMPARE(Dlg::ShownTexts(), QStringList{ResText(405)});
        // Save As has its own dialog title, spelt differently from the plain save's.
        QCOMPARE(Dlg::FileDialogTitles(), QStringList{QStringLiteral("Save Position Data as ...")});
        QVERIFY(PosiFile::ReadPosiFile(path).ok());
        QCOMPARE(Posi().FileFirstPosiNo, 2);
        QCOMPARE(Posi().FileLastPosiNo, 4);
        QCOMPARE(PosiWindow::Caption(), caption(env->path(QStringLiteral("part"))));
        // Part of the grid is in no file yet: the close prompt still asks.
        QVERIFY(Posi().DataChanged);

        // Cancel at 405: nothing written.
        range(QStringLiteral("1"), QStringLiteral("10"));
        // The 1..10 range is accepted, but Cancel at 405 stops the save with 1.
        Dlg::QueueAnswer(MsgAnswer::Cancel);
        QCOMPARE(PosiFileFlows::PosiDataSaveAs(), 1);
    }

    // Yes at the read's save question: a save that does not go through
    // stops the read before its range is asked.
    void readStopsWhenItsSaveFails()
    {
        newData(1, 3);
        // Only the table entry is changed, not the grid, and the read still asks 369.
        Posi().PosiData[2][PosiField::Comment] = QStringLiteral("x");
        Dlg::ClearScript();
        rangeDialogs.clear();
        Dlg::QueueAnswer(MsgAnswer::Yes);   // 369
        // The save after Yes opens the position range dialog. Cancelling it must stop the read
        // too, so the second handler is never used.
        range(QString(), QString());        // the save's range: cancelled
        range(QString(), QString());        // the read's range, not reached
        PosiTransfer::PosidataGetfromCtProc();
        // One range dialog only: the read's TransferRangeDialog was never reached.
        QCOMPARE(rangeDialogs, QStringList{QStringLiteral("PositionRangeDialog")});
        QCOMPARE(Dlg::ShownTexts(), QStringList{ResText(369)});

        // A save that went through: the read goes on to its range.
        rangeDialogs.clear();
        Dlg::ClearScript();
        Dlg::QueueAnswer(MsgAnswer::Yes);   // 369
        range(QStringLiteral("1"), QStringLiteral("3"));
        Dlg::QueueAnswer(MsgAnswer::Ok);    // 405
        // The save runs through here, so the read goes on to its own range.
        Dlg::QueueFileName(env->path(QStringLiteral("before-read.qzd")));
        range(QString(), QString());        // the read's range: cancelled
        PosiTransfer::PosidataGetfromCtProc();
        QCOMPARE(rangeDialogs, (QStringList{QStringLiteral("PositionRangeDialog"), QStringLiteral("TransferRangeDialog")}));
        QVERIFY(QFile::exists(env->path(QStringLiteral("before-read.qzd"))));
        // The cancelled read range leaves this set, and init does not reset it.
        App().SelectCancelFlag = false;
    }

    void mainWindowCommandsReachTheWindow()
    {
        MainScope ms;
        range(QStringLiteral("5"), QStringLiteral("9"));
        // The menu's new data opens the same range dialog, answered with 5..9.
        ms.main.mnuFileNewPosi->trigger();
        QCOMPARE(PosiGrid::Grid().Rows(), 7);
        QCOMPARE(PosiWindow::Caption(), QStringLiteral("Position Data-[New Data]"));
        const QString path = env->path(QStringLiteral("menu.qzd"));
        Dlg::QueueFileName(path);
        // New data has no file, so the menu save asks for the name queued above.
        ms.main.mnuFileSave->trigger();
        QVERIFY(QFile::exists(path));
        Dlg::QueueFileName(path);
        ms.main.mnuFileOpenPosi->trigger();
        // Opening the file just saved brings back 5..9.
        QCOMPARE(App().DispNoStart, 5);
        QCOMPARE(PosiWindow::Caption(), caption(env->path(QStringLiteral("menu"))));
        QCOMPARE(ms.main.PosiForm()->windowTitle(), PosiWindow::Caption());

        // Save As of the File menu reaches the window's own save-as.
        ms.main.ShowPosiWindowOnce();
        auto *sub = qobject_cast<QMdiSubWindow *>(ms.main.PosiForm()->parentWidget());
        QVERIFY(sub);
        // Save As goes to the active MDI child, so the position window is made active first.
        ms.main.mdiArea()->setActiveSubWindow(sub);
        range(QStringLiteral("6"), QStringLiteral("8"));
        Dlg::QueueAnswer(MsgAnswer::Ok);   // 405
        const QString part = env->path(QStringLiteral("part.qzd"));
        Dlg::QueueFileName(part);
        // Triggering a disabled QAction does nothing, so it is enabled here.
        ms.main.mnuFileSaveAs->setEnabled(true);
        ms.main.mnuFileSaveAs->trigger();
        QVERIFY(PosiFile::ReadPosiFile(part).ok());
        // The part file holds only the chosen 6..8.
        QCOMPARE(Posi().FileFirstPosiNo, 6);
        QCOMPARE(Posi().FileLastPosiNo, 8);

        // The Edit menu follows the window's grid, and the procedures its
        // commands call are the window's.
        for (QAction *a : {ms.main.mnuEditInsert, ms.main.mnuEditLineDelete, ms.main.mnuEditCopy})
            a->setEnabled(false);
        ms.main.PosiWindow()->SetEditMenuState();
        for (QAction *a : {ms.main.mnuEditInsert, ms.main.mnuEditLineDelete, ms.main.mnuEditCopy})
            QVERIFY(a->isEnabled());
        const QMetaObject *mo = ms.main.PosiForm()->metaObject();
        // indexOfMethod takes normalised signatures and finds slots and invokable methods, so each
        // procedure must be reachable by name on the window's meta-object.
        for (const char *proc : {"cmdPosiCopy_Click()", "cmdPosiPaste_Click()", "cmdInsertLine_Click()",
                                 "cmdDeleteLine_Click()", "PosiDataSaveAs()"})
            QVERIFY2(mo->indexOfMethod(proc) >= 0, proc);
    }
};

// Creates the application object and runs every private slot of the class, with init before and
// cleanup after each.
QTEST_MAIN(TestPosiWindow)
#include "tst_posiwindow.moc"
