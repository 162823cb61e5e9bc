// The parameter window: its load and its one instance, how it opens and
// closes, the special-parameter switch, the controller-mode notice, the SP
// AXIS question, typing into its boxes, and a read from the simulated
// controller shown in it.
#include <QtTest>

#include "core/AppState.h"
#include "core/CommandSets.h"
#include "core/ItemFile.h"
#include "link/Indicators.h"
#include "link/Versions.h"
#include "paradata/ParaFile.h"
#include "paradata/ParaInput.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "support/MainScope.h"
#include "support/MemoryParaFace.h"
#include "support/SimOnlineFixture.h"
#include "support/TestEnv.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

using ParaForm::Ctl;
using namespace Platform;

namespace {

QLineEdit *edit(ParameterWindow *w, Ctl c, int axis = 0) { return qobject_cast<QLineEdit *>(w->Widget(c, axis)); }
QComboBox *combo(ParameterWindow *w, Ctl c, int axis = 0) { return qobject_cast<QComboBox *>(w->Widget(c, axis)); }

// The window shown as a top-level window with the focus, so focus moves are
// real.
ParameterWindow *shownWindow()
{
    ParameterWindow *w = ParameterWindow::Instance();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window not active");
    return w;
}

void focusTo(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// A valid set as the window takes it in from valid fields, then with the
// values of the file the tests open: LEAD 6 with VEL 140 and JOG VEL 120 on
// axis 1, on axis 2 an actuator that is not the first of its lists, and on
// axis 4 a LEAD and PULSE whose millimetres with three decimals cannot tell
// every pulse apart.
ParaSetData fileSet()
{
    MemoryParaFace f;
    f.FillValid();
    Comm::Versions().CtAxisCount = 4;
    ParaForm::CheckParametersPresent(f, 4);
    ParaForm::TakeInParameterValues(f);
    ParaSetData set = Paradata().ParaSet;
    set.ParaHomeVel[0] = 140;
    set.ParaJogVel[0] = 120;
    set.ParaZone1[1] = ValueCell(3000);
    set.ParaActuator[1] = ValueCell(QStringLiteral(" 28L100"));
    set.ParaAxisLead[3] = 1;
    set.ParaAxisPulse[3] = 65535;
    set.ParaAxisStroke[3] = ValueCell(12345);
    set.ParaZone2[3] = ValueCell(12345);
    return set;
}

// The set written to a file and opened in the window with its File open.
void openInWindow(ParameterWindow *w, const TestEnv::Scope &env, const ParaSetData &set, const QString &name)
{
    const QString path = env.path(name);
    QVERIFY(ItemFile::SaveText(path, ParaFile::ParaFileText(set)));
    Dialogs::QueueFileName(path);
    w->cmdReadParaFile->click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{});
}

// Every text of the window, hidden boxes included, and its option pairs.
QStringList allTexts(ParameterWindow *w)
{
    QStringList texts;
    for (int i = 0; i < ParaForm::kCtlCount; ++i)
        for (int a = 0; a < (ParaForm::Info(Ctl(i)).perAxis ? 4 : 1); ++a)
            texts << QStringLiteral("%1%2=%3").arg(QLatin1String(ParaForm::Info(Ctl(i)).name)).arg(a)
                         .arg(ParaForm::Info(Ctl(i)).kind == ParaForm::Kind::Option ? QString::number(w->Option(Ctl(i)))
                                                                                    : w->Text(Ctl(i), a));
    return texts;
}


// The file's values with every box at the end of its check's range for the
// axis's LEAD (each axis a LEAD of another band: 6, 8, 10 and 2), or at
// the start of it.
ParaSetData limitSet(bool top)
{
    ParaSetData set = fileSet();
    const int leads[4] = {6, 8, 10, 2};
    for (int a = 0; a < 4; ++a) {
        const int lead = top ? leads[a] : 1;
        set.ParaAxisLead[a] = int16_t(lead);
        set.ParaAxisPulse[a] = 400;
        set.ParaHomeVel[a] = int16_t(top ? ParaForm::HomeVelMax(lead) : 1);
        set.ParaJogVel[a] = int16_t(top ? ParaForm::JogVelMax(lead) : 1);
        set.ParaHomeOffset[a] = ValueCell(top ? 65535 : 1);
        set.ParaHomePush[a] = int16_t(top ? 255 : 1);
        set.ParaHomeOfsVel[a] = int16_t(top ? 60 : 1);
        set.ParaHomePushVel[a] = int16_t(top ? 60 : 1);
        set.ParaHomeSeq[a] = int16_t(top ? 4 : 0);
        set.ParaAxisStroke[a] = ValueCell(8000);
        set.ParaZone1[a] = ValueCell(top ? 8000 : 0);
        set.ParaZone2[a] = ValueCell(top ? 8000 : 0);
        set.ParaPgAlm[a] = ValueCell(top ? 65535 : 5);
        set.ParaInpWid[a] = int16_t(top ? 255 : 0);
        set.ParaHoldTime[a] = int16_t(top ? 255 : 0);
        set.ParaPgTimer[a] = int16_t(top ? 255 : 0);
        set.ParaLsTimer[a] = int16_t(top ? 255 : 0);
    }
    set.ParaHomeOut = int16_t(top ? 15 : 0);
    set.ParaSmTimer = int16_t(top ? 255 : 1);
    set.ParaAutoPrgNo = top ? 100 : 0;
    return set;
}

// The SP fields unlocked, as the user unlocks them.
void unlockSpecial(ParameterWindow *w)
{
    Dialogs::QueueAnswer(MsgAnswer::Yes);
    w->chkSpecialParaChange->click();
    QVERIFY(w->SpUnlocked());
    Dialogs::ClearScript();
}

void closeInstance()
{
    if (ParameterWindow *w = ParameterWindow::Existing()) {
        App().BusyFlag = false;
        App().FileBusy = false;
        delete w;
    }
}

} // namespace

class TestParaWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeInstance(); }

    void loadBeforeAnyRead();
    void viewCommandRaisesWithoutNewLoad();
    void hiddenUseCreatesWithoutShowing();
    void closeRefusedWhileBusy_data();
    void closeRefusedWhileBusy();
    void commandSetSwitched();
    void specialSwitch_data();
    void specialSwitch();
    void posPrgNoticeOnlyOnClick();
    void spAxisQuestion_data();
    void spAxisQuestion();
    void spAxisMaskAsItStands();
    void typingRules();
    void enterChain();
    void focusLossChecks();
    void focusLossToAnotherWindowIgnored();
    void displayAndTakeInThroughWindow();
    void focusThroughEveryBoxChangesNothing();
    void tabThroughEveryBoxKeepsTheFile_data();
    void tabThroughEveryBoxKeepsTheFile();
    void boxesTakeWhatTheCheckAllows();
    void fractionOpensMarkedAndRefused_data();
    void fractionOpensMarkedAndRefused();
    void fileChoicesInTheWindow();
    void wholeBoxFractionNamed();
    void inputRangeHintFollowsTheFocus();
    void inputRangeHintNeverWithoutLimits_data();
    void inputRangeHintNeverWithoutLimits();
    void readFromControllerFillsWindow();
    void closeAsksAboutChanges_data();
    void closeAsksAboutChanges();
};

