// The main window frame (rectangle, status panel, progress display, close
// guards, exit settings), the position window's unload and the choice dialog.
#include <QtTest>

#include "core/AppState.h"
#include "ui/common/Forms.h"
#include "core/AppSettings.h"
#include "core/Twips.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "ui/common/ChoiceDialog.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "grpsm/GrpSmTables.h"
#include "platform/StringTable.h"
#include "prog/ProgLines.h"
#include "ui/grpsm/GroupWindow.h"
#include "ui/grpsm/SequenceMacroWindow.h"
#include "ui/paraedit/ParameterWindow.h"
#include "ui/posi/PositionWindow.h"
#include "ui/prog/ProgramWindow.h"
#include "support/Choices.h"
#include "support/MainScope.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QWindow>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QScreen>
#include <QGuiApplication>
#include <QPointer>

#include <functional>

// Qt Test runs every private slot as a test function; each slot ending in _data fills a table
// whose rows the slot of the same name without the suffix reads with QFETCH and QTEST, one run per
// row.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartRectangle();
    void rectangleSaved_data();
    void rectangleSaved();
    void handEditedRectangleFallsBack();
    void offScreenRectangleComesBack_data();
    void offScreenRectangleComesBack();
    void unwritableSettingsSaid();
    void statusPanelFollowsWidth_data();
    void statusPanelFollowsWidth();
    void progressDisplay();
    void closeGuards_data();
    void closeGuards();
    void languageTogglesOnExit_data();
    void languageTogglesOnExit();
    void positionWindowCloseEndsApplication();
    void exitAsksBeforeClosingAnything_data();
    void exitAsksBeforeClosingAnything();
    void everyCloseAsks_data();
    void everyCloseAsks();
    void timer2OpensParameterWindowOnRequest();
    void captionAndMenus();
    void toolbarTips_data();
    void toolbarTips();
    void programWindow();
    void windowMenuListsChildren();
    void choiceDialog_data();
    void choiceDialog();
    void qtButtonsInJapanese();
};

void TestMainWindow::firstStartRectangle()
{
    TestEnv::Scope env;
    MainWindow m;
    // No rectangle is stored yet, so the defaults in twips apply: 1000 / 15 = 66 px from the left
    // and top, 15240 / 15 = 1016 px wide and 11000 / 15 = 733 px high, by integer division.
    m.RestoreRect();
    // The first rectangle is what the settings keep; this screen is smaller
    // than it, and the window lies wholly on it.
    QCOMPARE(m.MainRectToKeep(), std::optional<QRect>(QRect(1000 / 15, 1000 / 15, 15240 / 15, 11000 / 15)));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(QRect(m.pos(), m.size())));
}

void TestMainWindow::rectangleSaved_data()
{
    // Whether the window is minimised at the moment the exit settings are written.
    QTest::addColumn<bool>("minimised");
    QTest::newRow("normal window saves its rectangle") << false;
    QTest::newRow("minimised keeps the stored one") << true;
}

void TestMainWindow::rectangleSaved()
{
    QFETCH(bool, minimised);
    TestEnv::Scope env;
    // Stored before the window exists, so the minimised row can show that these two values survive
    // the save unchanged.
    Platform::SaveSetting(QStringLiteral("MainLeft"), QStringLiteral("3000"));
    Platform::SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("9000"));
    MainWindow m;
    m.move(40, 50);
    m.resize(700, 500);
    if (minimised)
        m.setWindowState(Qt::WindowMinimized);
    // A setting that is not part of the rectangle, checked in both rows: it is written whether or
    // not the rectangle is.
    App().PortNo = 4;
    // MainRectToKeep gives what should be stored; for a minimised window the stored MainLeft and
    // MainWidth stay as they were.
    AppSettings::SaveAppSettingOf(m.MainRectToKeep());
    QCOMPARE(Platform::GetSetting(QStringLiteral("PortNo")), QStringLiteral("4"));
    // Pixels times 15 give twips: a left of 40 px is stored as 600 and a width of 700 px as 10500.
    QCOMPARE(Platform::GetSetting(QStringLiteral("MainLeft")), minimised ? QStringLiteral("3000") : QStringLiteral("600"));
    QCOMPARE(Platform::GetSetting(QStringLiteral("MainWidth")), minimised ? QStringLiteral("9000") : QStringLiteral("10500"));
    // Round trip: a fresh window restoring from what was just written lands on the same pixels
    // that were set above.
    if (!minimised) {
        MainWindow again;
        again.RestoreRect();
        QCOMPARE(again.pos(), QPoint(40, 50));
        QCOMPARE(again.size(), QSize(700, 500));
    }
}

void TestMainWindow::handEditedRectangleFallsBack()
{
    TestEnv::Scope env;
    // A word, a negative width and a number far outside any screen: each is rejected, and the
    // default position and width take its place.
    Platform::SaveSetting(QStringLiteral("MainLeft"), QStringLiteral("left"));
    Platform::SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("-20"));
    Platform::SaveSetting(QStringLiteral("MainTop"), QStringLiteral("1e30"));
    MainWindow m;
    m.RestoreRect();
    // 1000 / 15 = 66 px for both left and top, so the bad top falls back as well as the bad left.
    QCOMPARE(m.MainRectToKeep()->topLeft(), QPoint(1000 / 15, 1000 / 15));
    // The negative width falls back to the default 15240 twips, which is 1016 px.
    QCOMPARE(m.MainRectToKeep()->width(), 15240 / 15);
}

