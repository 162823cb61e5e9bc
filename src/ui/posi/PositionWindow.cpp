/*
 * Builds and runs the position window: four device labels, the grid view over PosiGrid::Grid(),
 * and a three-tab command area whose first tab holds the data buttons. The constructor wires each
 * button to a slot, and Form_Load then sets captions, grid formats and the load size before the
 * window registers as a command set. Most slots hand the work to PosiFileFlows, PosiTransfer,
 * PosiVerifyFlows or PosiRows, then refresh the edit commands through SetEditMenuState. A user
 * close is routed to the shell's terminate timer unless UnloadByCode is set; resizing keeps the
 * twip limits of PosiWindowSize.
 */
#include "ui/posi/PositionWindow.h"

#include "core/AppState.h"
#include "core/CommandSets.h"
#include "core/AppSettings.h"
#include "core/Shell.h"
#include "core/Twips.h"
#include "link/Engine.h"
#include "link/Queues.h"
#include "paradata/UnitTexts.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "posi/PosiEdit.h"
#include "posi/PosiGrid.h"
#include "posi/PosiRows.h"
#include "posi/PosiTables.h"
#include "ui/common/Forms.h"
#include "ui/common/Localize.h"
#include "ui/posi/PosiFileFlows.h"
#include "ui/posi/PosiPrint.h"
#include "ui/posi/PosiGridView.h"
#include "ui/live/MonitorWindow.h"
#include "ui/posi/PosiTransfer.h"
#include "ui/posi/PosiVerifyFlows.h"
#include "ui/posi/PosiWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using Platform::ResText;

namespace PosiWindowSize {

QSize LoadSize(int screenWidthPx, int mainHeightTwips)
{
    // Example: a 1920-pixel screen with a 9000-twip main window gives 14000 x 6500. The height can
    // fall below kMinHeight, and Form_Load raises it afterwards.
    if (screenWidthPx > 800)
        return {14000, mainHeightTwips - 2500};
    return {11670, 8250};
}

QSize Limited(QSize twips, bool minimisedOrMaximised)
{
    if (minimisedOrMaximised)
        return twips;
    // Each side is raised to its own minimum: 9000 x 7000 becomes 11000 x 7000. Larger sizes pass
    // unchanged, and no maximum applies.
    return {std::max(twips.width(), kMinWidth), std::max(twips.height(), kMinHeight)};
}


} // namespace PosiWindowSize

