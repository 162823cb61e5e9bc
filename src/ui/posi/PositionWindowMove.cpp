// The position window's move-test tab: three panels (list, range and group
// move), the move list with its in-cell editor, the dwell boxes, the home
// button, and the window's side of the move test (MoveTest::Face).
#include "ui/posi/PositionWindow.h"

#include "core/AppState.h"
#include "core/Twips.h"
#include "link/Engine.h"
#include "platform/Beep.h"
#include "platform/StringTable.h"
#include "platform/Wait.h"
#include "ui/common/Localize.h"
#include "ui/common/Widgets.h"
#include "ui/live/MoveRules.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using MoveRules::kListColumns;

namespace {
// Design width of the move list (twips).
constexpr int kMoveListWidth = 9000;
// White, the colour `paint` gives a box or label that takes input; the other choice is
// kInactiveBorder.
constexpr quint32 kWhite = 0xFFFFFF;
// The system colour "inactive border" of the design.
constexpr quint32 kInactiveBorder = 0xC8D0D4;

// `white` true marks a control as usable and false greys it with the border colour;
// `dwellEnabled`, `optMoveWay_Click` and the group-number label use this one helper, so the two
// colours stay the same across the tab.
void paint(QWidget *w, bool white) { BackColor::Set(w, white ? kWhite : kInactiveBorder); }

// The key code a key press stands for: its character, or Enter, Backspace
// and Tab; 0 for a key without one.
int keyCodeOf(const QKeyEvent *k)
{
    // Enter, Backspace and Tab are matched by key first, so they map to MoveRules' own codes
    // whatever text the event carries; Shift+Tab arrives as Backtab and counts as Tab too.
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return MoveRules::kKeyEnter;
    case Qt::Key_Backspace: return MoveRules::kKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return MoveRules::kKeyTab;
    default: break;
    }
    // Only a key that types exactly one UTF-16 unit gives a code; arrows, function keys and bare
    // modifiers have empty text and give 0, which every caller treats as "let Qt handle the key".
    const QString t = k->text();
    return t.size() == 1 ? t.at(0).unicode() : 0;
}
} // namespace

