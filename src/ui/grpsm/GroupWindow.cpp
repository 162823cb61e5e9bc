/*
 * Builds and runs the group window: 33 rows of start and end boxes in two columns, a three-way
 * page choice and nine command buttons. m_base picks which 33 groups of GrpData the rows show.
 * ShowGroupData copies the table into the boxes, and takeBox writes a box back when it loses focus
 * or the page changes, so the commands work on the table. Every command goes through run to
 * GrpSmFlows::RunGrpCommand with this window as its view. m_changed records typing since the last
 * read, save or write and decides whether closing asks to save. AppState's GrpWinOpen is true
 * while the window exists.
 */
#include "ui/grpsm/GroupWindow.h"

#include "core/AppState.h"
#include "core/Num.h"
#include "grpsm/GrpSmTables.h"
#include "platform/StringTable.h"
#include "ui/common/Localize.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Example: i = 20 goes to grid row 1 + 3 = 4 in column 4, the right half.
constexpr int kHalf = 17; // rows 0..16 on the left, 17..32 on the right
// A box holding this many characters refuses further typed characters.
constexpr int kMaxDigits = 3;

QString rowLabel(int groupNo, bool padded)
{
    const QString n = QString::number(groupNo);
    // Padding puts a space before one-digit numbers so they line up: 5 gives " 5.", 12 gives
    // "12.".
    return (padded && groupNo < 10 ? QStringLiteral(" ") + n : n) + QLatin1Char('.');
}

} // namespace