void TestMainWindow::offScreenRectangleComesBack_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // Values are in twips, as the settings hold them; -999999 / 15 lies far to the left of any
    // usual screen.
    QTest::newRow("far left") << "-999999" << "1000" << "9000" << "6000";
    QTest::newRow("a removed monitor to the right") << "60000" << "60000" << "9000" << "6000";
    // 90000 twips is 6000 px, larger than the screen, so the window has to shrink and move down as
    // well.
    QTest::newRow("larger than the screen, above it") << "1000" << "-90000" << "90000" << "90000";
}

// A stored rectangle off every screen: the main window and the first
// question of the start-up come up where the user can reach them.
void TestMainWindow::offScreenRectangleComesBack()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QString, width);
    QFETCH(QString, height);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    Platform::SaveSetting(QStringLiteral("MainLeft"), left);
    Platform::SaveSetting(QStringLiteral("MainTop"), top);
    Platform::SaveSetting(QStringLiteral("MainWidth"), width);
    Platform::SaveSetting(QStringLiteral("MainHeight"), height);
    // MainScope provides the main window as s.main, which the start-up question below is shown
    // over.
    MainScope s;
    s.main.RestoreRect();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The whole restored window, not just its corner, must lie inside the available area; the
    // message gives its geometry when this fails.
    QVERIFY2(area.contains(QRect(s.main.pos(), s.main.size())),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(s.main.x()).arg(s.main.y()).arg(s.main.width()).arg(s.main.height())));
    // A size that fits is kept.
    if (width.toInt() / 15 <= area.width())
        QCOMPARE(s.main.width(), width.toInt() / 15);
    s.main.show();
    QRect question;
    // The handler takes the place of running the dialog modally: it shows the dialog so that its
    // geometry is real, records it, and rejects it so the call returns at once.
    Platform::Dialogs::PushModalHandler([&](QDialog &d) {
        d.show();
        question = QRect(d.pos(), d.size());
        return int(QDialog::Rejected);
    });
    Choice::SetSelectionDlg(QStringLiteral("Select"), QStringLiteral("Online or offline?"), QStringLiteral("Online"),
                             QStringLiteral("Offline"), 0, 0, 0);
    // A null rectangle here means the question never reached the handler.
    QVERIFY(!question.isNull());
    QVERIFY2(area.contains(question), qPrintable(QStringLiteral("%1,%2").arg(question.x()).arg(question.y())));
}

// Settings that cannot be written are said at exit, naming the file; the
// program closes all the same.
void TestMainWindow::unwritableSettingsSaid()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    // A plain file is written, and its name is then used as a folder, so the settings file beneath
    // it cannot be created.
    const QString blocker = env.writeFile(QStringLiteral("not-a-folder"), "x");
    const QString path = blocker + QStringLiteral("/settings.ini");
    Platform::UseSettingsFile(path);
    MainScope s;
    s.main.ShowPosiWindowOnce();
    // close() still returns true: failing to write the settings does not hold the program open.
    QVERIFY(s.main.close());
    const QStringList shown = Platform::Dialogs::ShownTexts();
    QVERIFY(!shown.isEmpty());
    // The message about the settings comes last, after anything else shown while closing, and
    // names the full path that could not be written.
    QVERIFY2(shown.last().contains(path), qPrintable(shown.last()));
    QVERIFY(shown.last().startsWith(QStringLiteral("The settings could not be saved.")));
}

void TestMainWindow::statusPanelFollowsWidth_data()
{
    QTest::addColumn<int>("widthPx");
    // 1016 px is the default width, 15240 twips / 15.
    QTest::newRow("design width") << 1016;
    QTest::newRow("wide") << 1400;
    QTest::newRow("narrow") << 700;
}

void TestMainWindow::statusPanelFollowsWidth()
{
    QFETCH(int, widthPx);
    TestEnv::Scope env;
    MainWindow m;
    m.resize(widthPx, 600);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QCOMPARE(m.width(), widthPx);
    // The progress bar takes half the width; integer halving and layout rounding can differ by one
    // pixel.
    QVERIFY(qAbs(m.ProgressBar1->width() - widthPx / 2) <= 1);
    // geometry().right() is x + width - 1, so adding 1 gives the label's outer edge, which must
    // reach the window's right edge.
    QCOMPARE(m.lblCtMode->geometry().right() + 1, widthPx);
    QVERIFY(m.cmdReset->x() > m.Line1->x());
    // The icons and labels of the alarm and port rows line up in one column whatever the width.
    QCOMPARE(m.imgAlarm->x(), m.Image1->x());
    QCOMPARE(m.imgComPort->x(), m.Image2->x());
    QCOMPARE(m.lblAlarm->x(), m.lblComPort->x());
}

void TestMainWindow::progressDisplay()
{
    TestEnv::Scope env;
    MainWindow m;
    m.resize(1016, 600);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // Half the window in twips, less 30, back in pixels; if FromPx gives 15240 for 1016 px, that
    // is (7620 - 30) / 15 = 506.
    const int statusFull = (Twips::FromPx(1016) / 2 - 30) / 15;

    // With ProgressBarOn false the bar is still shown, but without a cancel button, and the status
    // label keeps its full width.
    App().ProgressBarOn = false;
    m.Disp_ProgressBar();
    QVERIFY(m.ProgressBar1->isVisible());
    QVERIFY(!m.cmdComCancel->isVisible());
    QCOMPARE(m.lblStatus->width(), statusFull);

    // With ProgressBarOn true the cancel button appears, enabled, and the status label narrows to
    // make room for it.
    App().ProgressBarOn = true;
    m.Disp_ProgressBar();
    QVERIFY(m.cmdComCancel->isVisible());
    QVERIFY(m.cmdComCancel->isEnabled());
    QVERIFY(m.lblStatus->width() < statusFull);
    QVERIFY(!App().ComCancelFlag);
    // A real mouse click, so the test covers the button's connection and not only the flag itself.
    QTest::mouseClick(m.cmdComCancel, Qt::LeftButton);
    QVERIFY(App().ComCancelFlag);

    // A value and a text are set first so that the check below shows Hide_ProgressBar resetting
    // both.
    m.ProgressBar1->setValue(40);
    m.lblStatus->setText(QStringLiteral("Reading"));
    m.Hide_ProgressBar();
    QVERIFY(!m.ProgressBar1->isVisible());
    QCOMPARE(m.ProgressBar1->value(), 0);
    QVERIFY(m.lblStatus->text().isEmpty());
    QVERIFY(!m.cmdComCancel->isVisible());
    // Hiding also disables the cancel button, so it cannot set the flag while it is out of sight.
    QVERIFY(!m.cmdComCancel->isEnabled());
    QCOMPARE(m.lblStatus->width(), statusFull);
}

