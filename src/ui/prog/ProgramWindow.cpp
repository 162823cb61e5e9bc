/*
 * The window that edits one program. The constructor builds the grid view over ProgGridModel, a
 * fixed error table, two rows of buttons, a popup command list and a hidden edit that takes the
 * focus, then sets titles, sizes and the command list, and lays everything out. Form_Resize
 * computes the layout in twips from the window's size, and puts the error pane under the grid only
 * while ErrPaneFlag is set. ShowErrPane and HideErrPane grow the frame around the pane and shrink
 * it again. Take-over, checking, file and controller transfer and row editing are handed to
 * ProgData, ProgCheck, ProgRows, ProgFile, Comm and ProgFlows, all working on Doc. This window
 * only enables buttons and menu actions and reports results in message boxes. While ProgBusyFlag
 * is set, GridClick ignores clicks and Form_QueryUnload keeps the window open.
 */
#include "ui/prog/ProgramWindow.h"

#include "core/AppState.h"
#include "core/Twips.h"
#include "link/ProgTransfer.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiFile.h"
#include "posi/PosiRows.h"
#include "prog/CommandList.h"
#include "prog/ProgCheck.h"
#include "prog/ProgEdit.h"
#include "prog/ProgFile.h"
#include "prog/ProgRows.h"
#include "ui/common/Forms.h"
#include "ui/common/Localize.h"
#include "ui/common/OnScreen.h"
#include "ui/common/Widgets.h"
#include "ui/prog/ProgFlows.h"
#include "ui/prog/ProgGridView.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

using Platform::ResText;
namespace Dlg = Platform::Dialogs;

namespace {

// Design sizes (twips).
constexpr int kWidth = 10000;
constexpr int kHeight = 6000;
constexpr int kLeft = 120;
constexpr int kGridTop = 60;
// Wide enough for the longest caption at a slightly smaller font.
constexpr int kButtonWidth = 1860;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 60;
// Twips the frame is asked to grow when the pane first shows. The real growth can be less, so
// HideErrPane undoes the pixel amount kept in m_paneGrowth, not this constant.
constexpr int kPaneGrow = 3000;
// The command and first two operand columns hold their titles whole.
constexpr int kColWidths[7] = {400, 1140, 1140, 1140, 1000, 1000, 2580};
// A row of the error pane, holding one line.
constexpr int kErrRowHeight = 250;

// The error column of the error pane takes the width the view leaves (less
// a scroll bar where the rows need one), and each row is as tall as its
// error's text wrapped at that width, one line's height at least: the text
// is shown whole, never cut with an ellipsis. Returns the rows' height.
int fitErrRows(QTableView *v, int width)
{
    // Column 2 holds the error text. Columns 0 and 1 keep the widths set by InitSize_FGPrgErr.
    v->setColumnWidth(2, width);
    // The text is measured in the width a cell actually leaves for it: the column less the focus
    // frame margin plus one pixel on each side. The result is never below 1, so a very narrow pane
    // can still be measured.
    const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    const int room = std::max(1, width - 2 * margin);
    const int one = Twips::ToPx(kErrRowHeight);
    const QAbstractItemModel *m = v->model();
    int total = 0;
    // Row 0 holds the titles and is hidden, so it is neither measured nor counted in the total.
    for (int r = 1; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, 2);
        const QVariant own = i.data(Qt::FontRole);
        // A font set on the cell itself wins over the view's font.
        const QFontMetrics fm(own.isValid() ? own.value<QFont>() : v->font());
        // The 100000-pixel bound leaves height unlimited, so the full wrapped height comes back.
        const int need = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, i.data().toString()).height();
        // Wrapped text keeps the leading that a one-line row has. With one = 17 px and fm.height()
        // = 13, a two-line need of 26 gives 26 + 4 = 30. Text that fits on one line gets exactly
        // one.
        v->setRowHeight(r, need > fm.height() ? need + (one - fm.height()) : one);
        total += v->rowHeight(r);
    }
    return total;
}