// Every widget exists before Form_Load runs, because Form_Load sets tab texts, sizes the grid and
// calls loadMoveTab. Registration with CommandSets comes last.
PositionWindow::PositionWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PositionWindow"));
    Loc::SetTag(this, QStringLiteral("202"));

    auto *box = new QVBoxLayout(this);
    auto *devices = new QHBoxLayout();
    // One label per axis, indexed 0..3 in the order PrintPosiData reads them.
    for (int a = 0; a < 4; ++a) {
        lblDeviceType[a] = new QLabel(this);
        lblDeviceType[a]->setObjectName(QStringLiteral("lblDeviceType%1").arg(a));
        devices->addWidget(lblDeviceType[a]);
    }
    box->addLayout(devices);

    flgdData = new PosiGridView(&PosiGrid::Grid(), this);
    flgdData->setObjectName(QStringLiteral("flgdData"));
    box->addWidget(flgdData, 1);
    connect(flgdData, &PosiGridView::cellChanged, this, &PositionWindow::CellChangeProc);
    connect(flgdData, &PosiGridView::popupRequested, this, &PositionWindow::popup);

    SSTabCommand = new QTabWidget(this);
    SSTabCommand->setObjectName(QStringLiteral("SSTabCommand"));
    // Tabs are named by index here; Form_Load replaces the texts from the string table and
    // disables tabs 1 and 2.
    for (int t = 0; t < 3; ++t)
        SSTabCommand->addTab(new QWidget(SSTabCommand), QString::number(t));

    auto *grid = new QGridLayout(SSTabCommand->widget(0));
    // Each data button goes into the first tab's grid at the given row and column. Columns 0..4
    // hold the file, controller, line, clipboard and jog/print buttons.
    auto button = [this, grid](const char *name, int tag, int row, int col) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        Loc::Tagged(b, tag);
        grid->addWidget(b, row, col);
        return b;
    };
    cmdPosiFileOpen = button("cmdPosiFileOpen", 3200, 0, 0);
    cmdPosiSaveFile = button("cmdPosiSaveFile", 3201, 1, 0);
    cmdPosiVerify = button("cmdPosiVerify", 3202, 2, 0);
    cmdPosiRead = button("cmdPosiRead", 3203, 0, 1);
    cmdPosiLoad = button("cmdPosiLoad", 3204, 1, 1);
    cmdPosiVerifyCt = button("cmdPosiVerifyCt", 3205, 2, 1);
    cmdInsertLine = button("cmdInsertLine", 208, 0, 2);
    cmdDeleteLine = button("cmdDeleteLine", 209, 1, 2);
    cmdPosiCopy = button("cmdPosiCopy", 3010, 0, 3);
    cmdPosiPaste = button("cmdPosiPaste", 3011, 1, 3);
    cmdJogTeach = button("cmdJogTeach", 3206, 0, 4);
    cmdPrintPosi = button("cmdPrintPosi", 3207, 1, 4);
    // Row 3 takes the spare height, so the three button rows stay at the top.
    grid->setRowStretch(3, 1);
    connect(cmdPosiFileOpen, &QPushButton::clicked, this, &PositionWindow::PosidataFileOpen);
    connect(cmdPosiSaveFile, &QPushButton::clicked, this, &PositionWindow::PosiDataSaveAs);
    connect(cmdPosiRead, &QPushButton::clicked, this, &PositionWindow::PosidataGetfromCt);
    connect(cmdPosiLoad, &QPushButton::clicked, this, &PositionWindow::PosidataLoadtoCt);
    connect(cmdPosiVerify, &QPushButton::clicked, this, &PositionWindow::cmdPosiVerify_Click);
    connect(cmdPosiVerifyCt, &QPushButton::clicked, this, &PositionWindow::cmdPosiVerifyCt_Click);
    connect(cmdInsertLine, &QPushButton::clicked, this, &PositionWindow::cmdInsertLine_Click);
    connect(cmdDeleteLine, &QPushButton::clicked, this, &PositionWindow::cmdDeleteLine_Click);
    connect(cmdPosiCopy, &QPushButton::clicked, this, &PositionWindow::cmdPosiCopy_Click);
    connect(cmdPosiPaste, &QPushButton::clicked, this, &PositionWindow::cmdPosiPaste_Click);
    // Service buttons are children of the window but are hidden and not laid out; they act through
    // their clicked signal.
    auto hidden = [this](const char *name, void (PositionWindow::*slot)()) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    cmdIOCheck1 = hidden("cmdIOCheck1", &PositionWindow::cmdIOCheck1_Click);
    cmdIOCheck2 = hidden("cmdIOCheck2", &PositionWindow::cmdIOCheck2_Click);
    cmdEditOff = hidden("cmdEditOff", &PositionWindow::cmdEditOff_Click);
    cmdTest = hidden("cmdTest", &PositionWindow::cmdTest_Click);
    connect(cmdPrintPosi, &QPushButton::clicked, this, &PositionWindow::PrintPosiData);
    buildMoveTab(SSTabCommand->widget(1));
    buildTeachTab(SSTabCommand->widget(2));
    box->addWidget(SSTabCommand);

    Form_Load();
    CommandSets::Register(this);
}