void TestMainWindow::closeGuards_data()
{
    QTest::addColumn<bool>("teaching");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("fromCloseBox");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("message");
    // Teaching blocks a close with a message; busy blocks it without one; an idle window closes.
    // Each guard is checked from the close box and from code.
    QTest::newRow("idle, close box") << false << false << true << true << false;
    QTest::newRow("teaching, close box") << true << false << true << false << true;
    QTest::newRow("teaching, by code") << true << false << false << false << true;
    QTest::newRow("busy, close box") << false << true << true << false << false;
    QTest::newRow("busy, by code") << false << true << false << false << false;
}

void TestMainWindow::closeGuards()
{
    QFETCH(bool, teaching);
    QFETCH(bool, busy);
    QFETCH(bool, fromCloseBox);
    QFETCH(bool, closes);
    QFETCH(bool, message);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    MainScope s;
    // Counts completed closes: the signal must be emitted only when the whole unload goes through.
    QSignalSpy ended(&s.main, &MainWindow::applicationEnd);
    App().TeachModeFlag = teaching;
    App().BusyFlag = busy;
    const auto mode = fromCloseBox ? MainWindow::UnloadMode::User : MainWindow::UnloadMode::Code;
    // Short-circuit order: MDIForm_Unload runs only when MDIForm_QueryUnload allows the close, as
    // a real close does.
    const bool closed = s.main.MDIForm_QueryUnload(mode) && s.main.MDIForm_Unload();
    QCOMPARE(closed, closes);
    QCOMPARE(ended.count(), closes ? 1 : 0);
    const QStringList shown = Platform::Dialogs::ShownTexts();
    if (message)
        QCOMPARE(shown, QStringList{QStringLiteral("It is a teaching now.\r\nPlease click the [Complete Teaching] "
                                                   "button, and Complete the teaching.")});
    else
        QVERIFY(shown.isEmpty());
    // Nothing is saved by a refused close.
    QCOMPARE(Platform::GetSetting(QStringLiteral("Language")).isEmpty(), !closes);
}

void TestMainWindow::languageTogglesOnExit_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("stored");
    // A pending change turns 1 into 2 and 2 into 1; with no change pending the stored value is the
    // starting one.
    QTest::newRow("Japanese, change pending") << 1 << true << "2";
    QTest::newRow("English, change pending") << 2 << true << "1";
    QTest::newRow("Japanese, no change") << 1 << false << "1";
    QTest::newRow("English, no change") << 2 << false << "2";
}

// Closing the main window unloads the position window (which toggles and
// saves "Language", then saves the exit settings) and then saves the exit
// settings itself: the number of toggles must come out odd.
void TestMainWindow::languageTogglesOnExit()
{
    QFETCH(int, language);
    QFETCH(bool, change);
    QFETCH(QString, stored);
    TestEnv::Scope env;
    App().Language = language;
    App().LanguageChange = change;
    MainScope s;
    // The position window has to be open so that its unload runs as part of closing the main
    // window.
    s.main.ShowPosiWindowOnce();
    QVERIFY(s.main.close());
    QCOMPARE(Platform::GetSetting(QStringLiteral("Language")), stored);
    // After the close no form named PositionWindow is left.
    QVERIFY(Forms::Named(QStringLiteral("PositionWindow")).isEmpty());
}

void TestMainWindow::positionWindowCloseEndsApplication()
{
    TestEnv::Scope env;
    // A distinctive port number, so the check after the end shows that the exit settings were
    // written.
    App().PortNo = 7;
    MainScope s;
    s.main.ShowPosiWindowOnce();
    QSignalSpy ended(&s.main, &MainWindow::applicationEnd);
    QMdiSubWindow *sub = s.main.mdiArea()->subWindowList().value(0);
    QVERIFY(sub);
    // The window stays until the exit it starts has asked every window.
    QVERIFY(!sub->close());
    QVERIFY(s.main.timerTerminate->isActive());
    QCOMPARE(s.main.timerTerminate->interval(), 100);
    // The exit happens on the timer, so the test waits up to 2 s for applicationEnd instead of
    // expecting it at once.
    QVERIFY(ended.wait(2000));
    QCOMPARE(Platform::GetSetting(QStringLiteral("PortNo")), QStringLiteral("7"));
    QVERIFY(Forms::Named(QStringLiteral("PositionWindow")).isEmpty());
    // Once the exit is done the timer is stopped, so it cannot start a second exit.
    QVERIFY(!s.main.timerTerminate->isActive());
}