// First fits the rows at the full width that columns 0 and 1 leave. If the rows then overflow the
// space under the header, they are fitted again with a scroll bar's width taken off, because the
// vertical scroll bar will need that width. The narrower width can make the rows taller still.
void fitErrPane(QTableView *v)
{
    const int frame = 2 * v->frameWidth();
    // View width less both frame sides and the two fixed columns, never below 1.
    const int width = std::max(1, v->width() - frame - v->columnWidth(0) - v->columnWidth(1));
    // The height left for rows once the frame and the header are taken off.
    const int height = v->height() - frame - v->horizontalHeader()->sizeHint().height();
    if (fitErrRows(v, width) > height)
        fitErrRows(v, std::max(1, width - v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v)));
}

} // namespace

ProgramWindow::ProgramWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgramWindow"));
    flgdProg = new ProgGridModel(this);
    // Set before the view is built, because the view receives Doc.
    Doc.flgdProg = flgdProg;
    flgdProgView = new ProgGridView(Doc, this);
    flgdProgView->setObjectName(QStringLiteral("flgdProg"));
    // The view gets a way to read ProgBusyFlag at any moment, not a copy of its value.
    flgdProgView->setBusyTest([this] { return ProgBusyFlag; });
    connect(flgdProgView, &ProgGridView::clicked, this, &ProgramWindow::GridClick);
    // The command list opens under the cell being edited and is hidden whenever that edit ends.
    connect(flgdProgView->cellEditor(), &ProgCellEditor::commandListRequested, this, &ProgramWindow::showCommandList);
    connect(flgdProgView->cellEditor(), &ProgCellEditor::editEnded, this, [this](int) { List1->hide(); });

    // Eleven rows: row 0 repeats the titles as data and is hidden just below, and rows 1 to 10
    // hold the listed errors. The three columns are number, line and error text.
    flgdPrgErr = new QStandardItemModel(11, 3, this);
    flgdPrgErrView = new QTableView(this);
    flgdPrgErrView->setObjectName(QStringLiteral("flgdPrgErr"));
    flgdPrgErrView->setModel(flgdPrgErr);
    flgdPrgErrView->verticalHeader()->hide();
    flgdPrgErrView->setRowHidden(0, true);
    flgdPrgErrView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // By default each row is one line high, before fitErrPane makes taller the rows that need it.
    flgdPrgErrView->verticalHeader()->setDefaultSectionSize(Twips::ToPx(kErrRowHeight));
    // An error's text longer than its column takes more lines (fitErrPane).
    flgdPrgErrView->setWordWrap(true);

    // Creates a button tagged with the given number through Loc::Tagged, and names it so it can be
    // found by object name.
    auto button = [this](const char *name, int tag) {
        auto *b = Loc::Tagged(new QPushButton(this), tag);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdFileSaveProg = button("cmdFileSaveProg", 255);
    cmdCtWriteProg = button("cmdCtWriteProg", 3009);
    cmdProgVerifyCt = button("cmdProgVerifyCt", 3205);
    cmdProgCheck = button("cmdProgCheck", 738);
    cmdPrintProg = button("cmdPrintProg", 3207);
    cmdInsLineProg = button("cmdInsLineProg", 208);
    cmdDelLineProg = button("cmdDelLineProg", 209);
    cmdProgLineCopy = button("cmdProgLineCopy", 3010);
    cmdProgLinePaste = button("cmdProgLinePaste", 3011);
    cmdCloseSyntaxErr = button("cmdCloseSyntaxErr", 703);
    connect(cmdFileSaveProg, &QPushButton::clicked, this, &ProgramWindow::cmdFileSaveProg_Click);
    connect(cmdCtWriteProg, &QPushButton::clicked, this, &ProgramWindow::cmdCtWriteProg_Click);
    connect(cmdProgVerifyCt, &QPushButton::clicked, this, &ProgramWindow::cmdProgVerifyCt_Click);
    connect(cmdProgCheck, &QPushButton::clicked, this, &ProgramWindow::cmdProgCheck_Click);
    connect(cmdPrintProg, &QPushButton::clicked, this, &ProgramWindow::cmdPrintProg_Click);
    connect(cmdInsLineProg, &QPushButton::clicked, this, &ProgramWindow::cmdInsLineProg_Click);
    connect(cmdDelLineProg, &QPushButton::clicked, this, &ProgramWindow::cmdDelLineProg_Click);
    connect(cmdProgLineCopy, &QPushButton::clicked, this, &ProgramWindow::cmdProgLineCopy_Click);
    connect(cmdProgLinePaste, &QPushButton::clicked, this, &ProgramWindow::cmdProgLinePaste_Click);
    connect(cmdCloseSyntaxErr, &QPushButton::clicked, this, &ProgramWindow::cmdCloseSyntaxErr_Click);
    // The line commands follow the selection (a click on the grid); the
    // controller commands start off, and ProgramCommandsOn switches them on
    // only online, as after every operation.
    for (QPushButton *b : {cmdInsLineProg, cmdDelLineProg, cmdProgLineCopy, cmdProgLinePaste, cmdCtWriteProg,
                           cmdProgVerifyCt})
        b->setEnabled(false);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // No focus and no selection, so showing the list does not take the edit away from the grid.
    List1->setFocusPolicy(Qt::NoFocus);
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List1->hide();
    txtDummyPrg = new QLineEdit(this);
    txtDummyPrg->setObjectName(QStringLiteral("txtDummyPrg"));
    // Zero size: it is never seen, but it can still take the focus away from the grid, as
    // programCheck and PrgDataLineCopy use it.
    txtDummyPrg->setGeometry(0, 0, 0, 0);

    // Load: no pane, the design width.
    ErrPaneFlag = false;
    flgdPrgErrView->hide();
    cmdCloseSyntaxErr->hide();
    resize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));
    Loc::SetCaptionFromRes(this);

    // Titles, sizes and the command list are set inside BeginBulk and EndBulk. Only after EndBulk
    // is the grid made editable, the buttons switched on and the layout done.
    ProgGrid_BeginBulk();
    SetStr_ProgGrid();
    SetStr_ProgErrGrid();
    InitSize_ProgGrid();
    InitSize_FGPrgErr();
    // A missing list is reported here; the window opens all the same.
    CommandList::ReadCommandList();
    ProgGrid_EndBulk();
    flgdProg->SetEditable(true);
    ProgramCommandsOn();
    Form_Resize();
    TextFit::ShrinkAll(this);
    CommandSets::Register(this);
}