// Builds the whole tab: the method radios on top, three panels stacked in one grid cell, and the
// reached number with the home button below. Every panel starts hidden; `loadMoveTab` later picks
// one and fills in the defaults. SSTabCommand must already exist, because the last line connects
// to it.
void PositionWindow::buildMoveTab(QWidget *tab)
{
    auto *v = new QVBoxLayout(tab);
    auto *opts = new QHBoxLayout();
    // Index i of optMoveMethod, pictureMove and `optMoveMethod_Click`'s argument all mean the same
    // method: 0 list, 1 range, 2 group.
    const int methodTags[3] = {503, 504, 505};
    for (int i = 0; i < 3; ++i) {
        optMoveMethod[i] = Loc::Tagged(new QRadioButton(tab), methodTags[i]);
        optMoveMethod[i]->setObjectName(QStringLiteral("optMoveMethod%1").arg(i));
        opts->addWidget(optMoveMethod[i]);
        // `i` is captured by value, so each radio passes its own index, not the loop's final
        // value.
        connect(optMoveMethod[i], &QRadioButton::clicked, this, [this, i] { optMoveMethod_Click(i); });
    }
    opts->addStretch();
    v->addLayout(opts);

    // The three panels lie on one another; the chosen method shows its own.
    auto *stack = new QWidget(tab);
    // All three panels go into cell (0,0) of this grid, so they overlap and the stack is as large
    // as the largest panel; showing one panel never moves the controls below it.
    auto *stackGrid = new QGridLayout(stack);
    stackGrid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        pictureMove[i] = new QWidget(stack);
        pictureMove[i]->setObjectName(QStringLiteral("pictureMove%1").arg(i));
        pictureMove[i]->setVisible(false);
        stackGrid->addWidget(pictureMove[i], 0, 0);
    }
    v->addWidget(stack);

    // Panel 0: list move.
    {
        auto *g = new QGridLayout(pictureMove[0]);
        // Two rows of 16 columns: row 0 carries the column numbers and column 0 the row title, so
        // only cells (1,1) onward hold positions.
        flgdProgram = Loc::NamedTagged(new QTableWidget(2, 16, pictureMove[0]), "flgdProgram", 0);
        flgdProgram->horizontalHeader()->hide();
        flgdProgram->verticalHeader()->hide();
        // Qt's own editor is never used; editing goes through `txtEdit2` laid over the cell,
        // opened by a key in `eventFilter` or by a double click.
        flgdProgram->setEditTriggers(QAbstractItemView::NoEditTriggers);
        flgdProgram->setSelectionMode(QAbstractItemView::SingleSelection);
        // No scroll bars, because `loadMoveTab` sizes the table to fit its columns and rows
        // exactly.
        flgdProgram->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        flgdProgram->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 16; ++c) {
                auto *item = new QTableWidgetItem();
                item->setTextAlignment(Qt::AlignCenter);
                // Header cells (row 0 or column 0) are enabled but not selectable or editable, and
                // take the button colour so they look like headers.
                if (r == 0 || c == 0) {
                    item->setFlags(Qt::ItemIsEnabled);
                    item->setBackground(palette().button());
                }
                if (r == 0 && c > 0)
                    item->setText(QString::number(c));
                flgdProgram->setItem(r, c, item);
            }
        // Key presses and focus-in on the table reach `eventFilter`, which opens the editor or
        // commits it.
        flgdProgram->installEventFilter(this);
        // The cell being left is committed first, then the current cell is pulled back into row 1.
        // For example, a click on (0,5) moves to (1,5) and a click on (1,0) to (1,1). The second
        // change re-enters this slot with the header cell as the previous one, which
        // `flgdProgram_LeaveCell` ignores.
        connect(flgdProgram, &QTableWidget::currentCellChanged, this, [this](int row, int col, int prevRow, int prevCol) {
            flgdProgram_LeaveCell(prevRow, prevCol);
            // Only row 1, columns 1 to 15 take numbers.
            if (row != 1 || col < 1)
                flgdProgram->setCurrentCell(1, std::max(1, col));
        });
        // A double click opens the editor as if the space character (code 32) had been typed;
        // `MoveRules::EditorStartText` decides what text that starts with.
        connect(flgdProgram, &QTableWidget::cellDoubleClicked, this, [this] { flgdProgramEdit2(32); });
        g->addWidget(flgdProgram, 0, 0, 1, 6);
        // The editor is a child of panel 0, not of the table, so `flgdProgramEdit2` maps the
        // cell's rectangle into panel 0's coordinates before placing it.
        txtEdit2 = Loc::NamedTagged(new QLineEdit(pictureMove[0]), "txtEdit2", 0);
        txtEdit2->hide();
        txtEdit2->installEventFilter(this);

        cmdInp1toF = Loc::NamedTagged(new QPushButton(pictureMove[0]), "cmdInp1toF", 518);
        cmdDataClear = Loc::NamedTagged(new QPushButton(pictureMove[0]), "cmdDataClear", 519);
        connect(cmdInp1toF, &QPushButton::clicked, this, &PositionWindow::cmdInp1toF_Click);
        connect(cmdDataClear, &QPushButton::clicked, this, &PositionWindow::cmdDataClear_Click);
        auto *mode = new QWidget(pictureMove[0]);
        auto *modeBox = new QHBoxLayout(mode);
        modeBox->setContentsMargins(0, 0, 0, 0);
        optSelectMode[0] = Loc::NamedTagged(new QRadioButton(mode), "optSelectMode0", 512);
        optSelectMode[1] = Loc::NamedTagged(new QRadioButton(mode), "optSelectMode1", 513);
        modeBox->addWidget(optSelectMode[0]);
        modeBox->addWidget(optSelectMode[1]);
        chkRepeat = Loc::NamedTagged(new QCheckBox(pictureMove[0]), "chkRepeat", 516);
        chkTimerUse = Loc::NamedTagged(new QCheckBox(pictureMove[0]), "chkTimerUse", 520);
        lblTimer = Loc::NamedTagged(new QLabel(pictureMove[0]), "lblTimer", 521);
        txtTimer = Loc::NamedTagged(new QLineEdit(pictureMove[0]), "txtTimer", 0);
        txtTimer->setFixedWidth(Twips::ToPx(600));
        // The filter sends every key in this dwell box through `dwellKey`, which can swallow it.
        txtTimer->installEventFilter(this);
        chkNoSqMcr1 = Loc::NamedTagged(new QCheckBox(pictureMove[0]), "chkNoSqMcr1", 517);
        connect(chkTimerUse, &QCheckBox::clicked, this, &PositionWindow::chkTimerUse_Click);
        cmdMove = Loc::NamedTagged(new QPushButton(pictureMove[0]), "cmdMove", 511);
        cmdStop = Loc::NamedTagged(new QPushButton(pictureMove[0]), "cmdStop", 515);
        cmdTmpStop = Loc::NamedTagged(new QPushButton(pictureMove[0]), "cmdTmpStop", 514);
        connect(cmdMove, &QPushButton::clicked, this, &PositionWindow::cmdMove_Click);
        connect(cmdStop, &QPushButton::clicked, this, &PositionWindow::cmdStop_Click);
        connect(cmdTmpStop, &QPushButton::clicked, this, &PositionWindow::cmdTmpStop_Click);
        g->addWidget(cmdInp1toF, 1, 0);
        g->addWidget(cmdDataClear, 1, 1);
        g->addWidget(mode, 1, 2);
        g->addWidget(chkRepeat, 1, 3);
        g->addWidget(chkNoSqMcr1, 1, 4);
        g->addWidget(chkTimerUse, 2, 0);
        g->addWidget(lblTimer, 2, 1);
        g->addWidget(txtTimer, 2, 2);
        g->addWidget(cmdMove, 2, 3);
        g->addWidget(cmdStop, 2, 4);
        g->addWidget(cmdTmpStop, 2, 5);
    }

    // Panel 1: range move.
    {
        auto *g = new QGridLayout(pictureMove[1]);
        // Read-only number boxes for the range; their text, not the slider or spin box, is what
        // `startChanged`, `endChanged` and `StartText`/`EndText` read back.
        auto number = [this](const char *name) {
            auto *l = Loc::NamedTagged(new QLabel(pictureMove[1]), name, 0);
            l->setAlignment(Qt::AlignCenter);
            l->setFixedWidth(Twips::ToPx(600));
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            return l;
        };
        auto slider = [this](const char *name) {
            auto *s = Loc::NamedTagged(new QSlider(Qt::Horizontal, pictureMove[1]), name, 0);
            // Sliders and spin boxes share the range 1 to kMaxPosiNo, so `showRange` can put the
            // same value into both.
            s->setRange(1, MoveRules::kMaxPosiNo);
            s->setSingleStep(1);
            return s;
        };
        auto updown = [this](const char *name) {
            auto *u = Loc::NamedTagged(new QSpinBox(pictureMove[1]), name, 0);
            u->setRange(1, MoveRules::kMaxPosiNo);
            u->setFixedWidth(Twips::ToPx(300));
            u->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
            return u;
        };
        lblRepMovStart = Loc::NamedTagged(new QLabel(pictureMove[1]), "lblRepMovStart", 530);
        lblStartPosiNo = number("lblStartPosiNo");
        sldrStartPosiNo = slider("sldrStartPosiNo");
        updownStartPosiNo = updown("updownStartPosiNo");
        lblRepMovEnd = Loc::NamedTagged(new QLabel(pictureMove[1]), "lblRepMovEnd", 531);
        lblEndPosiNo = number("lblEndPosiNo");
        sldrEndPosiNo = slider("sldrEndPosiNo");
        updownEndPosiNo = updown("updownEndPosiNo");
        // The slider and the spin box of each end feed one handler. `showRange` sets both with
        // their signals blocked, so the partner's update does not call the handler again.
        connect(sldrStartPosiNo, &QSlider::valueChanged, this, &PositionWindow::startChanged);
        connect(updownStartPosiNo, &QSpinBox::valueChanged, this, &PositionWindow::startChanged);
        connect(sldrEndPosiNo, &QSlider::valueChanged, this, &PositionWindow::endChanged);
        connect(updownEndPosiNo, &QSpinBox::valueChanged, this, &PositionWindow::endChanged);
        g->addWidget(lblRepMovStart, 0, 0);
        g->addWidget(lblStartPosiNo, 0, 1);
        g->addWidget(updownStartPosiNo, 0, 2);
        g->addWidget(sldrStartPosiNo, 0, 3);
        g->addWidget(lblRepMovEnd, 1, 0);
        g->addWidget(lblEndPosiNo, 1, 1);
        g->addWidget(updownEndPosiNo, 1, 2);
        g->addWidget(sldrEndPosiNo, 1, 3);

        framMoveWay = Loc::NamedTagged(new QGroupBox(pictureMove[1]), "framMoveWay", 534);
        auto *way = new QHBoxLayout(framMoveWay);
        optMoveWay[0] = Loc::NamedTagged(new QRadioButton(framMoveWay), "optMoveWay0", 535);
        optMoveWay[1] = Loc::NamedTagged(new QRadioButton(framMoveWay), "optMoveWay1", 536);
        for (int i = 0; i < 2; ++i) {
            way->addWidget(optMoveWay[i]);
            connect(optMoveWay[i], &QRadioButton::clicked, this, [this, i] { optMoveWay_Click(i); });
        }
        chkRepeat2 = Loc::NamedTagged(new QCheckBox(pictureMove[1]), "chkRepeat2", 516);
        // The timer frame groups the range dwell box with its tick box and label, so
        // `optMoveWay_Click` and `MoveCommandsOn` can enable or grey them together.
        framTimer2 = Loc::NamedTagged(new QGroupBox(pictureMove[1]), "framTimer2", 0);
        auto *timer = new QHBoxLayout(framTimer2);
        chkTimerUse2 = Loc::NamedTagged(new QCheckBox(framTimer2), "chkTimerUse2", 520);
        lblTimer2 = Loc::NamedTagged(new QLabel(framTimer2), "lblTimer2", 521);
        txtTimer2 = Loc::NamedTagged(new QLineEdit(framTimer2), "txtTimer2", 0);
        txtTimer2->setFixedWidth(Twips::ToPx(600));
        txtTimer2->installEventFilter(this);
        timer->addWidget(chkTimerUse2);
        timer->addWidget(lblTimer2);
        timer->addWidget(txtTimer2);
        connect(chkTimerUse2, &QCheckBox::clicked, this, &PositionWindow::chkTimerUse2_Click);
        chkNoSqMcr2 = Loc::NamedTagged(new QCheckBox(pictureMove[1]), "chkNoSqMcr2", 517);
        cmdSelectMove = Loc::NamedTagged(new QPushButton(pictureMove[1]), "cmdSelectMove", 511);
        cmdStop2 = Loc::NamedTagged(new QPushButton(pictureMove[1]), "cmdStop2", 515);
        cmdTempStop2 = Loc::NamedTagged(new QPushButton(pictureMove[1]), "cmdTempStop2", 514);
        connect(cmdSelectMove, &QPushButton::clicked, this, &PositionWindow::cmdSelectMove_Click);
        connect(cmdStop2, &QPushButton::clicked, this, &PositionWindow::cmdStop2_Click);
        connect(cmdTempStop2, &QPushButton::clicked, this, &PositionWindow::cmdTempStop2_Click);
        // The move-way frame spans the start and end rows, to the right of both sliders.
        g->addWidget(framMoveWay, 0, 4, 2, 1);
        g->addWidget(chkRepeat2, 0, 5);
        g->addWidget(chkNoSqMcr2, 1, 5);
        g->addWidget(framTimer2, 2, 0, 1, 4);
        g->addWidget(cmdSelectMove, 2, 4);
        g->addWidget(cmdStop2, 2, 5);
        g->addWidget(cmdTempStop2, 2, 6);
    }

    // Panel 2: group move.
    {
        auto *g = new QGridLayout(pictureMove[2]);
        lblGroupNo = Loc::NamedTagged(new QLabel(pictureMove[2]), "lblGroupNo", 550);
        lblGrpNo = Loc::NamedTagged(new QLabel(pictureMove[2]), "lblGrpNo", 0);
        lblGrpNo->setAlignment(Qt::AlignCenter);
        lblGrpNo->setFixedWidth(Twips::ToPx(600));
        lblGrpNo->setFrameShape(QFrame::Panel);
        lblGrpNo->setFrameShadow(QFrame::Sunken);
        paint(lblGrpNo, true);
        sldrGrpNo = Loc::NamedTagged(new QSlider(Qt::Horizontal, pictureMove[2]), "sldrGrpNo", 0);
        // Group numbers run from 1 to 99, the same range on the slider and the spin box.
        sldrGrpNo->setRange(1, 99);
        UpDown2 = Loc::NamedTagged(new QSpinBox(pictureMove[2]), "UpDown2", 0);
        UpDown2->setRange(1, 99);
        UpDown2->setFixedWidth(Twips::ToPx(300));
        // Each control writes the label and mirrors the other under a `QSignalBlocker`, so the
        // mirrored update does not come back and loop.
        connect(sldrGrpNo, &QSlider::valueChanged, this, [this](int v) {
            lblGrpNo->setText(QString::number(v));
            const QSignalBlocker b(UpDown2);
            UpDown2->setValue(v);
        });
        connect(UpDown2, &QSpinBox::valueChanged, this, [this](int v) {
            lblGrpNo->setText(QString::number(v));
            const QSignalBlocker b(sldrGrpNo);
            sldrGrpNo->setValue(v);
        });
        cmdGrpMove = Loc::NamedTagged(new QPushButton(pictureMove[2]), "cmdGrpMove", 511);
        cmdGrpMoveStop = Loc::NamedTagged(new QPushButton(pictureMove[2]), "cmdGrpMoveStop", 525);
        connect(cmdGrpMove, &QPushButton::clicked, this, &PositionWindow::cmdGrpMove_Click);
        connect(cmdGrpMoveStop, &QPushButton::clicked, this, &PositionWindow::cmdGrpMoveStop_Click);
        g->addWidget(lblGroupNo, 0, 0);
        g->addWidget(lblGrpNo, 0, 1);
        g->addWidget(UpDown2, 0, 2);
        g->addWidget(sldrGrpNo, 0, 3);
        g->addWidget(cmdGrpMove, 1, 0);
        g->addWidget(cmdGrpMoveStop, 1, 1, 1, 3);
    }

    // Below the panels: the position reached and the home button.
    auto *bottom = new QHBoxLayout();
    lblReachedCaption = Loc::NamedTagged(new QLabel(tab), "lblReachedCaption", 507);
    lblReachedNo = Loc::NamedTagged(new QLabel(tab), "lblReachedNo", 0);
    lblReachedNo->setFixedWidth(Twips::ToPx(600));
    lblReachedNo->setFrameShape(QFrame::Panel);
    lblReachedNo->setFrameShadow(QFrame::Sunken);
    imgHomeGreen = Loc::NamedTagged(new QLabel(tab), "imgHomeGreen", 0);
    imgHomeGreen->setFixedSize(Twips::ToPx(240), Twips::ToPx(240));
    // The corner radius is half the 240-twip size (120), so the green mark is drawn as a round
    // dot. It stays hidden until `ShowHomeGreen(true)`.
    imgHomeGreen->setStyleSheet(QStringLiteral("background-color: #00c000; border-radius: %1px;").arg(Twips::ToPx(120)));
    imgHomeGreen->hide();
    cmdHome = Loc::NamedTagged(new QPushButton(tab), "cmdHome", 542);
    connect(cmdHome, &QPushButton::clicked, this, &PositionWindow::cmdHome_Click);
    bottom->addWidget(lblReachedCaption);
    bottom->addWidget(lblReachedNo);
    bottom->addWidget(imgHomeGreen);
    bottom->addStretch();
    bottom->addWidget(cmdHome);
    v->addLayout(bottom);

    // One timer serves the dwell of both the list and the range move; `ArmDwellTimer` starts it
    // and `timerMove_Timer` stops it after each tick.
    timerMove = new QTimer(this);
    timerMove->setObjectName(QStringLiteral("timerMove"));
    connect(timerMove, &QTimer::timeout, this, &PositionWindow::timerMove_Timer);
    // Each click on a tab of SSTabCommand re-applies the program-mode rule to the sequence-macro
    // boxes.
    connect(SSTabCommand, &QTabWidget::tabBarClicked, this, [this] { SSTabCommand_Click(); });
}