namespace {
using Platform::MsgAnswer;

// A child window of each kind that can hold edits, changed the way a user
// changes it, and what tells that its edit is still there.
struct EditedWindow {
    // "program", "parameter", "group", or anything else, which openEdited treats as the sequence
    // macro window.
    QString kind;
    // A QPointer turns null when its window is deleted, so the checks can tell a destroyed window
    // from one that is only hidden.
    QPointer<QWidget> window;
    QString question;   // the window's close question
    // True while the window still shows the change made in openEdited.
    std::function<bool()> editKept;
};

// Opens one child window of the given kind inside main, makes a user's edit in it, and returns the
// window with its close question and a check on that edit.
EditedWindow openEdited(MainWindow &main, const QString &kind)
{
    using Platform::ResLines;
    EditedWindow e{kind, nullptr, QString(), {}};
    if (kind == QLatin1String("program")) {
        // OpenProgWindow opens the program whose number is in SelProgNo.
        App().SelProgNo = 3;
        auto *w = qobject_cast<ProgramWindow *>(main.OpenProgWindow());
        const std::vector<ProgData::ProgTexts> typed{{QStringLiteral("TIM"), QStringLiteral("7")}};
        ProgData::FillGrid(*w->flgdProg, typed);
        // Filling the grid by code does not set the change flag, so it is set by hand here, as
        // typing would set it.
        w->Doc.ProgChangeFlag = true;
        e.window = w;
        e.question = ResLines({1033, 1034});
        // w and typed are captured by value, so the check stays valid after this function returns;
        // it needs both the flag and the grid texts.
        e.editKept = [w, typed] { return w->ProgChangeFlag() && ProgData::GridTexts(*w->flgdProg) == typed; };
    } else if (kind == QLatin1String("parameter")) {
        ParameterWindow *w = ParameterWindow::Instance();
        main.ShowChild(w);
        // The home offset box for the first entry; typing into it with keyClicks goes through the
        // same handlers a user's keys do.
        auto *box = qobject_cast<QLineEdit *>(w->Widget(ParaForm::Ctl::txtHomeOffset, 0));
        QTest::keyClicks(box, QStringLiteral("150"));
        e.window = w;
        e.question = ResLines({9620, 9621});
        e.editKept = [box] { return box->text() == QLatin1String("150"); };
    } else if (kind == QLatin1String("group")) {
        auto *w = new GroupWindow;
        main.ShowChild(w);
        // The text is selected first so that the typed "25" replaces it instead of being added to
        // it.
        w->txtGrpStartNo[4]->selectAll();
        QTest::keyClicks(w->txtGrpStartNo[4], QStringLiteral("25"));
        e.window = w;
        e.question = ResLines({9622, 9623});
        e.editKept = [w] { return w->txtGrpStartNo[4]->text() == QLatin1String("25"); };
    } else {
        auto *w = new SequenceMacroWindow;
        main.ShowChild(w);
        // Down in the combo moves from item 0 to item 1; editKept also checks SmData, so the
        // choice must have reached the table as well as the widget.
        QTest::keyClick(w->comboSmCommand[0], Qt::Key_Down);
        e.window = w;
        e.question = ResLines({9624, 9625});
        e.editKept = [w] { return w->comboSmCommand[0]->currentIndex() == 1 && GrpSm::Tables().SmData[0][0] == 1; };
    }
    return e;
}

} // namespace

void TestMainWindow::exitAsksBeforeClosingAnything_data()
{
    QTest::addColumn<QString>("how");         // File > Exit, the position window's or the main window's close box
    QTest::addColumn<QStringList>("kinds");   // windows holding edits, in the order opened
    QTest::addColumn<QList<int>>("answers");  // to the questions, in order
    QTest::addColumn<bool>("closes");
    // Answers are kept as ints in the row table; MsgAnswer(int) turns them back when they are
    // queued.
    const int no = int(MsgAnswer::No), ok = int(MsgAnswer::Ok), cancel = int(MsgAnswer::Cancel),
              yes = int(MsgAnswer::Yes);
    // For each way of exiting: three answer patterns for each of the four kinds (12 rows), then
    // five mixed rows, so 17 rows per way and 51 in all.
    for (const char *how : {"exit", "position close box", "main close box"}) {
        for (const char *kind : {"program", "parameter", "group", "macro"}) {
            const QStringList one{QString::fromLatin1(kind)};
            QTest::addRow("%s, %s: Cancel", how, kind) << how << one << QList<int>{cancel} << false;
            // No at the window's question, then Cancel at the Finish question that follows once
            // every window has been asked.
            QTest::addRow("%s, %s: No, then Cancel at Finish", how, kind) << how << one << QList<int>{no, cancel} << false;
            QTest::addRow("%s, %s: No, then OK", how, kind) << how << one << QList<int>{no, ok} << true;
        }
        // Four window questions answered No, in the order opened, and Cancel at Finish: five
        // answers.
        QTest::addRow("%s, every kind: No to each, then Cancel at Finish", how)
            << how << QStringList{"program", "parameter", "group", "macro"} << QList<int>{no, no, no, no, cancel} << false;
        // Yes saves to a file before anything closes; a parameter window
        // whose other boxes are empty cannot be saved, and the exit stops.
        QTest::addRow("%s, group: Yes, then Cancel at Finish", how)
            << how << QStringList{"group"} << QList<int>{yes, cancel} << false;
        QTest::addRow("%s, group: Yes, then OK", how) << how << QStringList{"group"} << QList<int>{yes, ok} << true;
        // A save its check refuses (the parameter window's other boxes are
        // empty, the macro's command has no data) stops the exit.
        QTest::addRow("%s, group, parameter: Yes, Yes refused by the save", how)
            << how << QStringList{"group", "parameter"} << QList<int>{yes, yes} << false;
        QTest::addRow("%s, macro: Yes refused by the save", how) << how << QStringList{"macro"} << QList<int>{yes} << false;
    }
}