void TestParaWindow::loadBeforeAnyRead()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    ParameterWindow *w = ParameterWindow::Instance();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Parameter"));
    for (int a = 0; a < 4; ++a) {
        QCOMPARE(combo(w, Ctl::comboAxisAutoDrv, a)->itemText(0), QStringLiteral("0. Drive-ON"));
        QCOMPARE(combo(w, Ctl::comboZoneEnable, a)->itemText(2), QStringLiteral("2. Outside"));
        QCOMPARE(combo(w, Ctl::comboZoneEnable, a)->itemData(2).toInt(), 2);
        QCOMPARE(combo(w, Ctl::comboSoftLimit, a)->count(), 2);
        QCOMPARE(w->Text(Ctl::comboAxisAutoDrv, a), QString());
        QCOMPARE(w->Text(Ctl::txtHomeOffset, a), QString());
        QCOMPARE(w->Text(Ctl::comboActSize, a), QString());
        QVERIFY(!w->Widget(Ctl::txtPgCheckTimer, a)->isEnabled());
        QVERIFY(w->IsGrey(Ctl::txtPgCheckTimer, a));
        QVERIFY(!w->Widget(Ctl::comboSoftLimit, a)->isEnabled());
    }
    QCOMPARE(combo(w, Ctl::comboOneAxis)->itemText(3), QStringLiteral("AXIS4"));
    QCOMPARE(combo(w, Ctl::comboAutoHome)->count(), 2);
    QVERIFY(!w->Widget(Ctl::comboOneAxis)->isEnabled());
    QVERIFY(!w->OptionButton(Ctl::optEmgLogic, 0)->isEnabled());
    QCOMPARE(w->OptionButton(Ctl::optEmgLogic, 0)->text(), QStringLiteral("Logic A"));
    QCOMPARE(w->OptionButton(Ctl::optPosPrg, 1)->text(), QStringLiteral("PRG"));
    QCOMPARE(w->Option(Ctl::optPosPrg), -1);
    QCOMPARE(w->SSTabPrm->currentIndex(), 1);
    QCOMPARE(w->SSTabPrm->tabText(0), QStringLiteral("FILE"));
    QCOMPARE(w->SSTabPrm->tabText(1), QStringLiteral("CONTROLLER"));
    QCOMPARE(w->SSTabPrm->tabText(2), QStringLiteral("Print/Etc"));
    QCOMPARE(w->cmdParaRead->text(), QStringLiteral("Read from C/T"));
    QVERIFY(!w->cmdCalculate->isVisible() && !w->cmdCalculate->isEnabled());
    QVERIFY(!w->Widget(Ctl::txtAxisStroke, 0)->isVisibleTo(w));
    // The actuator lists are built from the device list, their text empty.
    QVERIFY(combo(w, Ctl::comboActSize, 0)->count() > 0);
    // One window only.
    QCOMPARE(ParameterWindow::Instance(), w);
}

void TestParaWindow::viewCommandRaisesWithoutNewLoad()
{
    TestEnv::Scope env;
    MainScope ms;
    ms.main.mnuViewParameter_Click();
    ParameterWindow *w = ParameterWindow::Existing();
    QVERIFY(w);
    QVERIFY(App().ParaWinOpen);
    QVERIFY(!w->isHidden());
    w->SetText(Ctl::txtHomeOffset, 0, QStringLiteral("123"));
    ms.main.mnuViewParameter_Click();
    QCOMPARE(ParameterWindow::Existing(), w);
    QCOMPARE(w->Text(Ctl::txtHomeOffset, 0), QStringLiteral("123")); // no second load
    // The hidden Setting command shows the same window, leaving the flag.
    App().ParaWinOpen = false;
    Dialogs::QueueAnswer(MsgAnswer::Yes);
    ms.main.mnuSettingParameter_Click();
    QCOMPARE(ParameterWindow::Existing(), w);
    QVERIFY(!App().ParaWinOpen);
    delete w;
    QVERIFY(!ParameterWindow::Existing());
    // Answered No: nothing created.
    Dialogs::QueueAnswer(MsgAnswer::No);
    ms.main.mnuSettingParameter_Click();
    QVERIFY(!ParameterWindow::Existing());
}

void TestParaWindow::hiddenUseCreatesWithoutShowing()
{
    TestEnv::Scope env;
    MainScope ms;
    QVERIFY(!ParameterWindow::Existing());
    // The parameter file's save asks through the shell: the window is
    // created, loaded and left hidden; its empty fields refuse the save.
    QCOMPARE(ParaFile::SaveParaFileDlg(), 1);
    ParameterWindow *w = ParameterWindow::Existing();
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    QCOMPARE(Dialogs::ShownTexts().value(0), ResLines({7, 8}));
    // A field that does not fit its table stops the save with 9 / 10.
    Comm::Versions().CtAxisCount = 4;
    FillValidParaFields(*w);
    w->SetText(Ctl::txtHomePush, 2, QStringLiteral("99999"));
    QCOMPARE(ParaFile::SaveParaFileDlg(), 1);
    QCOMPARE(Dialogs::ShownTexts().value(1), ResLines({9, 10}));
    QVERIFY(!w->isVisible());
}

void TestParaWindow::closeRefusedWhileBusy_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("fileBusy");
    QTest::newRow("BusyFlag") << true << false;
    QTest::newRow("FileBusy") << false << true;
}

void TestParaWindow::closeRefusedWhileBusy()
{
    QFETCH(bool, busy);
    QFETCH(bool, fileBusy);
    TestEnv::Scope env;
    MainScope ms;
    ms.main.mnuViewParameter_Click();
    QPointer<ParameterWindow> w = ParameterWindow::Existing();
    QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    App().BusyFlag = busy;
    App().FileBusy = fileBusy;
    QVERIFY(!sub->close());
    QVERIFY(w);
    QVERIFY(Dialogs::ShownTexts().isEmpty());
    App().BusyFlag = false;
    App().FileBusy = false;
    QVERIFY(sub->close());
    QTRY_VERIFY(!w);
    QVERIFY(!App().ParaWinOpen);
    // The next use loads a new window.
    QVERIFY(ParameterWindow::Instance());
}

void TestParaWindow::commandSetSwitched()
{
    TestEnv::Scope env;
    ParameterWindow *w = ParameterWindow::Instance();
    w->SetText(Ctl::txtHomeOffset, 0, QStringLiteral("5"));
    CommandSets::DisableCommandsOfAllWindows();
    for (QPushButton *b : w->CommandButtons())
        QVERIFY(!b->isEnabled());
    QVERIFY(!w->SSTabPrm->isEnabled());
    QVERIFY(w->Widget(Ctl::txtHomeOffset, 0)->isEnabled()); // fields stay
    CommandSets::EnableCommandsOfAllWindows();
    QVERIFY(w->cmdParaRead->isEnabled());
    QVERIFY(w->SSTabPrm->isEnabled());
    QVERIFY(!w->cmdCalculate->isVisible());
}