// The move-test part of loading the window.
void PositionWindow::loadMoveTab()
{
    // `setChecked` does not emit `clicked`, so the click handler is called by hand to show panel
    // 0; the same holds below for `chkTimerUse_Click`, `optMoveWay_Click` and
    // `chkTimerUse2_Click`.
    optMoveMethod[0]->setChecked(true);
    optMoveMethod_Click(0);
    const int w = kMoveListWidth;
    flgdProgram->setColumnWidth(0, Twips::ToPx(w / 10));
    // Worked number: w / 10 is 900 twips (an integer division, before the cast) for the title
    // column, and cw = round(900 × 9 / 15) = 540. Each list column gets 540 − 10 = 530 twips, so
    // with 15 list columns the table takes 900 + 15 × 530 = 8850 of the 9000 twips.
    const int cw = static_cast<int>(std::lround(static_cast<double>(w / 10) * 9 / 15));
    for (int c = 1; c <= kListColumns; ++c)
        flgdProgram->setColumnWidth(c, Twips::ToPx(cw - 10));
    flgdProgram->setRowHeight(0, Twips::ToPx(350));
    // The row title takes two lines, written smaller where a word is still
    // wider than its column.
    flgdProgram->setRowHeight(1, Twips::ToPx(450));
    // The fixed height is the two rows (350 + 450 twips) plus 30 twips.
    flgdProgram->setFixedHeight(Twips::ToPx(830));
    flgdProgram->setFixedWidth(Twips::ToPx(w) + 4);
    // The row title comes from the string table, and `TextFit::ShrinkCell` fits it into column 0.
    flgdProgram->item(1, 0)->setText(Platform::ResText(523));
    TextFit::ShrinkCell(flgdProgram, flgdProgram->model()->index(1, 0));
    {
        // Signals are blocked so placing the first cell calls neither `flgdProgram_LeaveCell` nor
        // the row-snapping slot.
        const QSignalBlocker b(flgdProgram);
        flgdProgram->setCurrentCell(1, 1);
    }
    txtEdit2->clear();
    MoveFirstFlag = true;

    optSelectMode[0]->setChecked(true);
    chkRepeat->setChecked(false);
    chkTimerUse->setChecked(false);
    // Both dwell boxes start at "10" with their tick boxes cleared, so they start greyed.
    txtTimer->setText(QStringLiteral("10"));
    chkTimerUse_Click();
    optMoveWay[0]->setChecked(true);
    optMoveWay_Click(0);
    // This comes after `optMoveWay_Click`, which narrows the range to start..start; the default
    // range 1 to 10 is shown last.
    showRange(1, 10);
    chkRepeat2->setChecked(false);
    chkTimerUse2->setChecked(false);
    txtTimer2->setText(QStringLiteral("10"));
    chkTimerUse2_Click();
    // The label is set as well, because `setValue(1)` emits nothing when the slider already holds
    // 1.
    sldrGrpNo->setValue(1);
    lblGrpNo->setText(QStringLiteral("1"));
    // The program-mode rule for the sequence-macro boxes is applied once at load, then again on
    // each tab click.
    SSTabCommand_Click();
}