// Undoes the CommandSets::Register made in the constructor.
ProgramWindow::~ProgramWindow() { CommandSets::Unregister(this); }

// ---- the grid -----------------------------------------------------------------

void ProgramWindow::ProgGrid_BeginBulk() { flgdProg->BeginBulk(); }
void ProgramWindow::ProgGrid_EndBulk() { flgdProg->EndBulk(); }
// Makes cell (0,0) current. ProgDataCheck calls this before and after the take-over.
void ProgramWindow::ProgGrid_InitCurrentCell() { flgdProg->SetCurrent(0, 0); }
void ProgramWindow::ProgGrid_ReNumber() { flgdProg->ReNumber(); }

// Seven titles from string resources 711 and 726 to 731, one per column. The grid is renumbered
// afterwards.
void ProgramWindow::SetStr_ProgGrid()
{
    std::array<QString, ProgGridModel::kCols> titles;
    const int ids[ProgGridModel::kCols] = {711, 726, 727, 728, 729, 730, 731};
    for (int c = 0; c < ProgGridModel::kCols; ++c)
        titles[static_cast<size_t>(c)] = ResText(ids[c]);
    flgdProg->SetTitles(titles);
    ProgGrid_ReNumber();
}

// Each title goes both to the header and to hidden row 0. Resetting the rows afterwards also
// refits the pane.
void ProgramWindow::SetStr_ProgErrGrid()
{
    const int ids[3] = {711, 736, 737};
    for (int c = 0; c < 3; ++c) {
        flgdPrgErr->setHeaderData(c, Qt::Horizontal, ResText(ids[c]));
        flgdPrgErr->setData(flgdPrgErr->index(0, c), ResText(ids[c]));
    }
    ResetErrList();
}