void PositionWindow::Form_Load()
{
    AppState &app = App();
    Loc::SetCaptionFromRes(this);
    SSTabCommand->setTabText(0, ResText(151));
    SSTabCommand->setTabText(1, ResText(501));
    SSTabCommand->setTabText(2, ResText(210));
    SSTabCommand->setTabEnabled(1, false);
    SSTabCommand->setTabEnabled(2, false);
    app.DataFileName = ResText(213);
    // The window is being made: its caption is set here, not through the
    // shell, which would make it once more.
    Posi().Caption = ResText(202) + QStringLiteral("-[") + ResText(213) + QStringLiteral("]");
    setWindowTitle(Posi().Caption);
    AppSettings::GetDispMmUnit();

    // Format strings and grid sizes follow PrgModeFlag. They are set between BeginBulk and
    // EndBulk, the same end that FlagsBack uses.
    PosiGrid::BeginBulk();
    if (app.PrgModeFlag) {
        PosiGrid::Set_PosFormStrAtPrgMode();
        PosiGrid::SizeInit_PositionGridAtPrgMode();
    } else {
        PosiGrid::Set_PosFormStrAtPosMode();
        PosiGrid::SizeInit_PositionGridAtPosMode();
    }
    PosiGrid::InitCurrentCell();
    PosiGrid::EndBulk();
    // The caption is set once more: the title writing names the data too.
    app.DataFileName = ResText(213);
    // All four range numbers start at 0 for the new window.
    app.PosiNoStart = app.PosiNoEnd = app.DispNoStart = app.DispNoEnd = 0;

    const QScreen *screen = QGuiApplication::primaryScreen();
    QWidget *main = Shell::Get().MainWidget();
    // Without a main widget its height counts as 9000 twips; without a primary screen the width
    // counts as 1024 pixels. 1024 > 800 then gives 14000 x 6500.
    const int mainHeight = main ? Twips::FromPx(main->height()) : 9000;
    const QSize size = PosiWindowSize::LoadSize(screen ? screen->geometry().width() : 1024, mainHeight);
    // Only the height is raised to kMinHeight; LoadSize widths are 14000 or 11670, both above
    // kMinWidth. The pixel size becomes m_loadSize, which sizeHint returns.
    m_loadSize = QSize(Twips::ToPx(size.width()), Twips::ToPx(std::max(size.height(), PosiWindowSize::kMinHeight)));
    resize(m_loadSize);

    loadMoveTab();
    AppSettings::GetJogSetting();
    // Edit commands start off; SetEditMenuState turns them on once the grid has at least three
    // rows.
    EditCommandsOff();
}

QWidget *PositionWindow::frameWindow()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // In a QMdiSubWindow the frame is the subwindow, so sizes and min/max state are taken from it
    // rather than from this widget.
    return sub ? static_cast<QWidget *>(sub) : this;
}

void PositionWindow::Form_Resize()
{
    QWidget *w = frameWindow();
    // The resize below fires resizeEvent again; m_inResize makes that nested call return at once.
    if (m_inResize)
        return;
    const bool minMax = w->isMinimized() || w->isMaximized();
    const QSize now(Twips::FromPx(w->width()), Twips::FromPx(w->height()));
    const QSize limited = PosiWindowSize::Limited(now, minMax);
    if (limited != now) {
        m_inResize = true;
        w->resize(Twips::ToPx(limited.width()), Twips::ToPx(limited.height()));
        m_inResize = false;
    }
    // A minimised or maximised frame keeps its size, and the comment column is not refitted.
    if (minMax)
        return;
    // The comment column is fitted to the viewport width converted to twips.
    PosiGrid::FitCommentColumn(Twips::FromPx(flgdData->viewport()->width()), 500);
}

void PositionWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void PositionWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The MDI activation signal is connected once, on the first show that finds an area; later
    // shows return here.
    if (m_activationHooked)
        return;
    QWidget *main = Shell::Get().MainWidget();
    auto *mdi = main ? main->findChild<QMdiArea *>() : nullptr;
    if (!mdi)
        return;
    m_activationHooked = true;
    // Every subwindow activation calls activated, with true only when the activated subwindow
    // holds this widget. A null sub gives false.
    connect(mdi, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *sub) { activated(sub && sub->widget() == this); });
}

// Activation switches the main window's save commands.
void PositionWindow::activated(bool on)
{
    Forms::EnableMainAction("mnuFileSave", on);
    // Save follows activation both ways; Save As is only turned on here, never off.
    if (on)
        Forms::EnableMainAction("mnuFileSaveAs", true);
}

bool PositionWindow::CloseRefusedNow()
{
    AppState &app = App();
    // Teaching refuses with messages 60 and 61; a busy or file-busy state refuses without a
    // message.
    if (app.TeachModeFlag) {
        Platform::Dialogs::MsgBox(Platform::ResLines({60, 61}), Platform::MsgButtons::Ok, Platform::MsgIcon::None);
        return true;
    }
    return app.BusyFlag || app.FileBusy;
}

bool PositionWindow::Form_QueryUnload(bool byCloseBox)
{
    // The refusals apply only to the close box; MayClose runs in both cases, and its result is
    // inverted, so true keeps the window.
    if (byCloseBox && CloseRefusedNow())
        return true;
    return !MayClose();
}