// ---------------------------------------------------------------- choices

void PositionWindow::optMoveMethod_Click(int index)
{
    // Only the chosen panel is shown. The group move (index 2) also hides the reached-position
    // caption and number.
    for (int i = 0; i < 3; ++i)
        pictureMove[i]->setVisible(i == index);
    lblReachedCaption->setVisible(index != 2);
    lblReachedNo->setVisible(index != 2);
}

void PositionWindow::SSTabCommand_Click()
{
    // In program mode every list and range move goes without the
    // position's sequence macro.
    const bool prg = App().PrgModeFlag;
    // Outside program mode the boxes are only shown again, never unticked, so a tick forced in
    // program mode stays until the user clears it.
    for (QCheckBox *c : {chkNoSqMcr1, chkNoSqMcr2}) {
        if (prg)
            c->setChecked(true);
        c->setVisible(!prg);
    }
}

void PositionWindow::optMoveWay_Click(int index)
{
    // Index 0 keeps the end controls and the dwell and repeat controls usable; index 1 greys them.
    const bool continual = index == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{lblEndPosiNo, sldrEndPosiNo, updownEndPosiNo})
        w->setEnabled(continual);
    // Changing the way narrows the range to its start; for example, 3 to 10 becomes 3 to 3.
    const int start = MoveRules::NumberOf(lblStartPosiNo->text());
    showRange(start, start);
    paint(lblEndPosiNo, continual);
    for (QWidget *w : std::initializer_list<QWidget *>{chkTimerUse2, framTimer2, chkRepeat2})
        w->setEnabled(continual);
    // With index 1 the dwell label and box are greyed. With index 0 they come back only if the
    // tick box is set.
    if (!continual)
        dwellEnabled(lblTimer2, txtTimer2, false);
    else if (chkTimerUse2->isChecked())
        dwellEnabled(lblTimer2, txtTimer2, true);
}