void TestParaWindow::specialSwitch_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("No") << int(MsgAnswer::No) << false;
    QTest::newRow("Yes") << int(MsgAnswer::Yes) << true;
}

void TestParaWindow::specialSwitch()
{
    QFETCH(int, answer);
    QFETCH(bool, unlocked);
    TestEnv::Scope env;
    App().AxisNotUsed = {false, false, false, true};
    ParameterWindow *w = ParameterWindow::Instance();
    Dialogs::QueueAnswer(MsgAnswer(answer));
    w->chkSpecialParaChange->click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResLines({671, 672})});
    QCOMPARE(Dialogs::Shown().front().buttons, MsgButtons::YesNo);
    QCOMPARE(w->chkSpecialParaChange->isChecked(), unlocked);
    for (int a = 0; a < 3; ++a) {
        QCOMPARE(w->Widget(Ctl::txtPgCheckTimer, a)->isEnabled(), unlocked);
        QCOMPARE(w->IsGrey(Ctl::comboSoftLimit, a), !unlocked);
    }
    QVERIFY(!w->Widget(Ctl::txtLsSerchTimer, 3)->isEnabled()); // axis not in use
    QCOMPARE(w->Widget(Ctl::comboOneAxis)->isEnabled(), unlocked);
    QCOMPARE(w->Widget(Ctl::txtAutoStartPrgNo)->isEnabled(), unlocked);
    QCOMPARE(w->OptionButton(Ctl::optStopPause, 1)->isEnabled(), unlocked);
    QCOMPARE(w->OptionButton(Ctl::optEmgLogic, 0)->isEnabled(), unlocked);
    // Unticking locks again without a question.
    if (unlocked) {
        w->chkSpecialParaChange->click();
        QCOMPARE(Dialogs::ShownTexts().size(), 1);
        QVERIFY(!w->Widget(Ctl::txtPgCheckTimer, 0)->isEnabled());
        QVERIFY(!w->OptionButton(Ctl::optEmgLogic, 0)->isEnabled());
    }
}

void TestParaWindow::posPrgNoticeOnlyOnClick()
{
    TestEnv::Scope env;
    ParameterWindow *w = ParameterWindow::Instance();
    Paradata().ParaSet.ParaPosPrg = 1;
    w->ShowParameters();
    QCOMPARE(w->Option(Ctl::optPosPrg), 1);
    QVERIFY(Dialogs::ShownTexts().isEmpty());
    QVERIFY(w->PicturePosPrg->isEnabled());
    w->OptionButton(Ctl::optPosPrg, 0)->click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(634)});
    QCOMPARE(w->Option(Ctl::optPosPrg), 0);
}

void TestParaWindow::spAxisQuestion_data()
{
    QTest::addColumn<int>("entry");  // chosen in the list, -1 none
    QTest::addColumn<int>("answer"); // to 630, -1 not asked
    QTest::addColumn<int>("shown");  // entry shown afterwards
    QTest::addColumn<bool>("axis3Emptied");
    QTest::newRow("AXIS3: nothing asked") << 2 << -1 << 2 << false;
    QTest::newRow("AXIS2, OK") << 1 << int(MsgAnswer::Ok) << 1 << true;
    QTest::newRow("AXIS2, Cancel") << 1 << int(MsgAnswer::Cancel) << 2 << false;
    QTest::newRow("no selection, Cancel") << -1 << int(MsgAnswer::Cancel) << 2 << false;
}

void TestParaWindow::spAxisQuestion()
{
    QFETCH(int, entry);
    QFETCH(int, answer);
    QFETCH(int, shown);
    QFETCH(bool, axis3Emptied);
    TestEnv::Scope env;
    Paradata().ParaSet.ParaSpAxis = 7;
    ParameterWindow *w = ParameterWindow::Instance();
    FillValidParaFields(*w);
    w->SetListIndex(Ctl::comboOneAxis, 0, entry);
    if (answer >= 0)
        Dialogs::QueueAnswer(MsgAnswer(answer));
    w->comboOneAxis_LostFocus();
    QCOMPARE(Dialogs::ShownTexts().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(Dialogs::ShownTexts().front(), ResText(630));
        QCOMPARE(Dialogs::Shown().front().buttons, MsgButtons::OkCancel);
    }
    QCOMPARE(w->ListIndex(Ctl::comboOneAxis, 0), shown);
    QCOMPARE(w->Text(Ctl::txtHomeOffset, 2).isEmpty(), axis3Emptied);
    QVERIFY(!w->Text(Ctl::txtHomeOffset, 1).isEmpty());
    QCOMPARE(int(Paradata().ParaSet.ParaSpAxis), 7);
}

// A mask none of the SP AXIS list's entries, shown as it stands: leaving
// the list with nothing chosen asks nothing and empties no axis; a choice
// declined at the question shows that mask again, not another.
void TestParaWindow::spAxisMaskAsItStands()
{
    TestEnv::Scope env;
    Paradata().ParaSet.ParaSpAxis = 5;
    ParameterWindow *w = ParameterWindow::Instance();
    FillValidParaFields(*w);
    ParaForm::ShowAxisMask(*w, 5);
    w->comboOneAxis_LostFocus();
    QVERIFY(Dialogs::ShownTexts().isEmpty());
    QCOMPARE(w->Text(Ctl::comboOneAxis, 0), QStringLiteral("5"));
    QVERIFY(!w->Text(Ctl::txtHomeOffset, 3).isEmpty());
    w->SetListIndex(Ctl::comboOneAxis, 0, 1);
    Dialogs::QueueAnswer(MsgAnswer::Cancel);
    w->comboOneAxis_LostFocus();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(630)});
    QCOMPARE(w->ListIndex(Ctl::comboOneAxis, 0), -1);
    QCOMPARE(w->Text(Ctl::comboOneAxis, 0), QStringLiteral("5"));
    QVERIFY(!w->Text(Ctl::txtHomeOffset, 3).isEmpty());
}

void TestParaWindow::typingRules()
{
    TestEnv::Scope env;
    ParameterWindow *w = shownWindow();
    QLineEdit *offset = edit(w, Ctl::txtHomeOffset);
    focusTo(offset);
    QTest::keyClicks(offset, QStringLiteral("12a-3.456"));
    QCOMPARE(offset->text(), QStringLiteral("12345")); // letters, signs, the point and a sixth digit dropped
    offset->selectAll();
    QTest::keyClicks(offset, QStringLiteral("7"));
    QCOMPARE(offset->text(), QStringLiteral("7")); // over a selection
    QTest::keyClick(offset, Qt::Key_Backspace);
    QCOMPARE(offset->text(), QString());
    QLineEdit *seq = edit(w, Ctl::txtHomeOrder, 1);
    focusTo(seq);
    QTest::keyClicks(seq, QStringLiteral("05"));
    QCOMPARE(seq->text(), QStringLiteral("0")); // 0 is a SEQ the check allows; one character
    QLineEdit *zone = edit(w, Ctl::txtMmZone1, 2);
    focusTo(zone);
    QTest::keyClicks(zone, QStringLiteral("12.3456"));
    QCOMPARE(zone->text(), QStringLiteral("12.3456"));
}

