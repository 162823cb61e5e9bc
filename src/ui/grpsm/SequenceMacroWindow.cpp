/*
 * Edits one macro of GrpSm's SmData at a time: kSteps rows, each a command list and a one-digit
 * data box, over the column pair codeCol gives for m_macro, with the up-down choosing the macro. A
 * command list stores its code when chosen or left, and a data box stores on every text change.
 * The event filter decides which keys reach a box and prepares it on focus. ShowMacroData refills
 * every row from the table with the boxes' signals blocked, so showing stores nothing. The buttons
 * run GrpSmFlows::RunSmCommand with the window as its View; m_changed records user edits, ShowData
 * and DataKept clear it, and it decides whether closing or replacing the table asks to save.
 */
#include "ui/grpsm/SequenceMacroWindow.h"

#include "core/AppState.h"
#include "core/Num.h"
#include "grpsm/GrpSmFiles.h"
#include "grpsm/GrpSmTables.h"
#include "platform/StringTable.h"
#include "ui/common/Localize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------

UpDownControl::UpDownControl(int min, int max, QWidget *parent)
    : QWidget(parent), m_min(min), m_max(max), m_value(min)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("up"));
    auto *down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QStringLiteral("down"));
    for (QToolButton *b : {up, down}) {
        b->setAutoRepeat(true);
        // No focus, so clicking an arrow leaves the focus in a step's widget; the change slot
        // therefore takes the typed value itself. Auto-repeat keeps stepping while an arrow is
        // held.
        b->setFocusPolicy(Qt::NoFocus);
        col->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, &UpDownControl::stepUp);
    connect(down, &QToolButton::clicked, this, &UpDownControl::stepDown);
}

void UpDownControl::setValue(int v)
{
    // Clamped first, so stepping past either end changes nothing: at m_max, stepUp asks for m_max
    // + 1, which clamps back to m_max and emits no signal.
    v = std::clamp(v, m_min, m_max);
    // An unchanged value emits nothing, so the macro is not shown again.
    if (v == m_value)
        return;
    m_value = v;
    emit valueChanged(v);
}

// ---------------------------------------------------------------------------