// The controls' signals are blocked while they are set, so showing a range
// never runs startChanged or endChanged again.
void PositionWindow::showRange(int start, int end)
{
    // Each loop picks the start or end value by comparing the control's pointer.
    for (QSlider *s : {sldrStartPosiNo, sldrEndPosiNo}) {
        const QSignalBlocker b(s);
        s->setValue(s == sldrStartPosiNo ? start : end);
    }
    for (QSpinBox *u : {updownStartPosiNo, updownEndPosiNo}) {
        const QSignalBlocker b(u);
        u->setValue(u == updownStartPosiNo ? start : end);
    }
    // The labels are set last, and they hold the range the rest of the window reads.
    lblStartPosiNo->setText(QString::number(start));
    lblEndPosiNo->setText(QString::number(end));
}

void PositionWindow::startChanged(int start)
{
    // The old range is read from the labels, because the moved control already holds the new
    // value. `MoveRules::StartMoved` gets the new start and the move-way choice and returns the
    // range to show.
    const MoveRules::Range now{MoveRules::NumberOf(lblStartPosiNo->text()), MoveRules::NumberOf(lblEndPosiNo->text())};
    const MoveRules::Range r = MoveRules::StartMoved(now, start, optMoveWay[1]->isChecked());
    showRange(r.start, r.end);
}