void TestParaWindow::enterChain()
{
    TestEnv::Scope env;
    ParameterWindow *w = shownWindow();
    focusTo(edit(w, Ctl::txtHomeVel, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl::txtHomeVel, 2));
    focusTo(edit(w, Ctl::txtHomeOrder, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl::txtAxisMmStroke, 0)); // the visible STROKE box
    focusTo(edit(w, Ctl::txtPushHoldTime, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl::txtHomeOffset, 0));
    // SP unlocked; axis 3 without actuator: its PG TIMER box cannot take
    // the focus and is passed over.
    App().AxisNotUsed[2] = true;
    Dialogs::QueueAnswer(MsgAnswer::Yes);
    w->chkSpecialParaChange->click();
    focusTo(edit(w, Ctl::txtPushHoldTime, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl::comboOneAxis));
    focusTo(edit(w, Ctl::txtPgCheckTimer, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl::txtPgCheckTimer, 3));
    focusTo(edit(w, Ctl::txtLsSerchTimer, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl::txtHomeOffset, 0));
}

void TestParaWindow::focusLossChecks()
{
    TestEnv::Scope env;
    ParameterWindow *w = shownWindow();
    QLineEdit *vel = edit(w, Ctl::txtHomeVel);
    QLineEdit *other = edit(w, Ctl::txtInpLimit);
    w->SetText(Ctl::txtAxisLead, 0, QStringLiteral("4")); // VEL up to 50
    focusTo(vel);
    const int beeps = w->BeepCount();
    vel->setText(QStringLiteral("51"));
    focusTo(other);
    QCOMPARE(vel->text(), QString());
    QCOMPARE(w->BeepCount(), beeps + 1);
    focusTo(vel);
    vel->setText(QStringLiteral("50"));
    focusTo(other);
    QCOMPARE(vel->text(), QStringLiteral("50"));
    // An empty OFFSET beeps, an empty IN-P WID does not.
    focusTo(edit(w, Ctl::txtHomeOffset));
    focusTo(other);
    QCOMPARE(w->BeepCount(), beeps + 2);
    focusTo(edit(w, Ctl::txtHomeOffset));
    QCOMPARE(w->BeepCount(), beeps + 2);
    // Pasted far too large: emptied, nothing breaks.
    QLineEdit *push = edit(w, Ctl::txtHomePush, 1);
    focusTo(push);
    push->setText(QStringLiteral("99999999"));
    focusTo(other);
    QCOMPARE(push->text(), QString());
    // ZONE1 at LEAD 6, PULSE 400, STROKE 120 mm.
    FillValidParaFields(*w);
    QLineEdit *zone = edit(w, Ctl::txtMmZone1, 1);
    focusTo(zone);
    zone->setText(QStringLiteral("12.3456"));
    focusTo(other);
    QCOMPARE(w->Text(Ctl::txtZoneSet1, 1), QStringLiteral("823"));
    QCOMPARE(zone->text(), QStringLiteral(" 12.345"));
    // STROKE with PULSE empty: the two lines, the box emptied.
    w->SetText(Ctl::txtAxisPulse, 0, QString());
    QLineEdit *stroke = edit(w, Ctl::txtAxisMmStroke, 0);
    focusTo(stroke);
    stroke->setText(QStringLiteral("100"));
    focusTo(other);
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResLines({694, 695})});
    QCOMPARE(stroke->text(), QString());
}

void TestParaWindow::focusLossToAnotherWindowIgnored()
{
    TestEnv::Scope env;
    ParameterWindow *w = ParameterWindow::Instance();
    QLineEdit *vel = edit(w, Ctl::txtHomeVel);
    w->SetText(Ctl::txtAxisLead, 0, QStringLiteral("4"));
    vel->setText(QStringLiteral("61"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(vel, &away);
    QCOMPARE(vel->text(), QStringLiteral("61"));
    QFocusEvent inside(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(vel, &inside);
    QCOMPARE(vel->text(), QString());
}

void TestParaWindow::displayAndTakeInThroughWindow()
{
    TestEnv::Scope env;
    App().LangOffset = 10000;
    auto &s = Paradata();
    auto &p = s.ParaSet;
    for (int a = 0; a < 4; ++a) {
        p.ParaAxisLead[a] = 6;
        p.ParaAxisPulse[a] = 400;
        p.ParaAxisStroke[a] = ValueCell(8000);
    }
    p.ParaAxisLead[1] = 0;
    p.ParaAxisPulse[2] = 40000;
    p.ParaEmgLogic = 1;
    p.ParaSpAxis = 5;
    p.ParaZoneEnable[3] = 1;
    ParameterWindow *w = ParameterWindow::Instance();
    w->ShowParameters();
    QCOMPARE(w->Text(Ctl::txtAxisMmStroke, 0), QStringLiteral("120.000"));
    QCOMPARE(w->Text(Ctl::txtAxisMmStroke, 1), QString());
    QCOMPARE(w->Text(Ctl::txtAxisPulse, 2), QStringLiteral("40000"));
    QCOMPARE(w->Text(Ctl::txtAxisMmStroke, 2), QStringLiteral("  1.200"));
    QCOMPARE(w->Text(Ctl::comboZoneEnable, 3), QStringLiteral("1. Inside"));
    QVERIFY(w->OptionButton(Ctl::optEmgLogic, 0)->isChecked()); // "Logic A"
    // Mask 5 is none of the list's entries: shown as it stands, marked.
    QCOMPARE(w->ListIndex(Ctl::comboOneAxis, 0), -1);
    QCOMPARE(w->Text(Ctl::comboOneAxis, 0), QStringLiteral("5"));
    QVERIFY(w->IsMarked(Ctl::comboOneAxis));
    QCOMPARE(w->Text(Ctl::txtOneAxis, 0), QStringLiteral("5"));
    // Taken in as it stands, and refused by the check; an entry chosen
    // gives its mask.
    Comm::Versions().CtAxisCount = 4;
    FillValidParaFields(*w);
    ParaForm::ShowAxisMask(*w, 5);
    QCOMPARE(w->CheckParametersPresent(), 0);
    QCOMPARE(w->TakeInParameterValues(), 0);
    QCOMPARE(int(p.ParaSpAxis), 5);
    QCOMPARE(w->CheckParameterValues(), 1);
    w->SetListIndex(Ctl::comboOneAxis, 0, 0);
    QCOMPARE(w->Text(Ctl::comboOneAxis, 0), QStringLiteral("AXIS1"));
    QCOMPARE(w->TakeInParameterValues(), 0);
    QCOMPARE(int(p.ParaSpAxis), 1);
    QCOMPARE(w->CheckParameterValues(), 0);
}

// A file's values in the window, the focus passed through every box and
// list that can take it: nothing changes or is cleared, nothing beeps or
// asks, and the save writes the file that was opened.
void TestParaWindow::focusThroughEveryBoxChangesNothing()
{
    TestEnv::Scope env;
    MainScope ms;
    const ParaSetData set = fileSet();
    ParameterWindow *w = shownWindow();
    openInWindow(w, env, set, QStringLiteral("opened.pmt"));
    QCOMPARE(w->Text(Ctl::txtHomeVel, 0), QStringLiteral("140"));
    QCOMPARE(w->Text(Ctl::txtJogHighVel, 0), QStringLiteral("120"));
    const QStringList shown = allTexts(w);
    const int beeps = w->BeepCount();
    int passed = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < ParaForm::kCtlCount; ++i) {
            for (int a = 0; a < 4; ++a) {
                QWidget *box = w->Widget(Ctl(i), a);
                if (!box || ParaForm::Info(Ctl(i)).kind == ParaForm::Kind::Option || !box->isVisible()
                    || !box->isEnabled())
                    continue;
                focusTo(box);
                QCOMPARE(QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget()), true);
                ++passed;
            }
        }
    }
    focusTo(w->cmdReadParaFile);
    QVERIFY(passed > 100);
    QCOMPARE(allTexts(w), shown);
    QCOMPARE(w->BeepCount(), beeps);
    QCOMPARE(Dialogs::ShownTexts(), QStringList{});
    const QString saved = env.path(QStringLiteral("saved.pmt"));
    Dialogs::QueueFileName(saved);
    w->cmdSaveParaFile->click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(14)});
    QCOMPARE(*ItemFile::LoadText(saved), ParaFile::ParaFileText(set));
    // A size typed in (one no list offers) still builds the speed list for
    // it when left: an empty one.
    QComboBox *size = combo(w, Ctl::comboActSize, 1);
    QCOMPARE(w->ListCount(Ctl::comboActSpeed, 1), 3); // " 28": L, H, A
    focusTo(size);
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral(" 77"));
    focusTo(w->Widget(Ctl::txtHomeOffset, 0));
    QCOMPARE(w->ListCount(Ctl::comboActSpeed, 1), 0);
}

