/*
 * The options dialog: a tabbed form for the serial port number and whether the port stays open,
 * the display unit, the rounding of half pulses and the language. The constructor builds the
 * widgets and ends with Form_Load, which fills them from Options::LoadChoice. OK reads them back
 * through choice() and passes them to Options::ApplyOk before accepting. Key presses in the port
 * box pass through Options::PortKeyFilter, so at most one digit from 0 to 3 can be typed.
 * ShowOptionsDialog runs the dialog modally, then refreshes the position window's texts and
 * reports a language change.
 */
#include "app/OptionsDialog.h"

#include "core/AppState.h"
#include "core/Shell.h"
#include "ui/common/Localize.h"
#include "core/FixedText.h"
#include "ui/common/Widgets.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "ui/posi/PositionWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// A pair of option buttons on a page of their own, exclusive as a pair.
QWidget *pairPage(std::array<QRadioButton *, 2> &opts, const char *name,
                  const QString &t0, int id0, const QString &t1, int id1)
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    // The group is owned by the page, so the two buttons exclude only each other and not the pairs
    // on the other pages.
    auto *group = new QButtonGroup(page);
    opts[0] = Loc::NamedTagged(new QRadioButton(t0), name, id0);
    opts[1] = Loc::NamedTagged(new QRadioButton(t1), name, id1);
    // The "index" property holds each button's place in its pair: 0 for the first, 1 for the
    // second.
    opts[0]->setProperty("index", 0);
    opts[1]->setProperty("index", 1);
    for (QRadioButton *o : opts) {
        group->addButton(o);
        box->addWidget(o);
    }
    box->addStretch();
    return page;
}
} // namespace

OptionsDialog::OptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    Loc::Tagged(this, 2509);
    setWindowTitle(QStringLiteral("オプション"));

    SSTabOption = new QTabWidget(this);
    SSTabOption->setObjectName(QStringLiteral("SSTabOption"));

    auto *portPage = new QWidget;
    auto *grid = new QGridLayout(portPage);
    grid->addWidget(Loc::NamedTagged(new QLabel(QStringLiteral("ポート番号")), "lblPortNo", 2510), 0, 0);
    txtPortNo = new QLineEdit;
    txtPortNo->setObjectName(QStringLiteral("txtPortNo"));
    // A length of one and the key filter together keep the box to a single character.
    txtPortNo->setMaxLength(1);
    txtPortNo->setMaximumWidth(40);
    txtPortNo->setContextMenuPolicy(Qt::NoContextMenu);
    // The dialog's eventFilter sees this box's key presses before the box does.
    txtPortNo->installEventFilter(this);
    Input::SetIMEStatus(txtPortNo, false);
    grid->addWidget(txtPortNo, 0, 1);
    chkPortOccupy = Loc::NamedTagged(new QCheckBox(QStringLiteral("ポートを開いたままにする")), "chkPortOccupy", 2511);
    grid->addWidget(chkPortOccupy, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    SSTabOption->addTab(portPage, QStringLiteral("RS-232C"));
    SSTabOption->addTab(pairPage(optDisplayUnit, "optDisplayUnit", QStringLiteral("パルス"), 2512,
                                 QStringLiteral("mm"), 2513),
                        QStringLiteral("ポジション"));
    SSTabOption->addTab(pairPage(optRoundUp, "optRoundUp", QStringLiteral("0.5パルスは切り上げる"), 2514,
                                 QStringLiteral("0.5パルスは切り捨てる"), 2515),
                        QStringLiteral("単位"));
    SSTabOption->addTab(pairPage(optLanguege, "optLanguege", QStringLiteral("日本語"), 2516,
                                 QStringLiteral("English"), 2517),
                        QStringLiteral("言語"));

    cmdOK = Loc::NamedTagged(new QPushButton(QStringLiteral("OK")), "cmdOK", 2518);
    cmdApply = Loc::NamedTagged(new QPushButton(QStringLiteral("適用")), "cmdApply", 2519);
    cmdCancel = Loc::NamedTagged(new QPushButton(QStringLiteral("キャンセル")), "cmdCancel", 150);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &OptionsDialog::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &OptionsDialog::cmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &OptionsDialog::cmdCancel_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    auto *top = new QVBoxLayout(this);
    top->addWidget(SSTabOption);
    top->addLayout(buttons);
    resize(360, 220);

    Form_Load();
}

void OptionsDialog::Form_Load()
{
    Loc::SetCaptionFromRes(this);
    // Tabs 0 to 3 take strings 2505 to 2508; where a string is empty, the tab keeps its built-in
    // caption.
    for (int i = 0; i < 4; ++i) {
        const QString t = Platform::ResText(2505 + i);
        if (!t.isEmpty())
            SSTabOption->setTabText(i, t);
    }
    const Options::Choice c = Options::LoadChoice();
    txtPortNo->setText(c.portText);
    // First buttons mean Japanese, pulse and rounding up. So language 1 checks Japanese and any
    // other value checks English, mmUnit checks mm, and roundUp checks the round-up button.
    optLanguege[c.language == 1 ? 0 : 1]->setChecked(true);
    optDisplayUnit[c.mmUnit ? 1 : 0]->setChecked(true);
    optRoundUp[c.roundUp ? 0 : 1]->setChecked(true);
    chkPortOccupy->setChecked(c.portOccupy);
}

Options::Choice OptionsDialog::choice() const
{
    Options::Choice c;
    c.portText = txtPortNo->text();
    c.portOccupy = chkPortOccupy->isChecked();
    // The pair is exclusive, so "pulse not checked" means mm is checked.
    c.mmUnit = !optDisplayUnit[0]->isChecked();
    c.roundUp = optRoundUp[0]->isChecked();
    c.language = optLanguege[0]->isChecked() ? 1 : 2;
    return c;
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPortNo && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Keys become the ASCII codes PortKeyFilter expects: 13 for Return or Enter, 8 for
        // Backspace, otherwise the first character's code. Keys with no text are passed on
        // unfiltered.
        int code = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            code = 13;
        else if (k->key() == Qt::Key_Backspace)
            code = 8;
        else if (!k->text().isEmpty())
            code = k->text().at(0).unicode();
        else
            return QDialog::eventFilter(watched, event);   // arrows, Delete, Tab
        // A zero means refuse, and returning true swallows the press. With "2" in the box, typing
        // "3" is swallowed because the box is not empty; typing "5" into an empty box is swallowed
        // as outside 0 to 3. Enter is always swallowed here.
        if (Options::PortKeyFilter(txtPortNo->text(), code) == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::cmdOK_Click()
{
    // ApplyOk runs before accept, so LanguageChange is already set when ShowOptionsDialog checks
    // it.
    Options::ApplyOk(choice());
    accept();
}

void OptionsDialog::cmdApply_Click() { reject(); }
void OptionsDialog::cmdCancel_Click() { reject(); }

namespace Options {

void ShowOptionsDialog(QWidget *owner)
{
    OptionsDialog dlg(owner);
    Platform::Dialogs::ExecModal(dlg);
    // A new unit changes the input range shown for the grid's cell and the
    // teaching tab's present positions.
    if (auto *posi = qobject_cast<PositionWindow *>(Shell::Get().PosiForm()))
        posi->ShowSettingTextsAgain();
    // Strings 420 and 421 tell the user about the language switch that ApplyOk recorded.
    if (App().LanguageChange)
        Platform::Dialogs::MsgBox(Platform::ResLines({420, 421}));
}

} // namespace Options