// File > Exit, and the user's close of the position window (which ends the
// program), ask every window holding edits, and "Finish", before any window
// closes: a Cancel at any question leaves every window and its edits as they
// were, and a window that had said No asks again when it is closed later.
void TestMainWindow::exitAsksBeforeClosingAnything()
{
    QFETCH(QString, how);
    QFETCH(QStringList, kinds);
    QFETCH(QList<int>, answers);
    QFETCH(bool, closes);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    MainScope s;
    s.main.ShowPosiWindowOnce();
    QList<EditedWindow> edited;
    // Each edit is checked right away, so a later failure of editKept cannot come from an edit
    // that never took.
    for (const QString &kind : kinds) {
        edited << openEdited(s.main, kind);
        QVERIFY(edited.last().editKept());
    }
    QSignalSpy ended(&s.main, &MainWindow::applicationEnd);
    Platform::Dialogs::ClearScript();
    QStringList asked;
    QStringList savedFiles;
    // The first kinds.size() answers go to the windows' questions in the order opened; any that
    // are left go to the Finish question, text 390.
    for (int k = 0; k < answers.size(); ++k) {
        Platform::Dialogs::QueueAnswer(MsgAnswer(answers[k]));
        if (k < kinds.size()) {
            asked << edited[k].question;
            // Yes saves through a file dialog, so a file name under the test folder (kept0, kept1,
            // and so on) is queued for it.
            if (answers[k] == int(MsgAnswer::Yes)) {
                const QString file = env.path(QStringLiteral("kept%1").arg(k));
                Platform::Dialogs::QueueFileName(file);
                savedFiles << file;
            }
        } else {
            asked << Platform::ResText(390);
        }
    }
    // The last window's save, when its check refuses it: one message more.
    const bool refused = answers.size() == kinds.size() && answers.last() == int(MsgAnswer::Yes);

    // The sub-window refuses to close at once; the exit runs afterwards, so the questions and the
    // end are waited for with QTRY.
    if (how == QLatin1String("position close box")) {
        auto *posiSub = qobject_cast<QMdiSubWindow *>(Forms::Find(QStringLiteral("PositionWindow"))->parentWidget());
        QVERIFY(posiSub);
        QVERIFY(!posiSub->close());
        // The exit runs once the close box's click is over.
        QTRY_VERIFY(Platform::Dialogs::ShownTexts().size() >= asked.size());
        QTRY_COMPARE(ended.count(), closes ? 1 : 0);
    } else if (how == QLatin1String("main close box")) {
        // As the window system sends it: a spontaneous close.
        s.main.show();
        QVERIFY(s.main.windowHandle());
        // The close event goes to the window handle, the way the window system delivers one, not
        // through QWidget::close.
        QCloseEvent e;
        QCoreApplication::sendEvent(s.main.windowHandle(), &e);
    } else {
        s.main.mnuFileExit_Click();
    }
    QStringList shown = Platform::Dialogs::ShownTexts();
    if (refused) {
        // The refusal message is the one extra text at the end; it is dropped so that only the
        // questions are compared.
        QCOMPARE(shown.size(), asked.size() + 1);
        shown.removeLast();
    }
    QVERIFY2(shown == asked, qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(ended.count(), closes ? 1 : 0);
    // What Yes saved is in its file, whether the exit went on or not.
    for (const QString &file : savedFiles) {
        // The refused save wrote nothing, so its file is not looked for.
        if (refused && file == savedFiles.last())
            continue;
        const QDir dir = QFileInfo(file).dir();
        QVERIFY2(!dir.entryList({QFileInfo(file).fileName() + QStringLiteral("*")}, QDir::Files).isEmpty(),
                 qPrintable(file));
    }
    if (closes)
        return;
    // A refused exit leaves the position window plus one sub-window per edited window.
    QCOMPARE(s.main.mdiArea()->subWindowList().size(), 1 + kinds.size());
    QVERIFY(Forms::Find(QStringLiteral("PositionWindow")));
    for (const EditedWindow &e : edited) {
        QVERIFY2(e.window, qPrintable(e.kind));
        QVERIFY2(e.editKept(), qPrintable(e.kind));
    }
    // The agreement given to the exit that did not happen is gone: a
    // window that had said No asks again, one that saved asks nothing.
    Platform::Dialogs::ClearScript();
    Platform::Dialogs::QueueAnswer(MsgAnswer::Cancel);
    auto *sub = qobject_cast<QMdiSubWindow *>(edited.first().window->parentWidget());
    // For "group: Yes, then Cancel at Finish" the group window saved and closes without a
    // question; for "macro: Yes refused" nothing was saved, so it asks again and Cancel keeps it
    // open.
    const bool saved = answers.first() == int(MsgAnswer::Yes) && !(refused && kinds.size() == 1);
    QCOMPARE(sub->close(), saved);
    // One question at most: the No given during the failed exit does not carry over to this later
    // close.
    QCOMPARE(Platform::Dialogs::ShownTexts(), saved ? QStringList{} : QStringList{edited.first().question});
    if (!saved)
        QVERIFY(edited.first().editKept());
}

void TestMainWindow::everyCloseAsks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    const int no = int(MsgAnswer::No), cancel = int(MsgAnswer::Cancel);
    for (const char *kind : {"program", "parameter", "group", "macro"}) {
        QList<const char *> ways{"close box", "File > Close"};
        // Only the group and macro windows have a Close button of their own, giving 2 × 2 × 2 + 2
        // × 3 × 2 = 20 rows.
        if (QByteArray(kind) == "group" || QByteArray(kind) == "macro")
            ways << "its Close button";
        for (const char *way : ways) {
            QTest::addRow("%s, %s: Cancel", kind, way) << kind << way << cancel;
            QTest::addRow("%s, %s: No", kind, way) << kind << way << no;
        }
    }
}