void TestParaWindow::tabThroughEveryBoxKeepsTheFile_data()
{
    QTest::addColumn<QString>("values");
    QTest::newRow("LEAD 6 with VEL 140 and JOG VEL 120") << "file";
    QTest::newRow("every box at the top of its range, LEADs of every band") << "top";
    QTest::newRow("every box at the bottom of its range") << "bottom";
}

// A file's values in the window, the SP fields unlocked, and the Tab key
// pressed through the whole window, twice round: every box and list is
// passed, nothing changes or is cleared, nothing beeps or asks, and the save
// writes the file that was opened.
void TestParaWindow::tabThroughEveryBoxKeepsTheFile()
{
    QFETCH(QString, values);
    TestEnv::Scope env;
    MainScope ms;
    const ParaSetData set = values == QLatin1String("file") ? fileSet() : limitSet(values == QLatin1String("top"));
    ParameterWindow *w = shownWindow();
    openInWindow(w, env, set, QStringLiteral("opened.pmt"));
    unlockSpecial(w);
    const QStringList shown = allTexts(w);
    const int beeps = w->BeepCount();
    QSet<QWidget *> boxes;
    for (int i = 0; i < ParaForm::kCtlCount; ++i)
        for (int a = 0; a < 4; ++a)
            if (QWidget *b = w->Widget(Ctl(i), a); b && ParaForm::Info(Ctl(i)).kind != ParaForm::Kind::Option
                                                  && b->isVisible() && b->isEnabled())
                boxes << b;
    QSet<QWidget *> passed;
    focusTo(w->Widget(Ctl::txtHomeOffset, 0));
    QWidget *first = QApplication::focusWidget();
    int rounds = 0;
    for (int presses = 0; presses < 2000 && rounds < 2; ++presses) {
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        for (QWidget *b : boxes)
            if (b == now || b->isAncestorOf(now))
                passed << b;
        QTest::keyClick(now, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            ++rounds;
    }
    QCOMPARE(rounds, 2);
    QCOMPARE(passed.size(), boxes.size());
    QVERIFY(boxes.size() > 100);
    QCOMPARE(allTexts(w), shown);
    QCOMPARE(w->BeepCount(), beeps);
    QCOMPARE(Dialogs::ShownTexts(), QStringList{});
    for (int i = 0; i < ParaForm::kCtlCount; ++i)
        for (int a = 0; a < 4; ++a)
            QVERIFY2(!w->IsMarked(Ctl(i), a), ParaForm::Info(Ctl(i)).name);
    const QString saved = env.path(QStringLiteral("saved.pmt"));
    Dialogs::QueueFileName(saved);
    w->cmdSaveParaFile->click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(14)});
    QCOMPARE(*ItemFile::LoadText(saved), ParaFile::ParaFileText(set));
}

// Every box with a range, on every axis, each axis of a LEAD of another
// band: the check's own limits for that axis typed in with the keys stay
// when the box is left, and the first value past them is cleared with a
// beep, so a box takes exactly what the check allows its actuator.
void TestParaWindow::boxesTakeWhatTheCheckAllows()
{
    TestEnv::Scope env;
    MainScope ms;
    ParameterWindow *w = shownWindow();
    openInWindow(w, env, limitSet(true), QStringLiteral("opened.pmt"));
    unlockSpecial(w);
    int typed = 0;
    for (int i = 0; i < ParaForm::kCtlCount; ++i) {
        const Ctl c = Ctl(i);
        const ParaInput::BoxRule *rule = ParaInput::RuleOf(c);
        if (!rule || rule->leave != ParaInput::OnLeave::Range)
            continue;
        for (int a = 0; a < (ParaForm::Info(c).perAxis ? 4 : 1); ++a) {
            auto *box = edit(w, c, a);
            if (!box || !box->isVisible() || !box->isEnabled())
                continue;
            const auto limits = ParaForm::CheckLimits(c, w->Text(Ctl::txtAxisLead, a).toInt());
            QVERIFY2(limits, ParaForm::Info(c).name);
            for (const double v : {limits->min, limits->max, limits->min - 1, limits->max + 1}) {
                if (v < 0)
                    continue;
                const bool allowed = v >= limits->min && v <= limits->max;
                const QString text = QString::number(qint64(v));
                const QString where = QStringLiteral("%1(%2) = %3").arg(QLatin1String(ParaForm::Info(c).name)).arg(a + 1).arg(text);
                focusTo(box);
                box->selectAll();
                QTest::keyClicks(box, text);
                if (!allowed && box->text() != text)
                    continue;   // the box's length already keeps it out
                QVERIFY2(box->text() == text, qPrintable(where + QStringLiteral(": typed as ") + box->text()));
                const int beeps = w->BeepCount();
                QTest::keyClick(box, Qt::Key_Tab);
                QVERIFY2(box->text() == (allowed ? text : QString()), qPrintable(where + QStringLiteral(": left as ") + box->text()));
                QCOMPARE(w->BeepCount(), beeps + (allowed ? 0 : 1));
                ++typed;
            }
            // The window's value again, for the boxes after it.
            focusTo(box);
            box->selectAll();
            QTest::keyClicks(box, QString::number(qint64(limits->max)));
        }
    }
    QVERIFY(typed > 100);
    QCOMPARE(Dialogs::ShownTexts(), QStringList{});
}