void PositionWindow::endChanged(int end)
{
    // This mirrors `startChanged` for the end; `MoveRules::EndMoved` may change either end, and
    // both ends are shown again.
    const MoveRules::Range now{MoveRules::NumberOf(lblStartPosiNo->text()), MoveRules::NumberOf(lblEndPosiNo->text())};
    const MoveRules::Range r = MoveRules::EndMoved(now, end, optMoveWay[1]->isChecked());
    showRange(r.start, r.end);
}

// The label, the box's enabled state and its colour always change together.
void PositionWindow::dwellEnabled(QLabel *label, QLineEdit *box, bool on)
{
    label->setEnabled(on);
    box->setEnabled(on);
    paint(box, on);
}

void PositionWindow::chkTimerUse_Click()
{
    const bool on = chkTimerUse->isChecked();
    dwellEnabled(lblTimer, txtTimer, on);
    // Clearing either tick box stops the timer, which the list and range moves share, and zeroes
    // its interval, so a dwell already running ends at once.
    if (!on) {
        timerMove->stop();
        timerMove->setInterval(0);
    }
}

void PositionWindow::chkTimerUse2_Click()
{
    const bool on = chkTimerUse2->isChecked();
    dwellEnabled(lblTimer2, txtTimer2, on);
    if (!on) {
        timerMove->stop();
        timerMove->setInterval(0);
    }
}

// ---------------------------------------------------------------- move list

void PositionWindow::cmdInp1toF_Click()
{
    // Fills each list cell with its own column number: 1 in column 1, 2 in column 2, and so on.
    for (int c = 1; c <= kListColumns; ++c)
        flgdProgram->item(1, c)->setText(QString::number(c));
}

void PositionWindow::cmdDataClear_Click()
{
    // Empties every list cell; the header row and the title column are left alone.
    for (int c = 1; c <= kListColumns; ++c)
        flgdProgram->item(1, c)->setText(QString());
}

void PositionWindow::flgdProgramEdit2(int keyCode)
{
    // The column is clamped, so a current column of 0, or of −1 when no cell is current, opens the
    // editor on column 1.
    const int col = std::clamp(flgdProgram->currentColumn(), 1, kListColumns);
    QTableWidgetItem *cell = flgdProgram->item(1, col);
    const MoveRules::EditorStart start = MoveRules::EditorStartText(keyCode, cell->text());
    // `MoveRules::EditorStartText` decides from the key and the cell's text whether the editor's
    // text is replaced. When it is not, the editor keeps the text it already had.
    if (start.replace) {
        txtEdit2->setText(start.text);
        txtEdit2->setCursorPosition(int(start.text.size()));
    }
    // The rectangle is in viewport coordinates and is mapped into panel 0, the editor's parent, so
    // the editor covers the cell exactly.
    const QRect r = flgdProgram->visualItemRect(cell);
    const QPoint at = flgdProgram->viewport()->mapTo(pictureMove[0], r.topLeft());
    txtEdit2->setGeometry(at.x(), at.y(), r.width(), r.height());
    txtEdit2->show();
    // Raised so it sits above the table, then focused, so the next keys go to the editor.
    txtEdit2->raise();
    txtEdit2->setFocus();
}

void PositionWindow::Edit2KeyCode(int qtKey)
{
    // Moving focus to the table commits through `eventFilter`'s focus-in branch. The direct call
    // then finds the editor hidden and returns, or it commits if no focus event came. `DoEvents`
    // flushes pending events before the current cell moves.
    auto commit = [this] {
        flgdProgram->setFocus();
        flgdProgram_GotFocus();
        Platform::DoEvents();
    };
    const int col = flgdProgram->currentColumn();
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        commit();
        // Enter and Right go to the next column and wrap from the last back to column 1; for
        // example, column 4 goes to 5.
        flgdProgram->setCurrentCell(1, col >= kListColumns ? 1 : col + 1);
        break;
    case Qt::Key_Left:
        commit();
        // Left stops at column 1, but the edit is still committed.
        if (col > 1)
            flgdProgram->setCurrentCell(1, col - 1);
        break;
    case Qt::Key_Escape:
        // Escape hides the editor without writing the cell. Its text is not cleared, so the next
        // `flgdProgramEdit2` may show it again if `EditorStartText` does not replace it.
        txtEdit2->hide();
        flgdProgram->setFocus();
        break;
    default:
        break;
    }
}

void PositionWindow::flgdProgram_GotFocus()
{
    // Acts only while the editor is open. It commits into the current column (clamped to
    // 1..kListColumns) with `MoveRules::CommitByFocus`, then hides the editor and clears its text.
    if (txtEdit2->isHidden())
        return;
    const MoveRules::CellCommit c = MoveRules::CommitByFocus(txtEdit2->text());
    if (QTableWidgetItem *cell = flgdProgram->item(1, std::clamp(flgdProgram->currentColumn(), 1, kListColumns)))
        cell->setText(c.cell);
    txtEdit2->hide();
    txtEdit2->clear();
}