GroupWindow::GroupWindow(QWidget *parent) : QWidget(parent)
{
    App().GrpWinOpen = true;
    setObjectName(QStringLiteral("GroupWindow"));
    Loc::Tagged(this, 801);

    auto *top = new QVBoxLayout(this);

    framPageNo = Loc::NamedTagged(new QGroupBox(this), "framPageNo", 804);
    auto *pages = new QHBoxLayout(framPageNo);
    auto *pageGroup = new QButtonGroup(this);
    const char *const pageNames[] = {"No. 1 - 33", "No.34 - 66", "No.67 - 99"};
    for (int i = 0; i < 3; ++i) {
        optGrpNo[i] = new QRadioButton(QString::fromLatin1(pageNames[i]), framPageNo);
        optGrpNo[i]->setObjectName(QStringLiteral("optGrpNo%1").arg(i));
        pageGroup->addButton(optGrpNo[i], i);
        pages->addWidget(optGrpNo[i]);
    }
    // Page one matches the starting m_base of 0.
    optGrpNo[0]->setChecked(true);
    connect(pageGroup, &QButtonGroup::idClicked, this, &GroupWindow::optGrpNo_Click);
    top->addWidget(framPageNo);

    auto *grid = new QGridLayout;
    lblStartPosi = Loc::NamedTagged(new QLabel(this), "lblStartPosi", 802);
    lblEndPosi = Loc::NamedTagged(new QLabel(this), "lblEndPosi", 803);
    grid->addWidget(lblStartPosi, 0, 1);
    grid->addWidget(lblEndPosi, 0, 2);
    // The right column has its titles too.
    grid->addWidget(Loc::Tagged(new QLabel(this), 802), 0, 5);
    grid->addWidget(Loc::Tagged(new QLabel(this), 803), 0, 6);
    // Column 3 is left empty as a gap between the two halves.
    grid->setColumnMinimumWidth(3, 24);
    for (int i = 0; i < kRows; ++i) {
        const int row = 1 + (i < kHalf ? i : i - kHalf);
        const int col = i < kHalf ? 0 : 4;
        lblGrpNo[i] = new QLabel(rowLabel(i + 1, true), this);
        lblGrpNo[i]->setObjectName(QStringLiteral("lblGrpNo%1").arg(i));
        txtGrpStartNo[i] = new QLineEdit(this);
        txtGrpStartNo[i]->setObjectName(QStringLiteral("txtGrpStartNo%1").arg(i));
        txtGrpEndNo[i] = new QLineEdit(this);
        txtGrpEndNo[i]->setObjectName(QStringLiteral("txtGrpEndNo%1").arg(i));
        for (QLineEdit *box : {txtGrpStartNo[i], txtGrpEndNo[i]}) {
            // Only typed digits reach the table: no pasting or dropping.
            box->setContextMenuPolicy(Qt::NoContextMenu);
            box->setAcceptDrops(false);
            box->setMaximumWidth(60);
            box->installEventFilter(this);
            // textEdited fires only for user edits, not for setText, so ShowGroupData never marks
            // the table changed.
            connect(box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
        }
        grid->addWidget(lblGrpNo[i], row, col);
        grid->addWidget(txtGrpStartNo[i], row, col + 1);
        grid->addWidget(txtGrpEndNo[i], row, col + 2);
    }
    top->addLayout(grid);

    auto *buttons = new QGridLayout;
    auto button = [&](const char *name, int id, int r, int c, void (GroupWindow::*slot)()) {
        auto *b = Loc::NamedTagged(new QPushButton(this), name, id);
        buttons->addWidget(b, r, c);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    cmdReadGrp = button("cmdReadGrp", 805, 0, 0, &GroupWindow::cmdReadGrp_Click);
    cmdWriteGrp = button("cmdWriteGrp", 807, 0, 1, &GroupWindow::cmdWriteGrp_Click);
    cmdGrpCtVerify = button("cmdGrpCtVerify", 809, 0, 2, &GroupWindow::cmdGrpCtVerify_Click);
    cmdGrpDataPrint = button("cmdGrpDataPrint", 811, 0, 3, &GroupWindow::cmdGrpDataPrint_Click);
    cmdGrpFileOpen = button("cmdGrpFileOpen", 806, 1, 0, &GroupWindow::cmdGrpFileOpen_Click);
    cmdGrpFileSave = button("cmdGrpFileSave", 808, 1, 1, &GroupWindow::cmdGrpFileSave_Click);
    cmdGrpFileVerify = button("cmdGrpFileVerify", 810, 1, 2, &GroupWindow::cmdGrpFileVerify_Click);
    cmdGrpFilePrint = button("cmdGrpFilePrint", 812, 1, 3, &GroupWindow::cmdGrpFilePrint_Click);
    cmdCloseGrpWindow = button("cmdCloseGrpWindow", 813, 1, 4, &GroupWindow::cmdCloseGrpWindow_Click);
    top->addLayout(buttons);

    Loc::SetCaptionFromRes(this);
    // The window opens on reset group data, with m_changed still false.
    GrpSm::ResetGrpData();
    ShowGroupData();
    // Registered so the command walk can switch this window's commands off and on; the destructor
    // unregisters it first.
    CommandSets::Register(this);
}

GroupWindow::~GroupWindow()
{
    CommandSets::Unregister(this);
    // The boxes lose the focus while they are taken down: not into the table.
    for (int i = 0; i < kRows; ++i) {
        txtGrpStartNo[i]->removeEventFilter(this);
        txtGrpEndNo[i]->removeEventFilter(this);
    }
    App().GrpWinOpen = false;
}


void GroupWindow::setCommandsEnabled(bool on)
{
    // The page frame and the close button are included, so neither a page change nor a close can
    // happen while a command runs.
    for (QWidget *w : {static_cast<QWidget *>(cmdReadGrp), static_cast<QWidget *>(cmdWriteGrp),
                       static_cast<QWidget *>(cmdGrpCtVerify), static_cast<QWidget *>(cmdGrpFileVerify),
                       static_cast<QWidget *>(cmdGrpFileOpen), static_cast<QWidget *>(cmdGrpFileSave),
                       static_cast<QWidget *>(cmdGrpDataPrint), static_cast<QWidget *>(cmdGrpFilePrint),
                       static_cast<QWidget *>(framPageNo), static_cast<QWidget *>(cmdCloseGrpWindow)})
        w->setEnabled(on);
}

void GroupWindow::GroupCommandsOff() { setCommandsEnabled(false); }
void GroupWindow::GroupCommandsOn() { setCommandsEnabled(true); }

void GroupWindow::ShowGroupData()
{
    const auto &grp = GrpSm::Tables().GrpData;
    for (int i = 0; i < kRows; ++i) {
        // GrpData is indexed from 1: row 0 on page two (m_base 33) shows group 34.
        const int g = m_base + i + 1;
        txtGrpStartNo[i]->setText(QString::number(grp[g][0]));
        txtGrpEndNo[i]->setText(QString::number(grp[g][1]));
    }
}

void GroupWindow::optGrpNo_Click(int index)
{
    // The box being typed in belongs to the page being left.
    TakeTypedValue();
    // Index 0, 1 or 2 gives m_base 0, 33 or 66.
    m_base = index * kRows;
    for (int i = 0; i < kRows; ++i)
        lblGrpNo[i]->setText(rowLabel(m_base + i + 1, false));
    ShowGroupData();
}

void GroupWindow::takeBox(QLineEdit *box)
{
    for (int i = 0; i < kRows; ++i) {
        // Column 0 is the start box and column 1 the end box; a box not found in any row leaves
        // the table unchanged.
        const int col = box == txtGrpStartNo[i] ? 0 : box == txtGrpEndNo[i] ? 1 : -1;
        if (col < 0)
            continue;
        // Empty or non-numeric text is stored as 0.
        GrpSm::Tables().GrpData[m_base + i + 1][col] = Num::IntOf(box->text()).value_or(0);
        return;
    }
}

void GroupWindow::TakeTypedValue()
{
    // Only a line edit holding the focus is taken; with the focus elsewhere nothing changes.
    if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        takeBox(box);
}

bool GroupWindow::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    if (!box)
        return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::FocusOut) {
        takeBox(box);
        // The value is taken, and the focus change still goes on to the box.
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    // Return and Enter are consumed here, so the box never sees them.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // start -> end of the row -> start of the next row; the last row's
        // end goes back to the first row.
        for (int i = 0; i < kRows; ++i) {
            // A box matches at most one row, so at most one focus move happens.
            if (box == txtGrpStartNo[i])
                txtGrpEndNo[i]->setFocus();
            else if (box == txtGrpEndNo[i])
                txtGrpStartNo[(i + 1) % kRows]->setFocus();
        }
        return true;
    }
    // Keys that type nothing (cursor keys, Tab, Delete) keep working.
    const QString text = k->text();
    if (text.isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return false;
    // Backspace still works in a full box.
    if (k->key() == Qt::Key_Backspace)
        return false;
    // A full box refuses every further typed character, digits included.
    if (box->text().size() >= kMaxDigits)
        return true;
    // Only an ASCII digit gets through; a non-ASCII digit such as '٣' passes isDigit but is
    // refused.
    return !(text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128);
}

void GroupWindow::run(GrpSmFlows::GrpCommand c) { GrpSmFlows::RunGrpCommand(c, *this); }

void GroupWindow::cmdReadGrp_Click() { run(GrpSmFlows::GrpCommand::CtRead); }
void GroupWindow::cmdWriteGrp_Click() { run(GrpSmFlows::GrpCommand::CtWrite); }
void GroupWindow::cmdGrpCtVerify_Click() { run(GrpSmFlows::GrpCommand::CtVerify); }
void GroupWindow::cmdGrpFileOpen_Click() { run(GrpSmFlows::GrpCommand::FileOpen); }
void GroupWindow::cmdGrpFileSave_Click() { run(GrpSmFlows::GrpCommand::FileSave); }
void GroupWindow::cmdGrpFileVerify_Click() { run(GrpSmFlows::GrpCommand::FileVerify); }
void GroupWindow::cmdGrpDataPrint_Click() { run(GrpSmFlows::GrpCommand::DispPrint); }
void GroupWindow::cmdGrpFilePrint_Click() { run(GrpSmFlows::GrpCommand::FilePrint); }

void GroupWindow::cmdCloseGrpWindow_Click()
{
    // Inside an MDI subwindow the subwindow is closed; otherwise the widget closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool GroupWindow::AskToClose()
{
    // Not while a controller, file or print command runs.
    if (App().BusyFlag || App().FileBusy)
        return false;
    return ChangesMayGo();
}

bool GroupWindow::ChangesMayGo()
{
    // Nothing typed since the last read, save or write: closing needs no question.
    if (!m_changed)
        return true;
    // The callback reports the save as done only when it has cleared m_changed.
    return CloseQuestion::AskToSaveChanges(Platform::ResLines({9622, 9623}), [this] {
        run(GrpSmFlows::GrpCommand::FileSave);
        return !m_changed;
    });
}

void GroupWindow::closeEvent(QCloseEvent *e)
{
    // A refused close leaves the window open and its table as it is.
    if (!MayClose()) {
        e->ignore();
        return;
    }
    App().GrpWinOpen = false;
    e->accept();
}