// A value cell of a file holding a fraction: the window shows it as the
// file holds it, marked; the check refuses the save and shows the field;
// typing over it takes the mark away. A whole value opens unmarked.
void TestParaWindow::fractionOpensMarkedAndRefused_data()
{
    QTest::addColumn<int>("row");     // of the parameter file
    QTest::addColumn<int>("field");   // where the window shows it
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("typed");
    QTest::newRow("OFFSET 12.5") << 1 << int(Ctl::txtHomeOffset) << 12.5 << "12";
    QTest::newRow("STROKE 1200.7 pulses") << 7 << int(Ctl::txtAxisMmStroke) << 1200.7 << "18";
    QTest::newRow("ALM 100.75") << 15 << int(Ctl::txtPgAlarm) << 100.75 << "100";
    QTest::newRow("ZONE1 0.4 pulses") << 21 << int(Ctl::txtMmZone1) << 0.4 << "0";
    QTest::newRow("ZONE2 1.5 pulses") << 22 << int(Ctl::txtMmZone2) << 1.5 << "1.5";
    QTest::newRow("ZONE2 whole") << 22 << int(Ctl::txtMmZone2) << 100.0 << "";
}

void TestParaWindow::fractionOpensMarkedAndRefused()
{
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(QString, typed);
    TestEnv::Scope env;
    MainScope ms;
    ParaSetData set = fileSet();
    QVERIFY(ParaFile::SetParaSetCell(set, row, 2, ValueCell(value)));
    ParameterWindow *w = shownWindow();
    openInWindow(w, env, set, QStringLiteral("cells.pmt"));
    const bool whole = typed.isEmpty();
    QCOMPARE(w->IsMarked(Ctl(field), 2), !whole);
    for (int a : {0, 1, 3})
        QVERIFY(!w->IsMarked(Ctl(field), a));
    const QString saved = env.path(QStringLiteral("saved.pmt"));
    Dialogs::QueueFileName(saved);
    w->cmdSaveParaFile->click();
    if (whole) {
        QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(14)});
        QCOMPARE(*ItemFile::LoadText(saved), ParaFile::ParaFileText(set));
        return;
    }
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResLines({9, 10})});
    QVERIFY(!QFile::exists(saved));
    QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl(field), 2));
    QVERIFY(w->IsMarked(Ctl(field), 2));
    // Typed over: the mark goes, and the whole value is saved.
    auto *box = edit(w, Ctl(field), 2);
    box->selectAll();
    QTest::keyClicks(box, typed);
    QVERIFY(!w->IsMarked(Ctl(field), 2));
    focusTo(w->cmdSaveParaFile);
    Dialogs::ClearScript();
    Dialogs::QueueFileName(saved);
    w->cmdSaveParaFile->click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(14)});
    QVERIFY(!w->IsMarked(Ctl(field), 2));
}

// Every list, option pair and the axis mask of a file in the window, with
// a value below its range, every value the check allows and one beyond:
// an allowed one shows its entry (PG FUNCTION 2 as it stands), unmarked,
// and the save writes the file as it was opened; any other shows as it
// stands with nothing chosen, marked, the save is refused with the field
// shown and nothing written, and choosing an entry takes the mark away.
void TestParaWindow::fileChoicesInTheWindow()
{
    struct ChoiceRow {
        int row;
        Ctl shown;
        QList<int> allowed;
    };
    const ChoiceRow rows[] = {
        {11, Ctl::comboAxisAutoDrv, {0, 1}},   {12, Ctl::comboEtcVkOrQz, {0, 1}},
        {14, Ctl::comboPgFunc, {0, 1, 2}},     {20, Ctl::comboZoneEnable, {0, 1, 2}},
        {30, Ctl::comboSoftLimit, {0, 1}},     {17, Ctl::comboEtcGrpEnable, {0, 1}},
        {18, Ctl::comboSmInTimer, {0, 1}},     {27, Ctl::comboAutoHome, {0, 1}},
        {26, Ctl::comboOneAxis, {1, 3, 7, 15}}, {31, Ctl::optEmgLogic, {0, 1}},
        {32, Ctl::optAlarmAutoClear, {0, 1}},  {33, Ctl::optPosPrg, {0, 1}},
        {34, Ctl::optStopPause, {0, 1}},
    };
    TestEnv::Scope env;
    MainScope ms;
    const ParaSetData valid = fileSet();
    ParameterWindow *w = shownWindow();
    // The SP fields unlocked, so that every field can take the focus.
    Dialogs::QueueAnswer(MsgAnswer::Yes);
    w->chkSpecialParaChange->click();
    Dialogs::ClearScript();
    const QString saved = env.path(QStringLiteral("saved.pmt"));
    for (const ChoiceRow &r : rows) {
        const bool option = ParaForm::Info(r.shown).kind == ParaForm::Kind::Option;
        const int a = ParaForm::Info(r.shown).perAxis ? 2 : 0;
        QList<int> values = r.allowed;
        values << -1 << r.allowed.last() + 1 << 2 << 5 << 32767;
        bool chosen = false;
        for (int v : values) {
            const QString where =
                QStringLiteral("%1 %2").arg(QLatin1String(ParaForm::Info(r.shown).name)).arg(v);
            ParaSetData set = valid;
            QVERIFY(ParaFile::SetParaSetCell(set, r.row, a, ValueCell(v)));
            Dialogs::ClearScript();
            openInWindow(w, env, set, QStringLiteral("choice.pmt"));
            if (QTest::currentTestFailed())
                return;
            const bool allowed = r.allowed.contains(v);
            const bool entry = allowed && !(r.shown == Ctl::comboPgFunc && v == 2);
            QVERIFY2(w->IsMarked(r.shown, a) == !allowed, qPrintable(where));
            const int shownEntry = option ? w->Option(r.shown) : w->ListIndex(r.shown, a);
            QVERIFY2((shownEntry >= 0) == entry, qPrintable(where));
            if (!entry)
                QVERIFY2(w->Text(r.shown, a) == QString::number(v), qPrintable(where));
            QFile::remove(saved);
            Dialogs::ClearScript();
            Dialogs::QueueFileName(saved);
            w->cmdSaveParaFile->click();
            if (allowed) {
                QVERIFY2(Dialogs::ShownTexts() == QStringList{ResText(14)}, qPrintable(where));
                QVERIFY2(*ItemFile::LoadText(saved) == ParaFile::ParaFileText(set), qPrintable(where));
                continue;
            }
            QVERIFY2(Dialogs::ShownTexts() == QStringList{ResLines({9, 10})}, qPrintable(where));
            QVERIFY2(!QFile::exists(saved), qPrintable(where));
            QWidget *field = option ? w->OptionButton(r.shown, 0) : w->Widget(r.shown, a);
            QVERIFY2(QApplication::focusWidget() == field, qPrintable(where));
            QVERIFY2(w->IsMarked(r.shown, a), qPrintable(where));
            if (chosen)
                continue;
            // Chosen by the user: the mark goes and the save passes.
            chosen = true;
            if (option) {
                w->OptionButton(r.shown, 1)->click();
                QCOMPARE(w->Text(r.shown, 0), QString());
            } else {
                QTest::keyClick(w->Widget(r.shown, a), Qt::Key_Down);
                QVERIFY2(w->ListIndex(r.shown, a) >= 0, qPrintable(where));
            }
            QVERIFY2(!w->IsMarked(r.shown, a), qPrintable(where));
            focusTo(w->cmdSaveParaFile);
            Dialogs::ClearScript();
            Dialogs::QueueAnswer(MsgAnswer::Ok);   // the axis question, if a mask was chosen
            Dialogs::QueueFileName(saved);
            w->cmdSaveParaFile->click();
            QVERIFY2(Dialogs::ShownTexts().last() == ResText(14), qPrintable(where));
            QVERIFY2(QFile::exists(saved), qPrintable(where));
        }
    }
}