// Each way of closing a window that holds edits asks its question first:
// Cancel keeps the window and the edit, No closes it.
void TestMainWindow::everyCloseAsks()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(int, answer);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    MainScope s;
    s.main.ShowPosiWindowOnce();
    const EditedWindow e = openEdited(s.main, kind);
    auto *sub = qobject_cast<QMdiSubWindow *>(e.window->parentWidget());
    QVERIFY(sub);
    Platform::Dialogs::ClearScript();
    Platform::Dialogs::QueueAnswer(MsgAnswer(answer));
    if (way == QLatin1String("close box")) {
        sub->close();
    } else if (way == QLatin1String("File > Close")) {
        // File > Close acts on the active child, so this window is made active first.
        s.main.mdiArea()->setActiveSubWindow(sub);
        s.main.mnuFileClose_Click();
    } else if (auto *g = qobject_cast<GroupWindow *>(e.window.data())) {
        g->cmdCloseGrpWindow->click();
    } else {
        qobject_cast<SequenceMacroWindow *>(e.window.data())->cmdSqMcrWinClose->click();
    }
    QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList{e.question});
    if (answer == int(MsgAnswer::Cancel)) {
        QVERIFY(e.window);
        QVERIFY(e.window->isVisible());
        QVERIFY(e.editKept());
    } else {
        // The window may close after the click's handling is over, and it may be deleted (null
        // pointer) or only hidden; either passes.
        QTRY_VERIFY(!e.window || !e.window->isVisible());
    }
    QVERIFY(Forms::Find(QStringLiteral("PositionWindow")));
}

void TestMainWindow::timer2OpensParameterWindowOnRequest()
{
    TestEnv::Scope env;
    MainScope s;
    // Without ShowParaWinReq the timer's tick opens nothing.
    s.main.Timer2_Timer();
    QVERIFY(Forms::Named(QStringLiteral("ParameterWindow")).isEmpty());
    App().ShowParaWinReq = true;
    // Timer2 is started here so that the check below shows the tick stopping it once the request
    // is served.
    s.main.Timer2->start(1000);
    s.main.Timer2_Timer();
    // The request is consumed, so the next tick does not open the window again.
    QVERIFY(!App().ShowParaWinReq);
    QVERIFY(!s.main.Timer2->isActive());
    QCOMPARE(Forms::Named(QStringLiteral("ParameterWindow")).size(), 1);
    // A second request reuses the loaded window; unlike the View menu's
    // command, the request leaves ParaWinOpen alone.
    App().ShowParaWinReq = true;
    s.main.Timer2_Timer();
    QCOMPARE(Forms::Named(QStringLiteral("ParameterWindow")).size(), 1);
    QVERIFY(!App().ParaWinOpen);
    // The system parameter window likewise.
    s.main.mnuViewSysPara_Click();
    // A second click brings back the loaded window instead of loading another one.
    s.main.mnuViewSysPara_Click();
    QCOMPARE(Forms::Named(QStringLiteral("SystemParameterWindow")).size(), 1);
}

void TestMainWindow::captionAndMenus()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    App().SplashDone = true;
    MainScope s;
    // MDIForm_Load asks whether to start online; the queued choice answers it with offline.
    Choices::QueueOfflineStart();
    s.main.MDIForm_Load();
    // The caption carries the build's version numbers as defined by REZ4_VERSION_MAJOR, _MINOR and
    // _PATCH.
    QCOMPARE(s.main.windowTitle(), QStringLiteral("QZ-TQ7 Ver%1.%2%3")
                                       .arg(REZ4_VERSION_MAJOR).arg(REZ4_VERSION_MINOR).arg(REZ4_VERSION_PATCH));
    QCOMPARE(s.main.mnuFile->text(), QStringLiteral("File(&F)"));
    QCOMPARE(s.main.mnuContProgTask->text(), QStringLiteral("Execute / Stop of Program"));
    // This menu's text stays Japanese even with English texts selected, and the menu stays hidden.
    QCOMPARE(s.main.mnuSettingParameter->text(), QStringLiteral("詳細設定"));
    QVERIFY(!s.main.mnuSettingParameter->isVisible());
    QVERIFY(s.main.mnuViewToolbar->isChecked());
    QCOMPARE(s.main.ToolButton(11)->toolTip(), QStringLiteral("Program Edit"));
    // The tooltip takes the running language, while the action's data keeps the Japanese text.
    QCOMPARE(s.main.ToolButton(11)->data().toString(), QStringLiteral("プログラム編集"));
    QVERIFY(s.main.ToolButton(4)->isSeparator());
    QCOMPARE(s.main.cmdReset->text(), QStringLiteral("Alarm Reset"));
    QCOMPARE(Forms::Named(QStringLiteral("PositionWindow")).size(), 1);
    // The main window is the first entry in the list of loaded forms.
    QCOMPARE(Forms::Loaded().value(0), &s.main);
}