void ProgramWindow::InitSize_ProgGrid() { flgdProgView->applyWidths(kColWidths); }

void ProgramWindow::InitSize_FGPrgErr()
{
    // The number and line columns hold their titles whole; the error
    // column takes the rest.
    flgdPrgErrView->setColumnWidth(0, Twips::ToPx(480));
    flgdPrgErrView->setColumnWidth(1, Twips::ToPx(1740));
    // Refits after the fixed columns change, so the error column takes what remains.
    fitErrPane(flgdPrgErrView);
}

// ---- layout and the error pane ------------------------------------------------

QSize ProgramWindow::sizeHint() const { return {Twips::ToPx(kWidth), Twips::ToPx(kHeight)}; }

QWidget *ProgramWindow::frameWidget()
{
    // qobject_cast yields null when there is no parent or the parent is not an MDI subwindow, and
    // the window then sizes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

void ProgramWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Every size change, including the frame's growth for the pane, lays the window out again.
    Form_Resize();
}

// All geometry is in twips. Without the pane, the grid is H − 2000, which leaves room for the two
// button rows. For H = 6000, gridH is 4000, row1 is 4150 and row2 is 4585, so the buttons end at
// 4960. With the pane, the grid is H − 4850 from H = 4500 up and keeps its current height below
// that. The pane is placed only from H = 2800 up.
void ProgramWindow::Form_Resize()
{
    const int H = Twips::FromPx(height());
    const int W = Twips::FromPx(width());
    int gridH = Twips::FromPx(flgdProgView->height());
    if (!ErrPaneFlag) {
        flgdPrgErrView->hide();
        cmdCloseSyntaxErr->hide();
        // A window under 4000 twips is first made taller through its frame, and this call places
        // nothing. The placement is left to the resize that follows.
        if (H < 4000) {
            QWidget *f = frameWidget();
            f->resize(f->width(), f->height() + Twips::ToPx(4000 - H));
            return;
        }
        gridH = H - 2000;
    } else {
        flgdPrgErrView->show();
        cmdCloseSyntaxErr->show();
        // For H = 9000 the grid is 4150 and the pane starts at 5800, below the second button row,
        // which ends at 5110.
        if (H >= 4500)
            gridH = H - 4850;
        if (H >= 2800) {
            const int top = H - 3200;
            // The close button sits at the right edge, and the pane takes the width to its left
            // less one gap. For W = 10000, closeLeft = 8020 and the pane width is 8020 − 60 − 120
            // = 7840.
            const int closeLeft = W - kLeft - kButtonWidth;
            Geometry::Place(flgdPrgErrView, kLeft, top, std::max(0, closeLeft - kButtonGap - kLeft), 3100);
            Geometry::Place(cmdCloseSyntaxErr, closeLeft, top, kButtonWidth, kButtonHeight);
            // Refits the error column to the new pane width.
            InitSize_FGPrgErr();
        }
    }
    const int gridW = std::max(0, W - 2 * kLeft);
    Geometry::Place(flgdProgView, kLeft, kGridTop, gridW, std::max(0, gridH));
    // Two rows of buttons below the grid.
    const int row1 = kGridTop + std::max(0, gridH) + 90;
    const int row2 = row1 + kButtonHeight + kButtonGap;
    auto place = [](QPushButton *b, int i, int top) {
        // Button i sits i times (width + gap) right of the margin. The fifth button (i = 4) is at
        // 120 + 4 × 1920 = 7800 twips.
        Geometry::Place(b, kLeft + i * (kButtonWidth + kButtonGap), top, kButtonWidth, kButtonHeight);
    };
    int i = 0;
    for (QPushButton *b : {cmdFileSaveProg, cmdCtWriteProg, cmdProgVerifyCt, cmdProgCheck, cmdPrintProg})
        place(b, i++, row1);
    i = 0;
    for (QPushButton *b : {cmdInsLineProg, cmdDelLineProg, cmdProgLineCopy, cmdProgLinePaste})
        place(b, i++, row2);
}