// A fraction, or a text that only begins with a number, put into a
// whole-number box (pasted: the keys take digits only) is not taken in as
// another number: the save is refused and the box is marked and shown.
void TestParaWindow::wholeBoxFractionNamed()
{
    TestEnv::Scope env;
    MainScope ms;
    const ParaSetData set = fileSet();
    ParameterWindow *w = shownWindow();
    openInWindow(w, env, set, QStringLiteral("opened.pmt"));
    const QString saved = env.path(QStringLiteral("saved.pmt"));
    for (const QString &text : {QStringLiteral("2.5"), QStringLiteral("12abc")}) {
        w->SetText(Ctl::txtHomePush, 1, text);
        Dialogs::ClearScript();
        Dialogs::QueueFileName(saved);
        w->cmdSaveParaFile->click();
        QCOMPARE(Dialogs::ShownTexts(), QStringList{ResLines({9, 10})});
        QVERIFY(!QFile::exists(saved));
        QCOMPARE(QApplication::focusWidget(), w->Widget(Ctl::txtHomePush, 1));
        QVERIFY(w->IsMarked(Ctl::txtHomePush, 1));
        QCOMPARE(Paradata().ParaSet.ParaHomePush[1], set.ParaHomePush[1]);
    }
    // Typed over with a whole number: saved.
    auto *box = edit(w, Ctl::txtHomePush, 1);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    QVERIFY(!w->IsMarked(Ctl::txtHomePush, 1));
    Dialogs::ClearScript();
    Dialogs::QueueFileName(saved);
    w->cmdSaveParaFile->click();
    QCOMPARE(Dialogs::ShownTexts(), QStringList{ResText(14)});
    QCOMPARE(Paradata().ParaSet.ParaHomePush[1], int16_t(3));
}

// The status bar's input-range hint: the limits of the box that has the
// focus, in the window's language, or nothing; gone with the window, but
// not over what the link wrote since.
void TestParaWindow::inputRangeHintFollowsTheFocus()
{
    TestEnv::Scope env;
    MainScope ms;
    App().LangOffset = 10000;
    RecordingShell &shell = TestEnv::Recorder();
    ParameterWindow *w = shownWindow();
    // A hint another window wrote (the position grid's of a column without
    // limits) gives way to the parameter window's: nothing, for a list.
    focusTo(w->Widget(Ctl::comboAxisAutoDrv, 0));
    shell.SetStatusPanel(1, QStringLiteral("Input Range :  to "));
    focusTo(w->Widget(Ctl::comboEtcVkOrQz, 0));
    QCOMPARE(shell.StatusPanelText(1), QString());
    // No parameters read yet.
    focusTo(w->Widget(Ctl::txtHomeOffset, 0));
    QCOMPARE(shell.StatusPanelText(1), QStringLiteral("Input Range : 1 to 65535"));
    focusTo(w->Widget(Ctl::txtHomeVel, 1));
    QCOMPARE(shell.StatusPanelText(1), QString()); // its limit follows a LEAD not given
    focusTo(w->Widget(Ctl::txtAxisMmStroke, 1));
    QCOMPARE(shell.StatusPanelText(1), QString());
    // A file's values.
    openInWindow(w, env, fileSet(), QStringLiteral("hint.pmt"));
    focusTo(w->Widget(Ctl::txtHomeVel, 1));
    QCOMPARE(shell.StatusPanelText(1), QStringLiteral("Input Range : 1 to 150"));
    focusTo(w->Widget(Ctl::txtJogHighVel, 3));
    QCOMPARE(shell.StatusPanelText(1), QStringLiteral("Input Range : 1 to 50"));
    focusTo(w->Widget(Ctl::txtMmZone1, 0));
    QCOMPARE(shell.StatusPanelText(1), QStringLiteral("Input Range : 0.000 to 120.000(mm)"));
    focusTo(w->Widget(Ctl::comboPgFunc, 0));
    QCOMPARE(shell.StatusPanelText(1), QString()); // a list: nothing
    App().LangOffset = 0;
    focusTo(w->Widget(Ctl::txtHomePush, 2));
    QCOMPARE(shell.StatusPanelText(1), QStringLiteral("入力範囲 : 1 ～ 255"));
    // The window goes: its hint with it.
    QPointer<ParameterWindow> gone = w;
    QVERIFY(w->close());
    delete gone.data();
    QCOMPARE(shell.StatusPanelText(1), QString());
    // What the link writes over the hint stays when the window goes.
    w = shownWindow();
    focusTo(w->Widget(Ctl::txtHomeOffset, 0));
    QVERIFY(!shell.StatusPanelText(1).isEmpty());
    Indicators::SetStatusPanel1(QStringLiteral("X-axis alarm"));
    delete w;
    QCOMPARE(shell.StatusPanelText(1), QStringLiteral("X-axis alarm"));
}

void TestParaWindow::inputRangeHintNeverWithoutLimits_data()
{
    QTest::addColumn<int>("language");   // LangOffset
    QTest::addColumn<QString>("values"); // "" nothing read, "file", "file, scale gone"
    for (int language : {0, 10000})
        for (const char *values : {"", "file", "file, scale gone"})
            QTest::addRow("%s, %s", language ? "en" : "ja", *values ? values : "nothing read") << language << values;
}