bool PositionWindow::AskToClose()
{
    PosiState &p = Posi();
    // Both flags are reset first, so an earlier close attempt's answer does not carry over.
    QueryUnloadCancel = false;
    p.SaveCancelled = false;
    using Platform::MsgAnswer;
    // Unchanged data still need an OK to message 390. Then an open port is closed before the
    // window may go.
    if (!p.DataChanged) {
        if (Platform::Dialogs::MsgBox(ResText(390), Platform::MsgButtons::OkCancel, Platform::MsgIcon::Question)
            != MsgAnswer::Ok) {
            QueryUnloadCancel = true;
            return false;
        }
        if (Comm::PortIsOpen())
            Comm::CloseCommPort();
        return true;
    }
    // Closes only once the data are in the file: a cancelled dialog, bad
    // positions or a failed write keep the window, and the application.
    if (!SaveChangesFirst()) {
        QueryUnloadCancel = true;
        return false;
    }
    return true;
}

bool PositionWindow::SaveChangesFirst()
{
    return CloseQuestion::AskToSaveChanges(ResText(391), [this] {
        // A result other than 0 from PosidataSaveToFile refuses the close, with SaveCancelled
        // reset to false.
        if (PosidataSaveToFile() != 0) {
            Posi().SaveCancelled = false;
            return false;
        }
        return true;
    });
}