void ProgramWindow::ShowErrPane()
{
    QWidget *f = frameWidget();
    // The frame grows once per showing, and only in the normal state. ErrPaneGrowFlag stops a
    // second call from growing it again.
    if (!f->isMinimized() && !f->isMaximized() && !ErrPaneGrowFlag) {
        // The window grows only as far as the work area lets it, moved up
        // first: the grid gives up the rest, and the pane stays in view.
        const QRect grown(f->pos(), QSize(f->width(), f->height() + Twips::ToPx(kPaneGrow)));
        const QRect placed = OnScreen::Inside(grown, OnScreen::ChildArea(f));
        const int before = f->height();
        f->resize(placed.size());
        if (placed.topLeft() != f->pos())
            f->move(placed.topLeft());
        // Keeps the real growth in pixels, so HideErrPane shrinks by exactly what was added even
        // where the work area cut it short.
        m_paneGrowth = f->height() - before;
        ErrPaneGrowFlag = true;
    }
    // Shown maximised too, only without the growth.
    Form_Resize();
}

void ProgramWindow::HideErrPane()
{
    QWidget *f = frameWidget();
    // While the frame is minimised or maximised, the growth and the flag are both kept, so a later
    // call in the normal state can still take the growth back.
    if (!f->isMinimized() && !f->isMaximized() && ErrPaneGrowFlag) {
        f->resize(f->width(), f->height() - m_paneGrowth);
        m_paneGrowth = 0;
        ErrPaneGrowFlag = false;
    }
    Form_Resize();
}

void ProgramWindow::cmdCloseSyntaxErr_Click()
{
    // Cleared first, because Form_Resize, reached through HideErrPane, hides the pane according to
    // this flag.
    ErrPaneFlag = false;
    HideErrPane();
}

void ProgramWindow::ClearErrList()
{
    // Updates are off while rows 1 to 10 lose their line and error texts (their numbers stay) and
    // are refitted, so the view repaints once.
    flgdPrgErrView->setUpdatesEnabled(false);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 2; ++c)
            flgdPrgErr->setData(flgdPrgErr->index(r, c), QString());
    fitErrPane(flgdPrgErrView);
    flgdPrgErrView->setUpdatesEnabled(true);
}