void TestMainWindow::toolbarTips_data()
{
    // 0 selects the Japanese texts and 10000 the English ones, as LangOffset is used throughout
    // these tests.
    QTest::addColumn<int>("langOffset");
    // Separators are at positions 4, 6 and 10.
    QTest::addColumn<QStringList>("tips");   // buttons 1 to 12, separators empty
    QTest::newRow("Japanese") << 0
                              << QStringList{"ポジションデータの新規作成", "ポジションファイルを開く",
                                             "ポジションデータの上書き保存", "", "ポジションデータの印刷", "",
                                             "切り取り", "コピー", "貼り付け", "", "プログラム編集", "プログラム実行"};
    QTest::newRow("English") << 10000
                             << QStringList{"New position data", "Open position file", "Save position data", "",
                                            "Print position data", "", "Cut", "Copy", "Paste", "",
                                            "Program Edit", "Program execution"};
}

// Every toolbar button's tooltip is words of the running language, never the
// number of a text the table does not hold.
void TestMainWindow::toolbarTips()
{
    QFETCH(int, langOffset);
    QFETCH(QStringList, tips);
    TestEnv::Scope env;
    App().LangOffset = langOffset;
    App().SplashDone = true;
    MainScope s;
    Choices::QueueOfflineStart();
    s.main.MDIForm_Load();
    QStringList shown;
    // Buttons are numbered from 1, so the loop runs 1 to 12 inclusive.
    for (int i = 1; i <= 12; ++i)
        shown << (s.main.ToolButton(i)->isSeparator() ? QString() : s.main.ToolButton(i)->toolTip());
    QCOMPARE(shown, tips);
}

void TestMainWindow::programWindow()
{
    TestEnv::Scope env;
    MainScope s;
    App().SelProgNo = 12;
    QWidget *w = s.main.OpenProgWindow();
    auto *prog = qobject_cast<ProgramWindow *>(w);
    QVERIFY(prog);
    // The title is built from the number in SelProgNo: 12 gives "Program 12".
    QCOMPARE(prog->windowTitle(), QStringLiteral("Program 12"));
    QCOMPARE(prog->ProgNo(), 12);
    QCOMPARE(Forms::ActiveChild(), w);
    // Reached by name, as the all-window walk does.
    QVERIFY(QMetaObject::invokeMethod(w, "ProgramCommandsOff"));
    QVERIFY(!prog->cmdFileSaveProg->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(w, "ProgramCommandsOn"));
    QVERIFY(prog->cmdFileSaveProg->isEnabled());
}

// The Window menu lists the open child windows, the active one checked,
// and choosing one brings it to the front.
void TestMainWindow::windowMenuListsChildren()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    MainScope s;
    s.main.show();
    s.main.ShowPosiWindowOnce();
    App().SelProgNo = 3;
    QWidget *prog = s.main.OpenProgWindow();
    QVERIFY(prog);
    QCOMPARE(Forms::ActiveChild(), prog);
    QMenu *window = s.main.findChild<QMenu *>(QStringLiteral("mnuWindow"));
    QVERIFY(window);
    // The list is rebuilt when the menu is about to show; emitting the signal does that without
    // opening the menu.
    emit window->aboutToShow();
    const QList<QAction *> items = s.main.WindowListItems();
    // Two children: the position window and program 3.
    QCOMPARE(items.size(), 2);
    QStringList texts;
    for (QAction *a : items)
        texts << a->text();
    QVERIFY2(texts.filter(QStringLiteral("Program 3")).size() == 1, qPrintable(texts.join(QLatin1Char('|'))));
    QAction *posiItem = nullptr;
    for (QAction *a : items) {
        QVERIFY(a->isCheckable());
        const bool isProg = a->text().contains(QStringLiteral("Program 3"));
        // Only the active child, the program window, is checked.
        QCOMPARE(a->isChecked(), isProg);
        if (!isProg)
            posiItem = a;
    }
    QVERIFY(posiItem);
    QVERIFY(window->actions().contains(posiItem));
    // Choosing the item makes the position window the active child.
    posiItem->trigger();
    QCOMPARE(Forms::ActiveChild()->objectName(), QStringLiteral("PositionWindow"));
    // The list is rebuilt once more to see that the check has moved to the position window.
    emit window->aboutToShow();
    for (QAction *a : s.main.WindowListItems())
        QCOMPARE(a->isChecked(), !a->text().contains(QStringLiteral("Program 3")));
}

// What the user does in the dialog.
enum class Act { Ok, PickSecondOk, PickThirdOk, Cancel, Back, CloseBox, CloseBoxThenOk };
// Registered so that Act can be a column of the row table and read back with QFETCH.
Q_DECLARE_METATYPE(Act)

void TestMainWindow::choiceDialog_data()
{
    // Which of the three dialog functions the row calls below.
    QTest::addColumn<int>("kind");        // 1, 2 or 3 = SetSelectionDlg, …Preselected, …ThreeWay
    QTest::addColumn<int>("cancelMode");
    QTest::addColumn<int>("backMode");
    QTest::addColumn<int>("nextMode");
    QTest::addColumn<int>("preselect");
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<bool>("backShown");
    // Two choices give 2895 twips; a third choice adds 555, giving 3450.
    QTest::addColumn<int>("heightTwips");
    QTest::newRow("two-way, OK at once") << 1 << 0 << 0 << 0 << 0 << Act::Ok << 0 << "OK" << true << false << 2895;
    QTest::newRow("two-way, second option") << 1 << 0 << 0 << 0 << 0 << Act::PickSecondOk << 1 << "OK" << true << false << 2895;
    QTest::newRow("two-way, Cancel") << 1 << 0 << 0 << 0 << 0 << Act::Cancel << -1 << "OK" << true << false << 2895;
    QTest::newRow("two-way, close box with Cancel") << 1 << 0 << 0 << 0 << 0 << Act::CloseBox << -1 << "OK" << true << false << 2895;
    // cancelMode 1 hides Cancel; the close box and Escape are then refused, and only OK ends the
    // dialog, with 0.
    QTest::newRow("no Cancel: close box refused") << 1 << 1 << 0 << 0 << 0 << Act::CloseBoxThenOk << 0 << "OK" << false << false << 2895;
    // Back returns -2; with nextMode 1 the OK button reads "Next".
    QTest::newRow("Back and Next: Back") << 1 << 1 << 1 << 1 << 0 << Act::Back << -2 << "Next" << false << true << 2895;
    QTest::newRow("preselected second, OK at once") << 2 << 0 << 0 << 0 << 1 << Act::Ok << 1 << "OK" << true << false << 2895;
    QTest::newRow("preselect zero, OK at once") << 2 << 0 << 0 << 0 << 0 << Act::Ok << 0 << "OK" << true << false << 2895;
    QTest::newRow("three-way, third option") << 3 << 0 << 0 << 0 << 0 << Act::PickThirdOk << 2 << "OK" << true << false << 3450;
    QTest::newRow("three-way, Back") << 3 << 1 << 1 << 0 << 0 << Act::Back << -2 << "OK" << false << true << 3450;
}