void PositionWindow::closeEvent(QCloseEvent *e)
{
    // Closing this window ends the program, so the user's close goes the
    // way of File > Exit: every window holding work is asked before any
    // closes, this one's "Finish" last, and a Cancel anywhere keeps them all.
    if (!UnloadByCode) {
        // The event is always ignored here. The terminate timer starts only when the close is not
        // refused now.
        e->ignore();
        if (!CloseRefusedNow())
            Shell::Get().StartTerminateTimer();
        return;
    }
    // When the main window closes it by code, only the save question applies; true from
    // Form_QueryUnload keeps the window.
    if (Form_QueryUnload(false)) {
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
}

void PositionWindow::Form_Unload()
{
    AppState &a = App();
    // PortNo is always written. Language is switched only when LanguageChange is set: 1 becomes 2,
    // anything else becomes 1, and the new value is saved.
    Platform::SaveSetting(QStringLiteral("PortNo"), a.PortNo);
    if (a.LanguageChange) {
        a.Language = a.Language == 1 ? 2 : 1;
        Platform::SaveSetting(QStringLiteral("Language"), a.Language);
    }
    AppSettings::SaveAppSetting();
}

// Unregisters so CommandSets no longer turns this window's commands on or off.
PositionWindow::~PositionWindow() { CommandSets::Unregister(this); }

// ---------------------------------------------------------------- grid reactions

void PositionWindow::Disp_InputRange(int col)
{
    // Column and text are kept so ShowSettingTextsAgain can tell whether panel 1 still shows this
    // hint.
    m_hintCol = col;
    m_hintText = PosiEdit::InputRangeText(col);
    Shell::Get().SetStatusPanel(1, m_hintText);
}

void PositionWindow::ShowSettingTextsAgain()
{
    // Only the hint still shown: the link may have written the panel since.
    Shell::Face &shell = Shell::Get();
    if (m_hintCol >= 0 && !m_hintText.isEmpty() && shell.StatusPanelText(1) == m_hintText) {
        // Columns 1..24 go six to an axis: column 13 maps to (13-1)/6 = 2, the third axis. A
        // column on an unused axis clears the hint instead of showing a range.
        const bool axisGone = m_hintCol >= 1 && m_hintCol <= 24 && App().AxisNotUsed[size_t((m_hintCol - 1) / 6)];
        m_hintText = axisGone ? QString() : PosiEdit::InputRangeText(m_hintCol);
        shell.SetStatusPanel(1, m_hintText);
    }
    // The present positions are refreshed in every case, whether or not the hint was.
    JogCtl->ShowPresentPosAgain();
}

bool PositionWindow::ClearPositionsForOtherMode()
{
    // Returns false without clearing when the save question is cancelled or the save fails.
    if (Posi().DataChanged && !SaveChangesFirst())
        return false;
    PosiFileFlows::ClearPositions();
    return true;
}

void PositionWindow::CellChangeProc()
{
    PosiGridModel &g = PosiGrid::Grid();
    const int row = g.Row(), col = g.Col();
    // In teach mode a cell change only picks the row to teach. Its column-0 text goes to
    // lblPosiNo, and the cursor returns to column 1 of that row.
    if (App().TeachModeFlag) {
        Posi().TeachPosiRow = row;
        lblPosiNo->setText(g.Text(row, 0));
        g.SetCurrent(row, 1);
        return;
    }
    // A selection 28 or more columns wide counts as whole rows: columns 1..28 give |28-1|+1 = 28.
    // Column 0's range is shown and axis index 4's rate.
    if (std::abs(g.ColSel() - col) + 1 >= 28) {
        SetEditMenuState();
        Disp_InputRange(0);
        UnitTexts::DispPulseMmRateOfAxis(4);
        return;
    }
    if (col >= 1 && col <= 24)
        UnitTexts::DispPulseMmRateOfAxis((col - 1) / 6);
    // Rows 0 and 1 leave the edit commands as they are; any other row refreshes them.
    if (row < 0 || row >= 2)
        SetEditMenuState();
    // Row 0 shows no input range. Column 28 adds the rate for index 4.
    if (row != 0) {
        Disp_InputRange(col);
        if (col == 28)
            UnitTexts::DispPulseMmRateOfAxis(4);
    }
}

void PositionWindow::popup(const QPoint &globalPos)
{
    PosiGridModel &g = PosiGrid::Grid();
    // The popup opens only for a single cell or a 28-column row selection. Line delete is offered
    // for full rows when the grid has at least three rows.
    const int w = std::abs(g.ColSel() - g.Col()) + 1;
    QMenu *menu = Forms::MainPopup();
    if (!menu || (w != 28 && w != 1))
        return;
    Forms::ShowMainAction("mnuPopupCopy", true);
    // IsClipText() == 0 is the case in which paste is offered, here and in SetEditMenuState.
    Forms::ShowMainAction("mnuPopupPaste", PosiRows::IsClipText() == 0);
    Forms::ShowMainAction("mnuPopupLineDelete", w == 28 && g.Rows() >= 3);
    menu->popup(globalPos);
}

void PositionWindow::SetEditMenuState()
{
    // With a main window, only an active child named PositionWindow changes the menus; without one
    // the states are set anyway.
    if (Shell::Get().MainWidget()) {
        QWidget *active = Shell::Get().ActiveChild();
        if (!active || active->objectName() != QLatin1String("PositionWindow"))
            return;
    }
    // Under three rows, only line delete is disabled and the popup paste shown; the buttons keep
    // their state.
    if (PosiGrid::Grid().Rows() < 3) {
        Forms::EnableMainAction("mnuEditLineDelete", false);
        Forms::ShowMainAction("mnuPopupPaste", true);
        return;
    }
    for (QPushButton *b : {cmdPosiCopy, cmdInsertLine, cmdDeleteLine})
        b->setEnabled(true);
    const bool clip = PosiRows::IsClipText() == 0;
    cmdPosiPaste->setEnabled(clip);
    for (const char *name : {"mnuEdit", "mnuEditCopy", "mnuEditInsert", "mnuEditLineDelete"})
        Forms::EnableMainAction(name, true);
    Forms::EnableMainAction("mnuEditPaste", clip);
    Forms::ShowMainAction("mnuPopupPaste", clip);
}

// ---------------------------------------------------------------- commands

void PositionWindow::CreateNewPositions()
{
    // New data replace the grid: changed positions are asked about first.
    if (Posi().DataChanged && !SaveChangesFirst())
        return;
    PosiFileFlows::CreateNewPositions();
    // New positions turn the data buttons on; the edit menu then follows the new row count.
    DataButtonsOn();
    SetEditMenuState();
}

void PositionWindow::PosidataFileOpen()
{
    // A file replaces the grid: changed positions are asked about first.
    if (Posi().DataChanged && !SaveChangesFirst())
        return;
    // Edit commands are off while a file opens, and the busy scope closes before SetEditMenuState
    // runs.
    EditCommandsOff();
    {
        CommandSets::BusyScope commandsOff(CommandSets::kCommandsOnly);
        PosiFileFlows::PosidataFileOpenProc();
    }
    SetEditMenuState();
}

int PositionWindow::PosidataSaveToFile()
{
    CommandSets::BusyScope commandsOff(CommandSets::kCommandsOnly);
    return PosiFileFlows::PosidataSaveToFile();
}

int PositionWindow::PosiDataSaveAs()
{
    CommandSets::BusyScope commandsOff(CommandSets::kCommandsOnly);
    return PosiFileFlows::PosiDataSaveAs();
}

void PositionWindow::PosidataGetfromCt() { PosiTransfer::PosidataGetfromCt(); }
void PositionWindow::PosidataLoadtoCt() { PosiTransfer::PosidataLoadtoCt(); }
void PositionWindow::PrintPosiData()
{
    std::array<QString, 4> labels;
    // The device label texts go to printing in axis order, with an empty text for a missing label;
    // the grid repaints afterwards.
    for (size_t a = 0; a < labels.size(); ++a)
        labels[a] = lblDeviceType[a] ? lblDeviceType[a]->text() : QString();
    PosiPrint::PrintPosiData(labels);
    flgdData->viewport()->update();
}

void PositionWindow::cmdInsertLine_Click()
{
    // Focus returns to the grid only when the insert reports success.
    if (PosiRows::InsertSelectedRows())
        flgdData->setFocus();
}

void PositionWindow::cmdDeleteLine_Click()
{
    if (PosiRows::DeleteSelectedRows())
        flgdData->setFocus();
    // A delete that leaves fewer than three rows turns the edit commands off, whether or not it
    // succeeded.
    if (PosiGrid::Grid().Rows() < 3)
        EditCommandsOff();
}

void PositionWindow::cmdPosiCopy_Click()
{
    PosiRows::CopySelection();
    SetEditMenuState();
}

void PositionWindow::cmdPosiPaste_Click() { PosiDataPaste(); }

void PositionWindow::PosiDataPaste()
{
    if (PosiRows::PosiDataPaste())
        flgdData->setFocus();
}

void PositionWindow::cmdPosiVerify_Click()
{
    PosiVerifyFlows::cmdPosiVerify_Click();
    // The edit state is refreshed after a verify, whether or not the flow ran.
    SetEditMenuState();
}

void PositionWindow::cmdPosiVerifyCt_Click()
{
    PosiVerifyFlows::cmdPosiVerifyCt_Click();
    SetEditMenuState();
}

void PositionWindow::showIOCheck()
{
    // The data buttons stay off while the monitor runs modally and come back when it returns.
    DataButtonsOff();
    {
        MonitorWindow monitor(this);
        Platform::Dialogs::ExecModal(monitor);
    }
    DataButtonsOn();
}

void PositionWindow::cmdIOCheck1_Click() { showIOCheck(); }
void PositionWindow::cmdIOCheck2_Click() { showIOCheck(); }
void PositionWindow::cmdEditOff_Click() { EditCommandsOff(); }

// A transfer waiting for the controller stops as after a failed request.
void PositionWindow::cmdTest_Click()
{
    // LinkFailed is set on the shared queue state, then the jog commands are turned on again.
    Comm::Queues().LinkFailed = true;
    JogCommandsOn();
}

void PositionWindow::DataButtonsOff()
{
    for (QPushButton *b : {cmdPosiFileOpen, cmdPosiSaveFile, cmdPosiLoad, cmdPosiRead, cmdPosiVerify, cmdPosiVerifyCt,
                           cmdJogTeach, cmdInsertLine, cmdDeleteLine, cmdPosiCopy, cmdPosiPaste, cmdPrintPosi})
        b->setEnabled(false);
}

void PositionWindow::DataButtonsOn()
{
    for (QPushButton *b : {cmdPosiFileOpen, cmdPosiSaveFile, cmdPosiVerify})
        b->setEnabled(true);
    // Read, load and controller verify are turned on only when OfflineFlag is clear. The edit
    // buttons are left to SetEditMenuState.
    if (!App().OfflineFlag)
        for (QPushButton *b : {cmdPosiRead, cmdPosiLoad, cmdPosiVerifyCt})
            b->setEnabled(true);
    cmdJogTeach->setEnabled(true);
    cmdPrintPosi->setEnabled(true);
}

void PositionWindow::PositionCommandsOff()
{
    DataButtonsOff();
    MoveCommandsOff();
    // The jog start button is switched with the data and move commands, so CommandsOff and
    // CommandsOn cover teaching too.
    cmdJOGST->setEnabled(false);
}

void PositionWindow::PositionCommandsOn()
{
    DataButtonsOn();
    MoveCommandsOn();
    cmdJOGST->setEnabled(true);
}

void PositionWindow::EditCommandsOff()
{
    for (QPushButton *b : {cmdInsertLine, cmdDeleteLine, cmdPosiCopy, cmdPosiPaste})
        b->setEnabled(false);
}

int PositionWindow::Check_flgdLineNo() { return PosiGrid::Check_flgdLineNo(); }