void PositionWindow::flgdProgram_LeaveCell(int row, int col)
{
    // Acts only when an editor is open and the cell being left is a list cell. Header cells and
    // columns past the list are ignored.
    if (txtEdit2->isHidden() || row != 1 || col < 1 || col > kListColumns)
        return;
    // The text goes into the cell being left, not the new current one, using
    // `MoveRules::CommitByLeaving`; that rule can also ask for a beep.
    const MoveRules::CellCommit c = MoveRules::CommitByLeaving(txtEdit2->text());
    flgdProgram->item(row, col)->setText(c.cell);
    if (c.beep)
        Platform::Beep();
    txtEdit2->hide();
}

// Returns true to swallow the key. Enter writes back the text that `MoveRules::CommitDwell`
// returns, beeps if asked, and moves focus to the repeat box of the same panel.
bool PositionWindow::dwellKey(QLineEdit *box, int key)
{
    if (key == MoveRules::kKeyEnter) {
        const MoveRules::DwellCommit c = MoveRules::CommitDwell(box->text());
        box->setText(c.text);
        if (c.beep)
            Platform::Beep();
        (box == txtTimer ? chkRepeat : chkRepeat2)->setFocus();
        return true;
    }
    // Tab always passes: a full box must not keep the focus.
    if (key == 0 || key == MoveRules::kKeyTab)
        return false;
    // Any other key with a code is swallowed unless `MoveRules::DwellAccepts` allows it at the
    // box's current text length.
    return !MoveRules::DwellAccepts(key, int(box->text().size()));
}

bool PositionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The teach tab's filter sees every event first; an event it consumes never reaches the move
    // tab's handling.
    if (teachEvent(watched, event))
        return true;
    // Focus coming back to the table, for example from a mouse click, commits an open editor. The
    // event then goes on as usual.
    if (watched == flgdProgram && event->type() == QEvent::FocusIn)
        flgdProgram_GotFocus();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    // On the table, any key with a code other than Tab opens the editor with that key. Tab and
    // keys without a code pass, so focus can still leave the table.
    if (watched == flgdProgram) {
        const int code = keyCodeOf(k);
        if (code == 0 || code == MoveRules::kKeyTab)
            return false;
        flgdProgramEdit2(code);
        return true;
    }
    if (watched == txtEdit2) {
        // Tab commits and goes on as Enter does, Shift+Tab as Left, as in
        // the editors of the position and program grids: what is typed next
        // lands in the cell reached, not after the number in this one.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // `Input::IsBackTab` separates Shift+Tab from Tab.
            Edit2KeyCode(Input::IsBackTab(k) ? Qt::Key_Left : Qt::Key_Return);
            return true;
        }
        // Navigation keys are handled by `Edit2KeyCode` and swallowed here, so the line edit never
        // sees them.
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
        case Qt::Key_Left:
        case Qt::Key_Escape:
            Edit2KeyCode(k->key());
            return true;
        default:
            break;
        }
        // Keys without a code, such as Up and Down, pass to the line edit. The rest are swallowed
        // unless `MoveRules::ListEditorAccepts` allows them at the current text length.
        const int code = keyCodeOf(k);
        if (code == 0)
            return false;
        return !MoveRules::ListEditorAccepts(code, int(txtEdit2->text().size()));
    }
    // Both dwell boxes share `dwellKey`; it tells them apart by pointer.
    if (watched == txtTimer || watched == txtTimer2)
        return dwellKey(static_cast<QLineEdit *>(watched), keyCodeOf(k));
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- command sets

void PositionWindow::MoveCommandsOn()
{
    // The range dwell controls return only under conditions: the tick box only with move way 0
    // chosen, and the box only if ticked. The dwell labels are not touched here.
    for (int i = 2; i >= 0; --i)
        optMoveMethod[static_cast<size_t>(i)]->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdMove, cmdInp1toF, cmdDataClear, optSelectMode[1],
                                                       optSelectMode[0], chkTimerUse, txtTimer, chkRepeat,
                                                       chkNoSqMcr1, cmdHome, cmdSelectMove, chkNoSqMcr2, chkRepeat2})
        w->setEnabled(true);
    if (optMoveWay[0]->isChecked())
        chkTimerUse2->setEnabled(true);
    if (chkTimerUse2->isChecked())
        txtTimer2->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{framMoveWay, optMoveWay[0], optMoveWay[1], lblRepMovStart,
                                                       lblRepMovEnd, lblStartPosiNo, lblEndPosiNo, updownStartPosiNo,
                                                       updownEndPosiNo, sldrStartPosiNo, sldrEndPosiNo, cmdGrpMove,
                                                       lblGrpNo, UpDown2, sldrGrpNo})
        w->setEnabled(true);
    flgdProgram->setEnabled(true);
}

void PositionWindow::MoveCommandsOff()
{
    // The three method radios are switched off, so the panel cannot change during a run.
    for (int i = 2; i >= 0; --i)
        optMoveMethod[static_cast<size_t>(i)]->setEnabled(false);
    // The dwell box of the range move goes off too (it comes back with its
    // Timer box), so nothing of the tab is editable during a run.
    for (QWidget *w : std::initializer_list<QWidget *>{
             cmdMove, cmdInp1toF, cmdDataClear, optSelectMode[1], optSelectMode[0], chkTimerUse, txtTimer, chkRepeat,
             chkNoSqMcr1, cmdHome, cmdSelectMove, chkNoSqMcr2, chkRepeat2, chkTimerUse2, txtTimer2, framMoveWay,
             optMoveWay[0], optMoveWay[1], lblRepMovStart, lblRepMovEnd, lblStartPosiNo, lblEndPosiNo,
             updownStartPosiNo, updownEndPosiNo, sldrStartPosiNo, sldrEndPosiNo, cmdGrpMove, lblGrpNo, UpDown2,
             sldrGrpNo})
        w->setEnabled(false);
    // The table goes off too, so no cell can be opened for editing during a run.
    flgdProgram->setEnabled(false);
}