void TestMainWindow::choiceDialog()
{
    QFETCH(int, kind);
    QFETCH(int, cancelMode);
    QFETCH(int, backMode);
    QFETCH(int, nextMode);
    QFETCH(int, preselect);
    QFETCH(Act, act);
    QFETCH(int, expected);
    QFETCH(QString, okText);
    QFETCH(bool, cancelShown);
    QFETCH(bool, backShown);
    QFETCH(int, heightTwips);
    TestEnv::Scope env;
    App().LangOffset = 10000;

    // Shows that the dialog actually reached the handler and was not skipped.
    bool handled = false;
    Platform::Dialogs::PushModalHandler([&](QDialog &dlg) {
        auto &d = static_cast<ChoiceDialog &>(dlg);
        handled = true;
        d.show();
        // QVERIFY and QCOMPARE end their function with a plain return on failure, which an
        // int-returning handler cannot contain, so they run inside void lambdas.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&d)); }();
        [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Select"));
            QCOMPARE(d.cmdSelectOk->text(), okText);
            QCOMPARE(d.cmdSelectCancel->isVisible(), cancelShown);
            QCOMPARE(d.cmdBack->isVisible(), backShown);
            QCOMPARE(d.cmdBack->text(), QStringLiteral("BACK"));
            QCOMPARE(d.optSelectItem[2]->isVisible(), kind == 3);
            QCOMPARE(d.HeightTwips(), heightTwips);
        }();
        switch (act) {
        case Act::Ok: QTest::mouseClick(d.cmdSelectOk, Qt::LeftButton); break;
        case Act::PickSecondOk:
            // Clicked 6 px from the left, halfway down, on the round indicator of the radio
            // button.
            QTest::mouseClick(d.optSelectItem[1], Qt::LeftButton, {}, QPoint(6, d.optSelectItem[1]->height() / 2));
            QTest::mouseClick(d.cmdSelectOk, Qt::LeftButton);
            break;
        case Act::PickThirdOk:
            QTest::mouseClick(d.optSelectItem[2], Qt::LeftButton, {}, QPoint(6, d.optSelectItem[2]->height() / 2));
            QTest::mouseClick(d.cmdSelectOk, Qt::LeftButton);
            break;
        case Act::Cancel: QTest::mouseClick(d.cmdSelectCancel, Qt::LeftButton); break;
        case Act::Back: QTest::mouseClick(d.cmdBack, Qt::LeftButton); break;
        case Act::CloseBox: d.close(); break;
        case Act::CloseBoxThenOk:
            d.close();
            // Neither the close box nor Escape may end the dialog when Cancel is hidden.
            QTest::keyClick(&d, Qt::Key_Escape);
            [&] { QVERIFY(d.isVisible()); }();
            QTest::mouseClick(d.cmdSelectOk, Qt::LeftButton);
            break;
        }
        // The dialog's result code is returned as a modal run would return it, and the choice
        // function maps it to the result checked below.
        return d.result();
    });

    const QString cap = QStringLiteral("Select");
    const QString why = QStringLiteral("Select Controller Mode.");
    int result = 99;
    if (kind == 1)
        result = Choice::SetSelectionDlg(cap, why, QStringLiteral("POS Mode"), QStringLiteral("PRG Mode"),
                                          cancelMode, backMode, nextMode);
    else if (kind == 2)
        result = Choice::SetSelectionDlgPreselected(cap, why, QStringLiteral("POS Mode"), QStringLiteral("PRG Mode"),
                                           cancelMode, backMode, nextMode, preselect);
    else
        result = Choice::SetSelectionDlgThreeWay(cap, why, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                           cancelMode, backMode);
    // Without this check a dialog that never opened could still pass if the function happened to
    // return the expected value.
    QVERIFY(handled);
    QCOMPARE(result, expected);
}

// Qt's own buttons read Japanese on the Japanese screen, English otherwise.
void TestMainWindow::qtButtonsInJapanese()
{
    TestEnv::Scope env;
    App().Language = 2;
    // English (Language 2) installs no Qt translations, so the call returns false.
    QVERIFY(!Startup::InstallQtTexts());
    App().Language = 1;
    // For Japanese, false means the system has no Qt translations to install, and the test is
    // skipped rather than failed.
    if (!Startup::InstallQtTexts())
        QSKIP("Qt's Japanese translations are not installed (qt6-translations-l10n)");
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A standard Qt button, translated by Qt itself and not by the program's own text table.
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