SequenceMacroWindow::SequenceMacroWindow(QWidget *parent) : QWidget(parent)
{
    // Cleared again in closeEvent and in the destructor.
    App().SmWinOpen = true;
    setObjectName(QStringLiteral("SequenceMacroWindow"));
    Loc::Tagged(this, 901);

    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    lblSqMacro = Loc::NamedTagged(new QLabel(this), "lblSqMacro", 902);
    // Starts at 1 to match m_macro and the up-down's starting value.
    lblSqMacroNo = Loc::NamedTagged(new QLabel(QStringLiteral("1"), this), "lblSqMacroNo", 0);
    lblSqMacroNo->setMinimumWidth(24);
    UpDownSmNo = Loc::NamedTagged(new UpDownControl(1, GrpSm::kMacroCount, this), "UpDownSmNo", 0);
    connect(UpDownSmNo, &UpDownControl::valueChanged, this, &SequenceMacroWindow::lblSqMacroNo_Change);
    head->addWidget(lblSqMacro);
    head->addWidget(lblSqMacroNo);
    head->addWidget(UpDownSmNo);
    head->addStretch();
    top->addLayout(head);

    auto *grid = new QGridLayout;
    lblStep = Loc::NamedTagged(new QLabel(this), "lblStep", 914);
    lblSmCommand = Loc::NamedTagged(new QLabel(this), "lblSmCommand", 904);
    lblSmData = Loc::NamedTagged(new QLabel(this), "lblSmData", 905);
    grid->addWidget(lblStep, 0, 0);
    grid->addWidget(lblSmCommand, 0, 1);
    grid->addWidget(lblSmData, 0, 2);
    for (int s = 0; s < kSteps; ++s) {
        lblSqMcrStep[s] = new QLabel(QString::number(s + 1), this);
        lblSqMcrStep[s]->setObjectName(QStringLiteral("lblSqMcrStep%1").arg(s));
        comboSmCommand[s] = new QComboBox(this);
        comboSmCommand[s]->setObjectName(QStringLiteral("comboSmCommand%1").arg(s));
        // Each item holds its code as item data, and comboSmCommand_LostFocus reads the code back
        // from there.
        for (int code = GrpSm::kSmEnd; code <= GrpSm::kSmTimer10; ++code)
            comboSmCommand[s]->addItem(GrpSm::SmCommandName(code), code);
        comboSmCommand[s]->installEventFilter(this);
        // activated fires only on a choice by the user, not on setCurrentIndex, so ShowMacroData
        // never marks a change.
        connect(comboSmCommand[s], &QComboBox::activated, this, [this, s] {
            m_changed = true;
            comboSmCommand_LostFocus(s);
        });
        txtSmData[s] = new QLineEdit(this);
        txtSmData[s]->setObjectName(QStringLiteral("txtSmData%1").arg(s));
        txtSmData[s]->setMaximumWidth(40);
        // Only typed digits reach the table: no pasting or dropping.
        txtSmData[s]->setContextMenuPolicy(Qt::NoContextMenu);
        txtSmData[s]->setAcceptDrops(false);
        txtSmData[s]->installEventFilter(this);
        // textChanged also fires on a setText outside ShowMacroData, so clearing an END box stores
        // 0. textEdited fires only on typing, and it alone marks the change.
        connect(txtSmData[s], &QLineEdit::textChanged, this, [this, s] { txtSmData_Change(s); });
        connect(txtSmData[s], &QLineEdit::textEdited, this, [this] { m_changed = true; });
        grid->addWidget(lblSqMcrStep[s], s + 1, 0);
        grid->addWidget(comboSmCommand[s], s + 1, 1);
        grid->addWidget(txtSmData[s], s + 1, 2);
    }
    top->addLayout(grid);

    auto *buttons = new QGridLayout;
    auto button = [&](const char *name, int id, int r, int c, void (SequenceMacroWindow::*slot)()) {
        auto *b = Loc::NamedTagged(new QPushButton(this), name, id);
        buttons->addWidget(b, r, c);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    cmdReadSMfromCt = button("cmdReadSMfromCt", 906, 0, 0, &SequenceMacroWindow::cmdReadSMfromCt_Click);
    cmdWriteSMtoCt = button("cmdWriteSMtoCt", 907, 1, 0, &SequenceMacroWindow::cmdWriteSMtoCt_Click);
    cmdSmCTVerify = button("cmdSmCTVerify", 908, 2, 0, &SequenceMacroWindow::cmdSmCTVerify_Click);
    cmdSmFileOpen = button("cmdSmFileOpen", 909, 0, 1, &SequenceMacroWindow::cmdSmFileOpen_Click);
    cmdSmFileSave = button("cmdSmFileSave", 910, 1, 1, &SequenceMacroWindow::cmdSmFileSave_Click);
    cmdSmFileVerify = button("cmdSmFileVerify", 911, 2, 1, &SequenceMacroWindow::cmdSmFileVerify_Click);
    cmdSMDispPrint = button("cmdSMDispPrint", 912, 0, 2, &SequenceMacroWindow::cmdSMDispPrint_Click);
    cmdSMFilePrint = button("cmdSMFilePrint", 913, 1, 2, &SequenceMacroWindow::cmdSMFilePrint_Click);
    cmdSqMcrWinClose = button("cmdSqMcrWinClose", 2202, 2, 2, &SequenceMacroWindow::cmdSqMcrWinClose_Click);
    top->addLayout(buttons);

    Loc::SetCaptionFromRes(this);
    // The table is emptied first, then every row is shown from it before the window joins the
    // command sets.
    GrpSm::ClearSqMcrData();
    ShowMacroData();
    CommandSets::Register(this);
}

SequenceMacroWindow::~SequenceMacroWindow()
{
    CommandSets::Unregister(this);
    // The boxes lose the focus while they are taken down: not into the table.
    for (int s = 0; s < kSteps; ++s) {
        comboSmCommand[s]->removeEventFilter(this);
        txtSmData[s]->removeEventFilter(this);
        txtSmData[s]->disconnect(this);
    }
    App().SmWinOpen = false;
}



// The table column of m_macro's command code; the step's data lie in the column after it.
int SequenceMacroWindow::codeCol() const { return GrpSm::MacroCodeCol(m_macro); }

void SequenceMacroWindow::setCommandsEnabled(bool on)
{
    for (QPushButton *b : {cmdReadSMfromCt, cmdWriteSMtoCt, cmdSmCTVerify, cmdSmFileOpen, cmdSmFileSave,
                           cmdSmFileVerify, cmdSMDispPrint, cmdSMFilePrint, cmdSqMcrWinClose})
        b->setEnabled(on);
}

void SequenceMacroWindow::MacroCommandsOff() { setCommandsEnabled(false); }
void SequenceMacroWindow::MacroCommandsOn() { setCommandsEnabled(true); }
void SequenceMacroWindow::MacroCommandsAndUpDownOn()
{
    setCommandsEnabled(true);
    UpDownSmNo->setEnabled(true);
}

void SequenceMacroWindow::ShowMacroData()
{
    const auto &sm = GrpSm::Tables().SmData;
    const int col = codeCol();
    for (int s = 0; s < kSteps; ++s) {
        const int c = sm[s][col];
        const int d = sm[s][col + 1];
        // Showing a macro stores nothing: an END keeps what it holds.
        const QSignalBlocker quiet(txtSmData[s]);
        if (c == GrpSm::kSmEnd || c == GrpSm::kSmEndAlias) {
            comboSmCommand[s]->setCurrentIndex(0);
            txtSmData[s]->setText(QString());
        } else if (c > GrpSm::kSmEnd && c <= GrpSm::kSmTimer10) {
            comboSmCommand[s]->setCurrentIndex(c);
            txtSmData[s]->setText(QString::number(d));
        } else {
            // A code the list has not: no command, so the step is never
            // shown or stored as another one; its data as they are.
            comboSmCommand[s]->setCurrentIndex(-1);
            txtSmData[s]->setText(QString::number(d));
        }
    }
}

void SequenceMacroWindow::lblSqMacroNo_Change(int value)
{
    // A command being chosen belongs to the macro being left.
    TakeTypedValue();
    // m_macro changes only after the store above, because codeCol reads it.
    m_macro = value;
    lblSqMacroNo->setText(QString::number(value));
    ShowMacroData();
}

void SequenceMacroWindow::comboSmCommand_LostFocus(int s)
{
    const int index = comboSmCommand[s]->currentIndex();
    // -1 means a code not in the list, shown with no choice: the step beeps and stores nothing, so
    // leaving its list never overwrites an unknown code.
    if (index < 0 || index > GrpSm::kSmTimer10) {
        QApplication::beep();
        return;
    }
    const int code = comboSmCommand[s]->itemData(index).toInt();
    auto &sm = GrpSm::Tables().SmData;
    int16_t &held = sm[s][codeCol()];
    // The list still shows the step's command (15 shows as END): the step
    // stays as it is.
    if (code == (held == GrpSm::kSmEndAlias ? GrpSm::kSmEnd : held))
        return;
    // Example: choosing END clears the box, whose textChanged then stores 0 as the step's data;
    // choosing another command stores the number the box shows, or 0 for an empty box.
    held = int16_t(code);
    if (code == GrpSm::kSmEnd)
        txtSmData[s]->setText(QString());
    else
        txtSmData_Change(s); // the data the box shows, not what an END held unseen
}

void SequenceMacroWindow::txtSmData_Change(int s)
{
    // Empty or non-numeric text stores 0.
    GrpSm::Tables().SmData[s][codeCol() + 1] = Num::IntOf(txtSmData[s]->text()).value_or(0);
}

void SequenceMacroWindow::txtSmData_GotFocus(int s, Qt::FocusReason reason)
{
    // An empty box of a command that takes data starts at 1. A value the
    // box shows stays, also one its command cannot take (as a controller
    // may hold it): the check names its macro. An END takes no data.
    QLineEdit *box = txtSmData[s];
    auto &sm = GrpSm::Tables().SmData;
    if (box->text().isEmpty() && GrpSm::SmDataMax(sm[s][codeCol()]) > 0)
        sm[s][codeCol() + 1] = 1;
    // Shown again from the table so the box picks up a 1 just stored; signals are blocked there,
    // so nothing is stored twice.
    ShowMacroData();
    // The value selected, so a typed digit replaces it. A click places the
    // cursor after the focus came, so select again then.
    box->selectAll();
    if (reason == Qt::MouseFocusReason)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

bool SequenceMacroWindow::txtSmData_KeyPress(int s, const QKeyEvent &k)
{
    if (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) {
        // Return or Enter moves to the next step's command list, wrapping from the last step (s =
        // 15) to the first.
        comboSmCommand[(s + 1) % kSteps]->setFocus();
        return true;
    }
    QLineEdit *box = txtSmData[s];
    const bool backspace = k.key() == Qt::Key_Backspace;
    // The box holds one character: with text and nothing selected, every key but Backspace is
    // swallowed.
    if (!box->hasSelectedText() && box->text().size() >= 1 && !backspace)
        return true;
    const int max = GrpSm::SmDataMax(comboSmCommand[s]->currentIndex());
    // A command taking no data swallows every key, Backspace included.
    if (max == 0)
        return true;
    if (backspace)
        return false;
    const QString text = k.text();
    // Only one digit from 1 to max passes; with max 4, '1' to '4' reach the box and '0' or '5' are
    // swallowed.
    return !(text.size() == 1 && text[0] >= QLatin1Char('1') && text[0].unicode() <= '0' + max);
}

bool SequenceMacroWindow::eventFilter(QObject *o, QEvent *e)
{
    for (int s = 0; s < kSteps; ++s) {
        if (o == comboSmCommand[s]) {
            // Focus-out stores the choice; returning false lets the list handle the event as
            // usual.
            if (e->type() == QEvent::FocusOut)
                comboSmCommand_LostFocus(s);
            return false;
        }
        if (o != txtSmData[s])
            continue;
        if (e->type() == QEvent::FocusIn) {
            txtSmData_GotFocus(s, static_cast<QFocusEvent *>(e)->reason());
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        // Keys that type nothing (cursor keys, Tab) keep working.
        const bool types = !k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Tab and Backtab are let through so the focus can move on.
        if (!types || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        return txtSmData_KeyPress(s, *k);
    }
    // Objects that are none of the rows' widgets go to QWidget's own filter.
    return QWidget::eventFilter(o, e);
}

void SequenceMacroWindow::TakeTypedValue()
{
    // The data boxes store every change; a command box stores when left.
    QWidget *f = QApplication::focusWidget();
    for (int s = 0; s < kSteps; ++s)
        if (f && (f == comboSmCommand[s] || comboSmCommand[s]->isAncestorOf(f)))
            comboSmCommand_LostFocus(s);
}

void SequenceMacroWindow::run(GrpSmFlows::SmCommand c) { GrpSmFlows::RunSmCommand(c, *this); }

void SequenceMacroWindow::cmdReadSMfromCt_Click() { run(GrpSmFlows::SmCommand::CtRead); }
void SequenceMacroWindow::cmdWriteSMtoCt_Click() { run(GrpSmFlows::SmCommand::CtWrite); }
void SequenceMacroWindow::cmdSmCTVerify_Click() { run(GrpSmFlows::SmCommand::CtVerify); }
void SequenceMacroWindow::cmdSmFileOpen_Click() { run(GrpSmFlows::SmCommand::FileOpen); }
void SequenceMacroWindow::cmdSmFileSave_Click() { run(GrpSmFlows::SmCommand::FileSave); }
void SequenceMacroWindow::cmdSmFileVerify_Click() { run(GrpSmFlows::SmCommand::FileVerify); }
void SequenceMacroWindow::cmdSMDispPrint_Click() { run(GrpSmFlows::SmCommand::DispPrint); }
void SequenceMacroWindow::cmdSMFilePrint_Click() { run(GrpSmFlows::SmCommand::FilePrint); }

void SequenceMacroWindow::cmdSqMcrWinClose_Click()
{
    // Inside an MDI subwindow the frame is closed, so the close goes through it; otherwise the
    // window closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool SequenceMacroWindow::AskToClose()
{
    // Not while a controller, file or print command runs.
    if (App().BusyFlag || App().FileBusy)
        return false;
    return ChangesMayGo();
}

bool SequenceMacroWindow::ChangesMayGo()
{
    // Unchanged macros are closed or replaced without a question.
    if (!m_changed)
        return true;
    // Yes runs the file save as a whole command. It counts as saved only if DataKept cleared
    // m_changed, so a cancelled save dialog or a failed write returns false.
    return CloseQuestion::AskToSaveChanges(Platform::ResLines({9624, 9625}), [this] {
        run(GrpSmFlows::SmCommand::FileSave);
        return !m_changed;
    });
}

void SequenceMacroWindow::closeEvent(QCloseEvent *e)
{
    if (!MayClose()) {
        // A refused close is ignored and the window stays open.
        e->ignore();
        return;
    }
    // Cleared here as well, since closing a widget does not delete it unless it is set to delete
    // on close.
    App().SmWinOpen = false;
    e->accept();
}
