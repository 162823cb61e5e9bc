/*
 * Lets the user pick a program number from a two-column list of numbers and step counts. The
 * choice goes back through AppState: OK stores SelProgNo and clears ProgNoCancel, and the
 * constructor sets ProgNoCancel so every other exit counts as a cancel. The step column shows the
 * counts read from the controller when online and known, and each program's maximum otherwise. It
 * opens on SelProgNo when that is in range and on 1 when not. The label always shows the number of
 * the current row, and OK takes it from column 0.
 */
#include "ui/prog/ProgramNumberDialog.h"

#include "core/AppState.h"
#include "link/CommandState.h"
#include "platform/StringTable.h"
#include "prog/CommandList.h"
#include "ui/common/Localize.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using Platform::ResText;

ProgramNumberDialog::ProgramNumberDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgramNumberDialog"));
    setWindowTitle(ResText(453).trimmed());
    // One row for each program, row i holding program i + 1.
    flgdProgNo = new QStandardItemModel(Programs::kProgramCount, 2, this);
    flgdProgNoView = new QTableView(this);
    flgdProgNoView->setObjectName(QStringLiteral("flgdProgNo"));
    flgdProgNoView->setModel(flgdProgNo);
    flgdProgNoView->setSelectionBehavior(QAbstractItemView::SelectRows);
    flgdProgNoView->setSelectionMode(QAbstractItemView::SingleSelection);
    flgdProgNoView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons; it does not walk the list's cells.
    flgdProgNoView->setTabKeyNavigation(false);
    flgdProgNoView->verticalHeader()->hide();
    lblProgNoCap = new QLabel(ResText(453).trimmed(), this);
    lblProgNoCap->setObjectName(QStringLiteral("lblProgNoCap"));
    lblProgNo = new QLabel(this);
    lblProgNo->setObjectName(QStringLiteral("lblProgNo"));
    lblRemainingSteps = Loc::NamedTagged(new QLabel(this), "lblRemainingSteps", 0);
    lblRemainingStepCount = Loc::NamedTagged(new QLabel(this), "lblRemainingStepCount", 0);
    cmdProgNoOk = Loc::NamedTagged(new QPushButton(this), "cmdProgNoOk", 1015);
    cmdProgNoCancel = Loc::NamedTagged(new QPushButton(this), "cmdProgNoCancel", 1404);
    connect(cmdProgNoOk, &QPushButton::clicked, this, &ProgramNumberDialog::cmdProgNoOk_Click);
    connect(cmdProgNoCancel, &QPushButton::clicked, this, &ProgramNumberDialog::cmdProgNoCancel_Click);
    // The number shown is the one OK takes, however the row was reached
    // (a click, the arrow keys).
    connect(flgdProgNoView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid())
                    lblProgNo->setText(QString::number(i.row() + 1));
            });
    connect(flgdProgNoView, &QTableView::doubleClicked, this, &ProgramNumberDialog::cmdProgNoOk_Click);

    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(lblProgNoCap);
    numberRow->addWidget(lblProgNo);
    numberRow->addStretch();
    auto *stepsRow = new QHBoxLayout;
    stepsRow->addWidget(lblRemainingSteps);
    stepsRow->addWidget(lblRemainingStepCount);
    stepsRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProgNoOk);
    buttons->addWidget(cmdProgNoCancel);
    auto *top = new QVBoxLayout(this);
    top->addWidget(flgdProgNoView, 1);
    top->addLayout(numberRow);
    top->addLayout(stepsRow);
    top->addLayout(buttons);
    resize(260, 420);
    // Runs after the tagged widgets exist, so their captions are set too.
    Loc::SetCaptionFromRes(this);

    flgdProgNo->setHeaderData(0, Qt::Horizontal, ResText(711));
    for (int n = 1; n <= Programs::kProgramCount; ++n) {
        auto *no = new QStandardItem(QString::number(n));
        no->setTextAlignment(Qt::AlignCenter);
        flgdProgNo->setItem(n - 1, 0, no);
    }
    // The step column is filled before the opening row is chosen.
    DispStepNo();
    // Clearing first means SelectProgNo always moves the current row, which keeps the label in
    // step.
    ProgNoGrid_ClearCurrentCell();
    const int sel = App().SelProgNo;
    // An out-of-range SelProgNo, such as 0, opens the list on program 1.
    SelectProgNo(sel >= 1 && sel <= Programs::kProgramCount ? sel : 1);
    // Leaving by anything but OK (Cancel, Esc, the close box) is Cancel.
    App().ProgNoCancel = true;
}

void ProgramNumberDialog::DispStepNo()
{
    const auto &cmds = Comm::Commands();
    // Offline, or with counts not yet read, the column shows the maximum and its header says so.
    const bool stored = !App().OfflineFlag && cmds.ProgStepCountKnown;
    flgdProgNo->setHeaderData(1, Qt::Horizontal, ResText(stored ? 712 : 715));
    for (int n = 1; n <= Programs::kProgramCount; ++n) {
        // ProgStepCount is indexed by the 1-based program number, the same index the write flow
        // stores into.
        const int steps = stored ? cmds.ProgStepCount[static_cast<size_t>(n)] : Programs::GetProgStepMax(n);
        auto *item = new QStandardItem(QString::number(steps));
        item->setTextAlignment(Qt::AlignCenter);
        flgdProgNo->setItem(n - 1, 1, item);
    }
}

void ProgramNumberDialog::ProgNoGrid_ClearCurrentCell() { flgdProgNoView->setCurrentIndex(QModelIndex()); }

int ProgramNumberDialog::CurrentProgNo() const
{
    const QModelIndex i = flgdProgNoView->currentIndex();
    // The number is read from column 0's text; 0 means no current row, and OK then does nothing.
    return i.isValid() ? flgdProgNo->item(i.row(), 0)->text().toInt() : 0;
}

void ProgramNumberDialog::SelectProgNo(int progNo)
{
    // Column 1 is made current; with row selection the whole row is highlighted anyway.
    const QModelIndex i = flgdProgNo->index(progNo - 1, 1);
    flgdProgNoView->setCurrentIndex(i);
    flgdProgNoView->scrollTo(i);
    lblProgNo->setText(QString::number(progNo));
}

void ProgramNumberDialog::cmdProgNoOk_Click()
{
    const int n = CurrentProgNo();
    // With no row chosen, OK leaves the dialog open and the flag unchanged.
    if (n < 1)
        return;
    App().SelProgNo = n;
    App().ProgNoCancel = false;
    accept();
}

void ProgramNumberDialog::cmdProgNoCancel_Click()
{
    App().ProgNoCancel = true;
    reject();
}

void ProgramNumberDialog::closeEvent(QCloseEvent *e)
{
    // A close after accept keeps the OK result; any other close marks a cancel.
    if (result() != QDialog::Accepted)
        App().ProgNoCancel = true;
    QDialog::closeEvent(e);
}