// ---------------------------------------------------------------- buttons

void PositionWindow::cmdMove_Click() { MoveTest::StartMove(*this, MoveTest::Method::List); }
// Each start button hands this window, as the MoveTest face, to `MoveTest::StartMove` with its own
// method.
void PositionWindow::cmdSelectMove_Click() { MoveTest::StartMove(*this, MoveTest::Method::Range); }
void PositionWindow::cmdGrpMove_Click() { MoveTest::StartMove(*this, MoveTest::Method::Group); }

// The stop and pause buttons only record a request, and only while their
// method's start button is off (a run, or another long operation). A stop
// button also ends the tab's wait for rest (the home return's too: it has
// no stop button of its own).
void PositionWindow::cmdStop_Click()
{
    MoveTest::StopButton(MoveState);
    if (!cmdMove->isEnabled())
        MoveState.ListMoveStop = true;
}
void PositionWindow::cmdTmpStop_Click()
{
    if (!cmdMove->isEnabled())
        MoveState.ListMovePause = true;
}
void PositionWindow::cmdStop2_Click()
{
    MoveTest::StopButton(MoveState);
    if (!cmdSelectMove->isEnabled())
        MoveState.RangeMoveStop = true;
}
void PositionWindow::cmdTempStop2_Click()
{
    if (!cmdSelectMove->isEnabled())
        MoveState.RangeMovePause = true;
}
// Unlike the list and range stops, the group stop always sets the link's `GrpMoveStop`, whatever
// state its start button is in.
void PositionWindow::cmdGrpMoveStop_Click()
{
    MoveTest::StopButton(MoveState);
    Comm::Link().GrpMoveStop = true;
}

void PositionWindow::cmdHome_Click() { MoveTest::HomeButton(*this); }

// The timer is stopped after the tick, so it fires once for each arming, and a start made inside
// the tick is undone as well.
void PositionWindow::timerMove_Timer()
{
    MoveTest::TimerMoveTick(MoveState);
    timerMove->stop();
}

// ---------------------------------------------------------------- MoveTest::Face

QString PositionWindow::ListCell(int col)
{
    // A column outside the table has no item and gives an empty string.
    const QTableWidgetItem *cell = flgdProgram->item(1, col);
    return cell ? cell->text() : QString();
}
// Step mode is the second select-mode radio.
bool PositionWindow::ListStepMode() { return optSelectMode[1]->isChecked(); }
bool PositionWindow::ListRepeat() { return chkRepeat->isChecked(); }
bool PositionWindow::ListSkipSm() { return chkNoSqMcr1->isChecked(); }
// The dwell is passed as its tick state and its raw text; the text is not read as a number here.
MoveTest::DwellBox PositionWindow::ListDwell() { return {chkTimerUse->isChecked(), txtTimer->text()}; }

// A running list move greys only the table. When the run ends, the dwell tick box comes back, the
// dwell box comes back only if ticked, and the table comes back.
void PositionWindow::ListRunning(bool running)
{
    if (running) {
        flgdProgram->setEnabled(false);
        return;
    }
    chkTimerUse->setEnabled(true);
    if (chkTimerUse->isChecked())
        txtTimer->setEnabled(true);
    flgdProgram->setEnabled(true);
}

QString PositionWindow::StartText() { return lblStartPosiNo->text(); }
QString PositionWindow::EndText() { return lblEndPosiNo->text(); }
// The step way is the second move-way radio, the one that greys the end of the range.
bool PositionWindow::RangeStepWay() { return optMoveWay[1]->isChecked(); }
bool PositionWindow::RangeRepeat() { return chkRepeat2->isChecked(); }
bool PositionWindow::RangeSkipSm() { return chkNoSqMcr2->isChecked(); }
MoveTest::DwellBox PositionWindow::RangeDwell() { return {chkTimerUse2->isChecked(), txtTimer2->text()}; }

// The range dwell tick box and box are greyed at the start of a range run; `MoveCommandsOn` brings
// them back on its own conditions.
void PositionWindow::RangeStarting()
{
    chkTimerUse2->setEnabled(false);
    txtTimer2->setEnabled(false);
}

QString PositionWindow::GroupText() { return lblGrpNo->text(); }
void PositionWindow::ShowReached(const QString &text) { lblReachedNo->setText(text); }
void PositionWindow::ShowHomeGreen(bool shown) { imgHomeGreen->setVisible(shown); }

// A zero or negative time only stops the timer. A positive one sets the interval and restarts the
// count from now.
void PositionWindow::ArmDwellTimer(int ms)
{
    if (ms <= 0) {
        timerMove->stop();
        return;
    }
    timerMove->setInterval(ms);
    timerMove->start();
}

// Switches tabs 0 and 2 of SSTabCommand together; the other tabs are left as they are.
void PositionWindow::DataTeachTabsEnabled(bool enabled)
{
    SSTabCommand->setTabEnabled(0, enabled);
    SSTabCommand->setTabEnabled(2, enabled);
}

// Switches the home, range and list start buttons; the group start button is not among them.
void PositionWindow::MoveButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {cmdHome, cmdSelectMove, cmdMove})
        b->setEnabled(enabled);
}