void ProgramWindow::ResetErrList()
{
    // Writes every row afresh: the number 1 to 10 and the line both centred, the error
    // left-aligned and vertically centred, and both texts empty.
    for (int r = 1; r <= 10; ++r) {
        flgdPrgErr->setData(flgdPrgErr->index(r, 0), QString::number(r));
        flgdPrgErr->setData(flgdPrgErr->index(r, 1), QString());
        flgdPrgErr->setData(flgdPrgErr->index(r, 2), QString());
        flgdPrgErr->setData(flgdPrgErr->index(r, 0), int(Qt::AlignCenter), Qt::TextAlignmentRole);
        flgdPrgErr->setData(flgdPrgErr->index(r, 1), int(Qt::AlignCenter), Qt::TextAlignmentRole);
        flgdPrgErr->setData(flgdPrgErr->index(r, 2), int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
    fitErrPane(flgdPrgErrView);
}

void ProgramWindow::FillErrList()
{
    ResetErrList();
    // Slot s goes to row s + 1, because row 0 holds the titles. ProgCheck::kErrListed must not
    // exceed 10, the number of rows the model has.
    for (int s = 0; s < ProgCheck::kErrListed; ++s) {
        const ProgCheck::ErrSlotEntry &e = Doc.Check.ErrSlot[static_cast<size_t>(s)];
        flgdPrgErr->setData(flgdPrgErr->index(s + 1, 1), e.line);
        flgdPrgErr->setData(flgdPrgErr->index(s + 1, 2), e.text);
    }
    fitErrPane(flgdPrgErrView);
    // No current cell, and the pane scrolled back to the first error.
    flgdPrgErrView->setCurrentIndex(QModelIndex());
    flgdPrgErrView->scrollToTop();
}

// ---- program data ---------------------------------------------------------------

int ProgramWindow::CheckProgramStepCount(int progNo) const { return ProgData::CheckProgramStepCount(Doc, progNo); }
int ProgramWindow::programCheckProc() { return ProgCheck::programCheckProc(Doc); }
void ProgramWindow::InitCheckTables() { ProgCheck::InitCheckTables(Doc.Check); }

// Steps in order: clear the pane and the check tables, put the current cell at (0,0), lock
// editing, take the grid over into Doc, then check. rc stays 1 when the take-over returns non-zero
// or the check returns 1. It becomes 0 only when the take-over succeeds and the check returns
// anything else.
int ProgramWindow::ProgDataCheck(int quiet)
{
    ClearErrList();
    InitCheckTables();
    ProgGrid_InitCurrentCell();
    // No edits while the grid is taken and checked; a flow that locked it
    // keeps it locked.
    const bool editable = flgdProg->Editable();
    flgdProg->SetEditable(false);
    int rc = 1;
    if (ProgData::TakeOver(Doc) == 0) {
        if (programCheckProc() != 1) {
            rc = 0;
        } else {
            FillErrList();
            QString text = ResText(134);
            // quiet = 0 adds message 135 on a new line.
            if (quiet == 0)
                text += QStringLiteral("\r\n") + ResText(135);
            Dlg::MsgBox(text);
        }
    }
    ProgGrid_InitCurrentCell();
    // Restores the editability seen on entry, not simply true.
    flgdProg->SetEditable(editable);
    return rc;
}

int ProgramWindow::programCheck()
{
    // The inner block ends the BusyScope before ProgBusyFlag is cleared and the focus moves. The
    // outcome is only shown to the user, and the return value is always 0.
    ProgBusyFlag = true;
    {
        CommandSets::BusyScope commandsOff(CommandSets::kCommandsOnly);
        // A take-over that failed has said so; errors go to the pane.
        if (ProgFlows::CheckShowingPane(*this, 0) == 0)
            Dlg::MsgBox(ResText(133));
    }
    ProgBusyFlag = false;
    txtDummyPrg->setFocus();
    return 0;
}

void ProgramWindow::cmdProgCheck_Click() { programCheck(); }

void ProgramWindow::LetCopyProgNo(int progNo) { Doc.ProgNo = progNo; }

// ---- editing ---------------------------------------------------------------------

void ProgramWindow::showCommandList(const QModelIndex &index)
{
    // One pixel below the cell's bottom-left corner, mapped from the viewport into this window,
    // since List1 is a child of the window.
    const QRect cell = flgdProgView->visualRect(index);
    const QPoint at = flgdProgView->viewport()->mapTo(this, cell.bottomLeft() + QPoint(0, 1));
    List1->clear();
    const CommandList::CommandListState &list = CommandList::State();
    for (int k = 0; k < list.CommandCount; ++k)
        List1->addItem(list.CommandName.value(k));
    // Fixed size of 1500 × 2500 twips, raised above the grid.
    List1->setGeometry(at.x(), at.y(), Twips::ToPx(1500), Twips::ToPx(2500));
    List1->show();
    List1->raise();
}

void ProgramWindow::GridClick(Qt::MouseButton button, const QPoint &globalPos)
{
    if (ProgBusyFlag)
        return;
    // clipText is true when IsClipText returns 0. It is passed to ProgEdit together with
    // ClipCopyFlag, and ProgEdit decides every state.
    const bool clipText = PosiRows::IsClipText() == 0;
    const bool copied = App().ClipCopyFlag;
    if (button == Qt::LeftButton) {
        const ProgEdit::LeftClick s = ProgEdit::LeftClickState(Doc, clipText, copied);
        for (QPushButton *b : {cmdInsLineProg, cmdDelLineProg, cmdProgLineCopy})
            b->setEnabled(s.lineCommands);
        // Paste changes only when ProgEdit says so. Otherwise the paste button and menu item keep
        // their last state.
        if (s.setsPaste) {
            cmdProgLinePaste->setEnabled(s.paste);
            Forms::EnableMainAction("mnuEditPaste", s.paste);
        }
        // The Edit menu and its copy, insert and delete items follow the line buttons.
        for (const char *name : {"mnuEdit", "mnuEditCopy", "mnuEditInsert", "mnuEditLineDelete"})
            Forms::EnableMainAction(name, s.lineCommands);
    } else if (button == Qt::RightButton) {
        const ProgEdit::RightClick s = ProgEdit::RightClickState(Doc, clipText, copied);
        // When there is no popup, the main Copy action is switched off and nothing is shown.
        if (!s.popup) {
            Forms::EnableMainAction("mnuEditCopy", false);
            return;
        }
        Forms::ShowMainAction("mnuPopupCopy", s.copy);
        Forms::ShowMainAction("mnuPopupPaste", s.paste);
        Forms::ShowMainAction("mnuPopupLineInsert", s.insert);
        Forms::ShowMainAction("mnuPopupLineDelete", s.remove);
        // The popup appears at the click's screen position, and only if the main window supplies
        // one.
        if (QMenu *menu = Forms::MainPopup())
            menu->popup(globalPos);
    }
}

// ---- closing ---------------------------------------------------------------------

bool ProgramWindow::Form_QueryUnload()
{
    // Not while one of its own operations still works on the window.
    if (ProgBusyFlag)
        return true;
    // An unchanged program closes without a question.
    if (!Doc.ProgChangeFlag)
        return false;
    // Closes only once the program is in its file.
    return !CloseQuestion::AskToSaveChanges(Platform::ResLines({1033, 1034}), [this] {
        // Save As runs in the callback, which counts as saved only if it left ProgChangeFlag
        // cleared, so a save that was cancelled or failed leaves the flag set.
        ProgDataSaveAs();
        return !Doc.ProgChangeFlag;
    });
}

void ProgramWindow::closeEvent(QCloseEvent *e)
{
    // MayClose decides. When it refuses, the event is ignored and the window stays open.
    if (!MayClose()) {
        e->ignore();
        return;
    }
    e->accept();
}

// ---- file --------------------------------------------------------------------------

int ProgramWindow::SaveFileProgAs(const QString &path)
{
    // On a failed write this returns 1 and leaves the title and the change flag alone. On success
    // the application's data name, the caption and the flag all follow the new path.
    if (ProgFile::SaveFileProgAs(path, ProgData::GridTexts(*flgdProg)) != 0)
        return 1;
    App().DataFileName = PosiFile::TitleOf(path);
    setWindowTitle(ProgFile::CaptionOf(path));
    Doc.ProgChangeFlag = false;
    return 0;
}

ItemFile::ReadResult ProgramWindow::OpenProgFile(const QString &path)
{
    // The text read from the file goes into Doc.ProgDAReadText.
    return ProgFile::OpenProgFile(path, Doc.ProgDAReadText);
}

int ProgramWindow::Check_ProgCaptionName() const { return ProgFile::Check_ProgCaptionName(windowTitle()); }

int ProgramWindow::GetProgFileNameFromCaption()
{
    const auto name = ProgFile::GetProgFileNameFromCaption(windowTitle());
    if (!name)
        return 1;
    ProgFileName = *name;
    return 0;
}

int ProgramWindow::ShowProgramFileData()
{
    // Fewer than two entries count as a program with no lines and return success with the grid
    // untouched.
    if (Doc.ProgDAReadText.size() < 2)
        return 0;   // a program of no lines
    // The command list is read again before the grid is filled.
    if (CommandList::ReadCommandList() != 0)
        return 1;
    ProgData::FillGrid(*flgdProg, ProgData::FileTexts(Doc.ProgDAReadText));
    return 0;
}

bool ProgramWindow::ProgDataFileOpen() { return ProgFlows::ProgDataFileOpen(*this); }
void ProgramWindow::ProgDataSaveAs() { ProgFlows::ProgDataSaveAs(*this); }
void ProgramWindow::cmdFileSaveProg_Click() { ProgDataSaveAs(); }

void ProgramWindow::cmdPrintProg_Click() { ProgDataPrint(); }
void ProgramWindow::ProgDataPrint() { ProgFlows::ProgDataPrint(*this); }

// ---- controller ------------------------------------------------------------------

int ProgramWindow::WriteProgdataToCt(int progNo) { return Comm::WriteProgToCt(progNo, Doc.ProgDA); }
void ProgramWindow::ProgDataWriteToCt() { ProgFlows::ProgDataWriteToCt(*this); }
void ProgramWindow::cmdCtWriteProg_Click() { ProgDataWriteToCt(); }
int ProgramWindow::ReadProgDataFromCt(int progNo) { return Comm::ReadProgFromCt(progNo, Doc.ProgDARead); }
void ProgramWindow::cmdProgVerifyCt_Click() { ProgFlows::ProgVerifyCt(*this); }

void ProgramWindow::ShowProgramData()
{
    // Applies the same rule as ShowProgramFileData to data read from the controller, which is
    // decoded rather than taken as file text. A failure returns silently here.
    if (Doc.ProgDARead.size() < 2 || CommandList::ReadCommandList() != 0)
        return;
    ProgData::FillGrid(*flgdProg, ProgData::DecodedTexts(Doc.ProgDARead));
}

// ---- rows and clipboard -------------------------------------------------------------

void ProgramWindow::cmdInsLineProg_Click()
{
    // When no line is selected, message 388/389 is shown. Either way the focus goes back to the
    // grid.
    if (ProgRows::InsertLines(Doc) == ProgRows::Result::NoLine)
        Dlg::MsgBox(Platform::ResLines({388, 389}));
    flgdProgView->setFocus();
}

void ProgramWindow::cmdDelLineProg_Click()
{
    if (ProgRows::DeleteLines(Doc) == ProgRows::Result::NoLine)
        Dlg::MsgBox(Platform::ResLines({386, 387}));
    flgdProgView->setFocus();
}

void ProgramWindow::cmdProgLineCopy_Click() { PrgDataLineCopy(); }

void ProgramWindow::PrgDataLineCopy()
{
    // A selection that is not whole lines is refused with a critical message, and the buttons stay
    // as they were.
    if (ProgRows::CopyLines(Doc) == ProgRows::Result::NotWholeLines) {
        Dlg::MsgBox(ResText(392), Platform::MsgButtons::Ok, Platform::MsgIcon::Critical);
        return;
    }
    cmdProgLineCopy->setEnabled(true);
    // The same test GridClick makes: ClipCopyFlag must be set and IsClipText must return 0.
    const bool paste = App().ClipCopyFlag && PosiRows::IsClipText() == 0;
    cmdProgLinePaste->setEnabled(paste);
    Forms::EnableMainAction("mnuEditPaste", paste);
    txtDummyPrg->setFocus();
}

void ProgramWindow::cmdProgLinePaste_Click() { ProgDataLinePaste(); }

void ProgramWindow::ProgDataLinePaste()
{
    // Pasting outside column 1 is refused with a critical message, and the focus stays where it
    // was.
    if (ProgRows::PasteLines(Doc) == ProgRows::Result::NotColumn1) {
        Dlg::MsgBox(ResText(337), Platform::MsgButtons::Ok, Platform::MsgIcon::Critical);
        return;
    }
    flgdProgView->setFocus();
}

// ---- command states ----------------------------------------------------------------

void ProgramWindow::ProgramCommandsOff()
{
    // The copy and paste buttons are not in this list and keep their state.
    for (QPushButton *b : {cmdFileSaveProg, cmdCtWriteProg, cmdProgCheck, cmdPrintProg, cmdProgVerifyCt,
                           cmdInsLineProg, cmdDelLineProg})
        b->setEnabled(false);
}

void ProgramWindow::ProgramCommandsOn()
{
    // Write and verify are switched on only when not offline. The line buttons are left to
    // GridClick.
    for (QPushButton *b : {cmdFileSaveProg, cmdProgCheck, cmdPrintProg})
        b->setEnabled(true);
    if (!App().OfflineFlag) {
        cmdCtWriteProg->setEnabled(true);
        cmdProgVerifyCt->setEnabled(true);
    }
}

void ProgramWindow::ProgramEditCommandsOff()
{
    // Only insert and delete. Copy and paste keep their state.
    cmdInsLineProg->setEnabled(false);
    cmdDelLineProg->setEnabled(false);
}