// The focus passing through every box of the window, nothing read yet or a
// file's values (and with an axis's LEAD and PULSE, another's STROKE gone):
// the status bar shows a box's limits, both of them, or nothing, never
// "Input Range :  to " (入力範囲 :  ～ ).
void TestParaWindow::inputRangeHintNeverWithoutLimits()
{
    QFETCH(int, language);
    QFETCH(QString, values);
    TestEnv::Scope env;
    MainScope ms;
    App().LangOffset = language;
    RecordingShell &shell = TestEnv::Recorder();
    ParameterWindow *w = shownWindow();
    if (!values.isEmpty())
        openInWindow(w, env, fileSet(), QStringLiteral("hints.pmt"));
    if (values.endsWith(QLatin1String("gone"))) {
        w->SetText(Ctl::txtAxisLead, 1, QString());
        w->SetText(Ctl::txtAxisPulse, 1, QString());
        w->SetText(Ctl::txtAxisStroke, 2, QString());
        w->SetText(Ctl::txtAxisMmStroke, 2, QString());
    }
    const QRegularExpression whole(language ? QStringLiteral("^Input Range : \\S.* to \\S")
                                            : QStringLiteral("^入力範囲 : \\S.* ～ \\S"));
    QStringList blank;
    int shownLimits = 0;
    for (int i = 0; i < ParaForm::kCtlCount; ++i)
        for (int a = 0; a < 4; ++a) {
            QWidget *box = w->Widget(Ctl(i), a);
            if (!box || !box->isVisible() || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus)
                continue;
            // From a button, which shows no limits, over a text left there.
            focusTo(w->cmdParaRead);
            shell.SetStatusPanel(1, QStringLiteral("left over"));
            focusTo(box);
            const QString hint = shell.StatusPanelText(1);
            if (!hint.isEmpty() && !whole.match(hint).hasMatch())
                blank << QStringLiteral("%1[%2]: \"%3\"").arg(QLatin1String(ParaForm::Info(Ctl(i)).name)).arg(a).arg(hint);
            shownLimits += hint.isEmpty() ? 0 : 1;
        }
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral("; "))));
    QVERIFY(shownLimits > 20);
    // The window goes: its hint with it.
    focusTo(w->Widget(Ctl::txtHomeOffset, 0));
    QVERIFY(!shell.StatusPanelText(1).isEmpty());
    QPointer<ParameterWindow> gone = w;
    delete gone.data();
    QCOMPARE(shell.StatusPanelText(1), QString());
}

void TestParaWindow::readFromControllerFillsWindow()
{
    SimOnline::Fixture f(true);
    App().OfflineFlag = false;
    SimOnline::SetBlockField(f.sim, 0, 1, 1, 0x7); // three axes
    ParameterWindow *w = ParameterWindow::Instance();
    w->cmdParaRead->click();
    QVERIFY(Dialogs::ShownTexts().isEmpty()); // empty fields: no save offer
    const auto &s = Paradata();
    QVERIFY(App().AxisNotUsed[3]);
    for (int a = 0; a < 3; ++a) {
        QCOMPARE(w->Text(Ctl::txtAxisLead, a), QString::number(s.ParaSet.ParaAxisLead[a]));
        QCOMPARE(w->Text(Ctl::txtAxisPulse, a), QStringLiteral("400"));
        QCOMPARE(w->Text(Ctl::comboActSize, a), QStringLiteral(" 28"));
        QVERIFY(!w->Text(Ctl::txtAxisMmStroke, a).isEmpty());
        QVERIFY(!w->IsGrey(Ctl::txtHomeOffset, a));
    }
    QCOMPARE(w->Text(Ctl::txtHomeOffset, 3), QString());
    QVERIFY(w->IsGrey(Ctl::txtHomeOffset, 3));
    QCOMPARE(w->Text(Ctl::txtOneAxis, 0), QStringLiteral("7"));
    QCOMPARE(w->ListIndex(Ctl::comboOneAxis, 0), 2);
    QVERIFY(w->cmdParaRead->isEnabled());
    // Every field of the axes in use is filled, and takes in.
    Comm::Versions().CtAxisCount = 4;
    QCOMPARE(w->CheckParametersPresent(), 0);
    QCOMPARE(w->TakeInParameterValues(), 0);
    QCOMPARE(s.ParaSet.ParaAxisStroke[0].toDouble().value_or(-1), 20000.0);
}

void TestParaWindow::closeAsksAboutChanges_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("keptBy");   // before the close: "", "file" or "shown" (a set read in)
    QTest::addColumn<int>("answer");       // to the close question; -1 = none asked
    QTest::addColumn<QString>("file");     // its save dialog: "" = cancelled
    QTest::addColumn<bool>("closes");
    const int cancel = int(MsgAnswer::Cancel), no = int(MsgAnswer::No), yes = int(MsgAnswer::Yes);
    QTest::newRow("nothing typed") << false << "" << -1 << "" << true;
    QTest::newRow("typed, Cancel") << true << "" << cancel << "" << false;
    QTest::newRow("typed, No") << true << "" << no << "" << true;
    QTest::newRow("typed, Yes, saved") << true << "" << yes << "kept.pmt" << true;
    QTest::newRow("typed, Yes, save dialog cancelled") << true << "" << yes << "" << false;
    QTest::newRow("typed, saved to a file") << true << "file" << -1 << "" << true;
    QTest::newRow("typed, then a parameter set read in") << true << "shown" << -1 << "" << true;
}

// A value typed and neither saved nor written is asked about before the
// window closes, as the program window asks: Cancel keeps the window and
// the value, No closes it, Yes saves to a file and closes only once saved.
void TestParaWindow::closeAsksAboutChanges()
{
    QFETCH(bool, typed);
    QFETCH(QString, keptBy);
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, closes);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    MainScope s;
    Comm::Versions().CtAxisCount = 4;
    QPointer<ParameterWindow> w = ParameterWindow::Instance();
    QMdiSubWindow *sub = s.main.ShowChild(w);
    FillValidParaFields(*w);
    QLineEdit *offset = edit(w, Ctl::txtHomeOffset);
    if (typed) {
        offset->selectAll();
        QTest::keyClicks(offset, QStringLiteral("150"));
    }
    if (keptBy == QLatin1String("file")) {
        Dialogs::QueueFileName(env.path(QStringLiteral("first.pmt")));
        w->cmdSaveParaFile->click();
        QVERIFY(QFile::exists(env.path(QStringLiteral("first.pmt"))));
    } else if (keptBy == QLatin1String("shown")) {
        w->ShowParameters();
    }
    Dialogs::ClearScript();
    if (answer >= 0)
        Dialogs::QueueAnswer(MsgAnswer(answer));
    if (!file.isEmpty())
        Dialogs::QueueFileName(env.path(file));

    QCOMPARE(sub->close(), closes);
    if (answer >= 0)
        QCOMPARE(Dialogs::ShownTexts().value(0), ResLines({9620, 9621}));
    else
        QVERIFY(Dialogs::ShownTexts().isEmpty());
    QCOMPARE(QFile::exists(env.path(QStringLiteral("kept.pmt"))), !file.isEmpty());
    if (!file.isEmpty()) {
        QCOMPARE(Dialogs::ShownTexts().value(1), ResText(14));   // saved
        QCOMPARE(Paradata().ParaSet.ParaHomeOffset[0].toDouble(), std::optional<double>(150));
    }
    if (!closes) {
        QVERIFY(w);
        QCOMPARE(offset->text(), QStringLiteral("150"));
    }
}

QTEST_MAIN(TestParaWindow)
#include "tst_parawindow.moc"
