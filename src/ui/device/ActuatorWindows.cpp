/*
 * Two actuator dialogs share one body: an axis-count list and four axis frames, each with size,
 * speed and stroke lists and a with-PG box, plus caution lines. DeviceWindowBase builds them,
 * fills the lists through DeviceList and ActLists, and rebuilds the later lists when a size or
 * speed is picked or typed and left. The offline window is modal and reports Cancel and Back
 * through flags that ShowDeviceSetting reads. The online window is destroyed on close and runs the
 * change-and-write sequence, refusing to close during it. Both windows store a choice through
 * TakeChoice.
 */
#include "ui/device/ActuatorWindows.h"

#include "core/AppState.h"
#include "core/CommandSets.h"
#include "link/Engine.h"
#include "ui/common/FileReads.h"
#include "ui/common/Forms.h"
#include "ui/device/DeviceWrite.h"
#include "ui/common/Localize.h"
#include "ui/common/OnScreen.h"
#include "core/Num.h"
#include "core/Twips.h"
#include "ui/common/Widgets.h"
#include "core/Shell.h"
#include "paradata/DevSetting.h"
#include "paradata/DeviceList.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "paradata/StdPara.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QBoxLayout>
#include <QGridLayout>

#include <limits>

namespace {

// The size, speed and stroke lists are editable, so a value that is not among the items can still
// be typed.
QComboBox *editableCombo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // A typed text is taken as it stands; it never becomes a list item.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void showCombo(QComboBox *box, const ActLists::Combo &c)
{
    // No signal of the box fires while it is cleared and refilled. Each item carries its index as
    // data.
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < c.items.size(); ++i)
        box->addItem(c.items[i], i);
    // findText gives -1 when c.text is not an item, so nothing is selected; the next line still
    // shows the text, so a typed value survives the refill.
    box->setCurrentIndex(box->findText(c.text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(c.text);
}

// Reads a list back in the form ActLists takes: every item text and the text now in the edit
// field, whether typed or picked.
ActLists::Combo comboOf(const QComboBox *box)
{
    ActLists::Combo c;
    for (int i = 0; i < box->count(); ++i)
        c.items << box->itemText(i);
    c.text = box->currentText();
    return c;
}

// A stroke text as the candidate takes it: a whole number of the 16-bit
// range, blanks around it allowed; nothing for any other text ("12.5"
// would be kept as 12, "100x" as 100).
std::optional<int16_t> strokeOf(const QComboBox *box)
{
    const auto whole = Num::WholeOf(box->currentText(), std::numeric_limits<int16_t>::min(),
                                    std::numeric_limits<int16_t>::max(), false);
    if (!whole)
        return std::nullopt;
    // The range check above makes this narrowing exact.
    return int16_t(*whole);
}

} // namespace

// ---------------------------------------------------------------- shared body

DeviceWindowBase::DeviceWindowBase(Variant v, QWidget *parent) : QDialog(parent), m_variant(v)
{
    // Asks for a title bar, a system menu and a close box only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    lblDeviceExplanation = new QLabel(this);
    lblDeviceExplanation->setObjectName(QStringLiteral("lblDeviceExplanation"));
    lblAxisSelect = Loc::Tagged(new QLabel(QStringLiteral("Axis Setting"), this), 1421);
    lblAxisSelect->setObjectName(QStringLiteral("lblAxisSelect"));
    // A list, not a text: a typed count would match no item.
    comboAxisSelect = new QComboBox(this);
    comboAxisSelect->setObjectName(QStringLiteral("comboAxisSelect"));
    // activated fires only on a user's pick. SelectAxisCount calls this slot itself after it sets
    // an index.
    connect(comboAxisSelect, &QComboBox::activated, this, &DeviceWindowBase::comboAxisSelect_Click);

    // The frames must exist before the layout below places them.
    for (int a = 0; a < 4; ++a)
        buildAxis(a);

    cmdDeviceSet = Loc::Tagged(new QPushButton(QStringLiteral("OK"), this), 1403);
    cmdDeviceSet->setObjectName(QStringLiteral("cmdDeviceSet"));
    cmdDeviceCancel = Loc::Tagged(new QPushButton(QStringLiteral("Cancel"), this), 1404);
    cmdDeviceCancel->setObjectName(QStringLiteral("cmdDeviceCancel"));
    // Neither window has a default button.
    cmdDeviceSet->setAutoDefault(false);
    cmdDeviceCancel->setAutoDefault(false);

    const int ids[3] = {1504, 1505, 1506};
    QLabel **labels[3] = {&Label1, &Label2, &Label3};
    // These are the three caution lines, which ShowCautions shows or hides together. Word wrap
    // keeps long texts inside the fixed width.
    for (int i = 0; i < 3; ++i) {
        *labels[i] = Loc::Tagged(new QLabel(this), ids[i]);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        (*labels[i])->setWordWrap(true);
    }

    // The design's arrangement, sized from the texts: the explanation and the
    // axis count on top, the four axis frames two by two with the buttons in
    // a column at their right, the caution lines below.
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(Twips::ToPx(120), Twips::ToPx(120), Twips::ToPx(120), Twips::ToPx(120));
    top->addWidget(lblDeviceExplanation);
    auto *count = new QHBoxLayout;
    count->addWidget(lblAxisSelect);
    count->addWidget(comboAxisSelect);
    count->addStretch();
    top->addLayout(count);
    auto *middle = new QHBoxLayout;
    auto *frames = new QGridLayout;
    for (int a = 0; a < 4; ++a)
        frames->addWidget(framAxis[a], a / 2, a % 2);
    middle->addLayout(frames, 1);
    m_buttons = new QVBoxLayout;
    m_buttons->addWidget(cmdDeviceSet);
    m_buttons->addWidget(cmdDeviceCancel);
    // The stretch keeps the buttons at the top of their column.
    m_buttons->addStretch();
    middle->addLayout(m_buttons);
    top->addLayout(middle);
    for (QLabel *l : {Label1, Label2, Label3})
        top->addWidget(l);
    // The window takes its layout's size and cannot be resized. Hiding the caution lines shrinks
    // it.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds axis a's frame. It holds an enable box that is never shown but still drives the panel,
// and a panel with the three labelled lists, the with-PG box and two further boxes that stay
// hidden.
void DeviceWindowBase::buildAxis(int a)
{
    framAxis[a] = Loc::Tagged(new QGroupBox(QStringLiteral("AXIS%1").arg(a + 1), this), 1405 + a);
    framAxis[a]->setObjectName(QStringLiteral("framAxis%1").arg(a + 1));
    auto *frameBox = new QVBoxLayout(framAxis[a]);

    // The enable box stays invisible. Its checked state records whether the axis is on, and
    // SetAxisEnable and enabledInWindow use it.
    chkAxisEnable[a] = Loc::Tagged(new QCheckBox(QStringLiteral("AXIS ENABLE"), framAxis[a]), 1409);
    chkAxisEnable[a]->setObjectName(QStringLiteral("chkAxisEnable%1").arg(a));
    chkAxisEnable[a]->setEnabled(false);
    chkAxisEnable[a]->setVisible(false);

    auto *panel = new QWidget(framAxis[a]);
    PictureAxis[a] = panel;
    panel->setObjectName(QStringLiteral("PictureAxis%1").arg(a + 1));
    frameBox->addWidget(panel);
    // The frame keeps its size while the panel inside is hidden.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy keep = panel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    panel->setSizePolicy(keep);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    const int labelIds[3] = {1410, 1411, 1412};
    const char *labelTexts[3] = {"SIZE", "SPEED", "STROKE"};
    const char *labelNames[3] = {"lblDeviceSize", "lblDeviceSpeed", "lblDeviceStroke"};
    const char *comboNames[3] = {"comboDeviceSize", "comboDeviceSpeed", "comboDeviceStroke"};
    // These texts show until LoadAxes or a rebuild replaces them.
    const char *designTexts[3] = {" 28", "H", "100"};
    std::array<QLabel *, 4> *labels[3] = {&lblDeviceSize, &lblDeviceSpeed, &lblDeviceStroke};
    std::array<QComboBox *, 4> *combos[3] = {&comboDeviceSize, &comboDeviceSpeed, &comboDeviceStroke};
    for (int i = 0; i < 3; ++i) {
        QLabel *l = Loc::Tagged(new QLabel(QLatin1String(labelTexts[i]), panel), labelIds[i]);
        l->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(labelNames[i])).arg(a));
        (*labels[i])[a] = l;
        QComboBox *c = editableCombo(panel, QStringLiteral("%1%2").arg(QLatin1String(comboNames[i])).arg(a));
        c->setEditText(QLatin1String(designTexts[i]));
        c->setMinimumWidth(Twips::ToPx(1560));
        // Focus usually sits in the list's line edit, so both the list and the line edit get the
        // filter. eventFilter then sees focus leave either one.
        c->installEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
        (*combos[i])[a] = c;
        grid->addWidget(l, i, 0);
        grid->addWidget(c, i, 1);
    }
    // A size or speed pick goes to its own slot with the axis index. The stroke list has no such
    // connection.
    connect(comboDeviceSize[a], &QComboBox::activated, this, [this, a] { comboDeviceSize_Click(a); });
    connect(comboDeviceSpeed[a], &QComboBox::activated, this, [this, a] { comboDeviceSpeed_Click(a); });

    chkDevPgUse[a] = Loc::Tagged(new QCheckBox(QStringLiteral("with PG"), panel), 1413);
    chkDevPgUse[a]->setObjectName(QStringLiteral("chkDevPgUse%1").arg(a));
    // The with-PG box keeps its row while hidden, so the frames stay even.
    QSizePolicy pgKeep = chkDevPgUse[a]->sizePolicy();
    pgKeep.setRetainSizeWhenHidden(true);
    chkDevPgUse[a]->setSizePolicy(pgKeep);
    grid->addWidget(chkDevPgUse[a], 3, 0, 1, 2);
    chkDevVType[a] = Loc::Tagged(new QCheckBox(QStringLiteral("V-TYPE"), panel), 1414);
    chkDevVType[a]->setObjectName(QStringLiteral("chkDevVType%1").arg(a));
    chkNewOrOld[a] = Loc::Tagged(new QCheckBox(QStringLiteral("OLD TYPE"), panel), 1417);
    chkNewOrOld[a]->setObjectName(QStringLiteral("chkNewOrOld%1").arg(a));
    for (QCheckBox *b : {chkDevVType[a], chkNewOrOld[a]}) {
        b->setEnabled(false);
        b->setVisible(false);
    }
}

void DeviceWindowBase::ShowCautions(bool on)
{
    for (QLabel *l : {Label1, Label2, Label3})
        l->setVisible(on);
}

// Takes a snapshot of axis a's lists in the order size, speed, stroke.
ActLists::AxisCombos DeviceWindowBase::Combos(int a) const
{
    return {comboOf(comboDeviceSize[a]), comboOf(comboDeviceSpeed[a]), comboOf(comboDeviceStroke[a])};
}

void DeviceWindowBase::ShowCombos(int a, const ActLists::AxisCombos &c)
{
    // m_rebuilding makes listChanged and eventFilter ignore what the refill triggers. The old
    // value is restored, not cleared, so a refill nested inside another keeps the outer one's
    // mark.
    const bool was = m_rebuilding;
    m_rebuilding = true;
    showCombo(comboDeviceSize[a], c.size);
    showCombo(comboDeviceSpeed[a], c.speed);
    showCombo(comboDeviceStroke[a], c.stroke);
    m_rebuilding = was;
}

void DeviceWindowBase::setPanel(int a, bool on)
{
    PictureAxis[a]->setEnabled(on);
    PictureAxis[a]->setVisible(on);
}

bool DeviceWindowBase::enabledInWindow(int a) const { return chkAxisEnable[a]->isChecked(); }

// The size the lists are checked against: the actuator setting for the online window, the device
// setting for the offline one.
QString DeviceWindowBase::checkedSize(int a) const
{
    const auto &s = Paradata();
    return m_variant == Variant::Online ? s.ActuatorSetting.ActuatorSize[a] : s.DevSetting.DevSize[a];
}

// Sets the hidden box with its signal blocked, then runs the click handler directly so the panel
// follows. When the box already has that state nothing happens, so a repeated call does not reload
// the lists.
void DeviceWindowBase::SetAxisEnable(int a, bool on)
{
    if (chkAxisEnable[a]->isChecked() == on)
        return;
    {
        const QSignalBlocker block(chkAxisEnable[a]);
        chkAxisEnable[a]->setChecked(on);
    }
    chkAxisEnable_Click(a);
}

// Index 0..3 stands for 1..4 axes. The slot runs even when the index did not change.
void DeviceWindowBase::SelectAxisCount(int index)
{
    {
        const QSignalBlocker block(comboAxisSelect);
        comboAxisSelect->setCurrentIndex(index);
    }
    comboAxisSelect_Click();
}

void DeviceWindowBase::comboAxisSelect_Click()
{
    // Item index plus one is the axis count; for example, index 1 gives n = 2, so axes 0 and 1 are
    // shown and enabled and axes 2 and 3 are hidden and disabled. With no current item (index -1),
    // n is 0 and every axis is hidden.
    const int n = comboAxisSelect->currentIndex() + 1;
    for (int a = 0; a < 4; ++a) {
        if (a < n) {
            PictureAxis[a]->setVisible(true);
            SetAxisEnable(a, true);
            ReloadActuatorCombosAxis(a);
        } else {
            PictureAxis[a]->setVisible(false);
            SetAxisEnable(a, false);
        }
    }
}

void DeviceWindowBase::chkAxisEnable_Click(int a)
{
    // Indexes outside the four axes are ignored.
    if (a < 0 || a > 3)
        return;
    // A checked axis gets its panel back and its lists refilled from the device list. An unchecked
    // axis has its panel hidden and disabled.
    if (chkAxisEnable[a]->isChecked()) {
        setPanel(a, true);
        ReloadActuatorCombosAxis(a);
    } else {
        setPanel(a, false);
    }
}

// The lists are refilled only when reading axis a's device list returns 0; otherwise they keep
// what they show.
void DeviceWindowBase::ReloadActuatorCombosAxis(int a)
{
    if (DeviceList::ReadNQzDeviceListOfAxis(a) == 0)
        SetActuatorCombosAxis(a);
}

// Reads the whole device list once. On any non-zero result, none of the four axes is touched.
void DeviceWindowBase::SetActuatorCombos()
{
    if (DeviceList::ReadNQzDeviceList() != 0)
        return;
    for (int a = 0; a < 4; ++a)
        SetActuatorCombosAxis(a);
}

void DeviceWindowBase::SetActuatorCombosAxis(int a)
{
    // The current texts go to ActLists together with the size to check and the axis's enable
    // state. The rewritten lists are then shown, and the PG box is updated, with the vertical
    // check offline only.
    ActLists::AxisCombos c = Combos(a);
    ActLists::SetActuatorCombosAxis(a, c, checkedSize(a), enabledInWindow(a));
    ShowCombos(a, c);
    updatePgBox(a, m_variant == Variant::Offline);
}

// A size change checks the vertical case only in the offline window. A speed change never checks
// it.
void DeviceWindowBase::ActSizeChange(int a) { listChanged(a, ActLists::ActSizeChange, m_variant == Variant::Offline); }

void DeviceWindowBase::ActSpeedChange(int a) { listChanged(a, ActLists::ActSpeedChange, false); }

// Nothing happens while a refill runs. A disabled axis is forced off and its panel hidden instead
// of rebuilt. Otherwise the lists are read, passed to the given ActLists rebuild, and shown again.
void DeviceWindowBase::listChanged(int a, void (*rebuild)(int, ActLists::AxisCombos &), bool checkVertical)
{
    if (m_rebuilding)
        return;
    if (!enabledInWindow(a)) {
        SetAxisEnable(a, false);
        setPanel(a, false);
        return;
    }
    ActLists::AxisCombos c = Combos(a);
    rebuild(a, c);
    ShowCombos(a, c);
    updatePgBox(a, checkVertical);
}

void DeviceWindowBase::updatePgBox(int a, bool checkVertical)
{
    // The stored PG tick of axis a is passed in. When PgBoxFor returns nothing, the box keeps its
    // state.
    const auto box = ActLists::PgBoxFor(Combos(a), Paradata().ActuatorSetting.ActuatorWithPG[a], checkVertical);
    if (!box)
        return;
    chkDevPgUse[a]->setVisible(box->visible);
    chkDevPgUse[a]->setChecked(box->ticked);
}

// Fills the count list with four resource texts whose data 0..3 is the count minus one, then gives
// each used axis its device-setting texts. textsBeforeEnable sets the order. When true (offline),
// the texts are written first, so enabling the axis rebuilds the lists around them. When false
// (online), the axis is enabled first, and the device-setting texts are then written over what the
// reload showed.
void DeviceWindowBase::LoadAxes(bool textsBeforeEnable)
{
    const AppState &app = App();
    comboAxisSelect->clear();
    for (int k = 0; k < 4; ++k)
        comboAxisSelect->addItem(Platform::ResText(220 + k), k);
    // The caution lines only when positions are shown in millimetres.
    ShowCautions(app.DispMmUnit);

    const auto &d = Paradata().DevSetting;
    for (int a = 0; a < 4; ++a) {
        const bool used = !app.AxisNotUsed[a];
        if (!textsBeforeEnable)
            SetAxisEnable(a, used);
        if (used) {
            comboDeviceSize[a]->setEditText(d.DevSize[a]);
            comboDeviceSpeed[a]->setEditText(d.DevSpeed[a]);
            comboDeviceStroke[a]->setEditText(QString::number(d.DevStroke[a]));
        }
        if (textsBeforeEnable)
            SetAxisEnable(a, used);
    }
    // Every PG box starts enabled and visible. updatePgBox may hide it again during the rebuilds
    // below.
    for (int a = 0; a < 4; ++a) {
        chkDevPgUse[a]->setEnabled(true);
        chkDevPgUse[a]->setVisible(true);
    }
    // Clamping keeps the index in 0..3; for example, an AxisCount of 0 selects index 0 and 6
    // selects index 3. The full refill then runs after the count has shown or hidden the axes.
    SelectAxisCount(std::clamp(app.AxisCount, 1, 4) - 1);
    SetActuatorCombos();
}

// Works in two passes. Every stroke not skipped is checked first, so a bad stroke stores nothing
// at all. Only then are the texts, stroke, type flags and PG tick written. An empty skip array, as
// the online window passes, checks and writes all four axes.
bool DeviceWindowBase::TakeChoice(const std::array<bool, 4> &skip)
{
    std::array<int16_t, 4> strokes{};
    for (int a = 0; a < 4; ++a) {
        if (skip[a])
            continue;
        const auto stroke = strokeOf(comboDeviceStroke[a]);
        if (!stroke) {
            DevSetting::ShowModelNotChosen();
            return false;
        }
        strokes[a] = *stroke;
    }
    auto &s = Paradata();
    auto &c = s.ActuatorSetting;
    // The series is set on all four axes, including skipped ones.
    for (int a = 0; a < 4; ++a)
        s.StdPrmSeries[a] = QStringLiteral("QZ");
    for (int a = 0; a < 4; ++a) {
        if (skip[a])
            continue;
        c.ActuatorSize[a] = comboDeviceSize[a]->currentText();
        c.ActuatorSpeed[a] = comboDeviceSpeed[a]->currentText();
        c.ActuatorStroke[a] = strokes[a];
        c.NewTypeFlag[a] = true;
        c.ActuatorVertical[a] = true;
        c.ActuatorWithPG[a] = chkDevPgUse[a]->isChecked();
    }
    return true;
}

// LostFocus of the size and speed lists. The lists after them are built
// again only for a text typed in: passing through would otherwise put the
// PC's speed, stroke and PG tick over what the user chose.
bool DeviceWindowBase::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && !m_rebuilding) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // The list's own drop-down, or another window, is no leaving.
        const bool leaves = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        for (int a = 0; a < 4 && leaves; ++a) {
            // Either the list or its line edit may be the watched object, because both carry the
            // filter.
            const auto owns = [watched](QComboBox *c) { return watched == c || watched == c->lineEdit(); };
            if (owns(comboDeviceSize[a]) && typedInto(comboDeviceSize[a]))
                ActSizeChange(a);
            else if (owns(comboDeviceSpeed[a]) && typedInto(comboDeviceSpeed[a]))
                ActSpeedChange(a);
        }
    }
    return QDialog::eventFilter(watched, e);
}

bool DeviceWindowBase::typedInto(const QComboBox *box)
{
    // Showing a list's text, and picking an item, clear the mark.
    return box->lineEdit() && box->lineEdit()->isModified();
}

// ---------------------------------------------------------------- OfflineActuatorWindow

OfflineActuatorWindow::OfflineActuatorWindow(QWidget *parent) : DeviceWindowBase(Variant::Offline, parent)
{
    setObjectName(QStringLiteral("OfflineActuatorWindow"));
    Loc::SetTag(this, QStringLiteral("1401"));
    Loc::SetTag(lblDeviceExplanation, QStringLiteral("1402"));
    cmdDeviceBack = Loc::Tagged(new QPushButton(QStringLiteral("BACK"), this), 48);
    cmdDeviceBack->setObjectName(QStringLiteral("cmdDeviceBack"));
    cmdDeviceBack->setAutoDefault(false);
    // OK sits at 0 and Cancel at 1, so Back goes after them and before the stretch.
    m_buttons->insertWidget(2, cmdDeviceBack);
    connect(cmdDeviceSet, &QPushButton::clicked, this, &OfflineActuatorWindow::cmdDeviceSet_Click);
    connect(cmdDeviceCancel, &QPushButton::clicked, this, &OfflineActuatorWindow::cmdDeviceCancel_Click);
    connect(cmdDeviceBack, &QPushButton::clicked, this, &OfflineActuatorWindow::cmdDeviceBack_Click);
    // Runs in the constructor, so the start-up and no-back flags must be set before the window is
    // created.
    Form_Load();
}

void OfflineActuatorWindow::Form_Load()
{
    // Placed 500 twips right and down from the active child's top-left corner, when there is a
    // child.
    if (QWidget *child = Forms::ActiveChild()) {
        const QPoint p = child->mapToGlobal(QPoint(0, 0));
        move(p.x() + Twips::ToPx(500), p.y() + Twips::ToPx(500));
    }
    Loc::SetCaptionFromRes(this);
    // Both outcome flags start cleared, so a flag left from an earlier showing cannot be read as
    // this one's answer.
    DevCancelFlag = false;
    DevFlags().DevWinBack = false;
    const bool startup = DevFlags().DevWinStartup;
    // At start-up Cancel is hidden and disabled. Back goes when DevWinNoBack is set.
    cmdDeviceCancel->setEnabled(!startup);
    cmdDeviceCancel->setVisible(!startup);
    const bool noBack = DevFlags().DevWinNoBack;
    cmdDeviceBack->setEnabled(!noBack);
    cmdDeviceBack->setVisible(!noBack);
    LoadAxes(true);
    adjustSize();
    OnScreen::KeepInside(this);
}

void OfflineActuatorWindow::cmdDeviceSet_Click()
{
    AppState &app = App();
    // The axis count must be one of the list's items, not a typed text.
    const int index = comboAxisSelect->currentIndex();
    if (index < 0 || comboAxisSelect->currentText() != comboAxisSelect->itemText(index)) {
        DevSetting::ShowModelNotChosen();
        return;
    }
    // Item data is 0..3, so n is 1..4. pattern marks each axis at or beyond n as unused; for
    // example, n = 2 gives {false, false, true, true}.
    const int n = comboAxisSelect->itemData(index).toInt() + 1;
    std::array<bool, 4> pattern{};
    for (int a = 0; a < 4; ++a)
        pattern[a] = a >= n;
    std::array<bool, 4> skip = app.AxisNotUsed;
    bool takeCount = false;
    // The question comes only when the pattern differs from the axes in use. Yes takes the new
    // count and skips by it. No keeps the old skip and the old count.
    if (pattern != app.AxisNotUsed) {
        const auto answer = Platform::Dialogs::MsgBox(
            Platform::ResLines({1151, 1152}), Platform::MsgButtons::YesNo,
            Platform::MsgIcon::None, Platform::ResText(1150));
        if (answer == Platform::MsgAnswer::Yes) {
            takeCount = true;
            skip = pattern;
        }
    }
    if (!TakeChoice(skip))
        return;
    // The count is stored only after TakeChoice succeeds, so a refused stroke leaves both the
    // count and the axis pattern as they were.
    if (takeCount) {
        app.AxisNotUsed = pattern;
        app.AxisCount = n;
    }
    done(QDialog::Accepted);
}

void OfflineActuatorWindow::cmdDeviceCancel_Click()
{
    // ShowDeviceSetting reads this flag after the dialog returns and answers -1.
    DevCancelFlag = true;
    done(QDialog::Rejected);
}

void OfflineActuatorWindow::cmdDeviceBack_Click()
{
    // Back is reported through DevWinBack, and ShowDeviceSetting turns it into -2.
    DevFlags().DevWinBack = true;
    done(QDialog::Rejected);
}

// The close box arrives here too: QDialog turns a close of the shown window
// into reject() and keeps the window when it is still shown afterwards.
void OfflineActuatorWindow::reject()
{
    // At start-up the window is left only by OK or Back.
    if (DevFlags().DevWinStartup)
        return;
    // Otherwise leaving without OK takes nothing, as Cancel does.
    cmdDeviceCancel_Click();
}

// ---------------------------------------------------------------- OnlineActuatorWindow

OnlineActuatorWindow::OnlineActuatorWindow(QWidget *parent) : DeviceWindowBase(Variant::Online, parent)
{
    setObjectName(QStringLiteral("OnlineActuatorWindow"));
    // Every close ends the window, and the next opening builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("アクチュエータ設定"));
    Loc::SetTag(this, QStringLiteral("1501"));
    Loc::SetTag(lblDeviceExplanation, QStringLiteral("1420"));
    // The OK button loses its tag and stays hidden. The online window offers Change and Write and
    // Detail Edit instead.
    Loc::SetTag(cmdDeviceSet, QString());
    cmdDeviceSet->setEnabled(false);
    cmdDeviceSet->setVisible(false);
    cmdPrmCtWrite = Loc::NamedTagged(new QPushButton(QStringLiteral("Change and Write"), this), "cmdPrmCtWrite", 1503);
    cmdDetail = Loc::NamedTagged(new QPushButton(QStringLiteral("Detail Edit"), this), "cmdDetail", 1502);
    for (QPushButton *b : {cmdPrmCtWrite, cmdDetail})
        b->setAutoDefault(false);
    // The button column becomes OK (hidden), Change and Write, Detail Edit, Cancel, then the
    // stretch.
    m_buttons->insertWidget(1, cmdPrmCtWrite);
    m_buttons->insertWidget(2, cmdDetail);
    connect(cmdPrmCtWrite, &QPushButton::clicked, this, &OnlineActuatorWindow::cmdPrmCtWrite_Click);
    connect(cmdDetail, &QPushButton::clicked, this, &OnlineActuatorWindow::cmdDetail_Click);
    connect(cmdDeviceCancel, &QPushButton::clicked, this, &OnlineActuatorWindow::cmdDeviceCancel_Click);
    Form_Load();
}

void OnlineActuatorWindow::Form_Load()
{
    // Placed 500 twips right and down from the main window's position.
    if (QWidget *m = Shell::Get().MainWidget())
        move(m->x() + Twips::ToPx(500), m->y() + Twips::ToPx(500));
    Paradata().KeepAxisMask = true;
    Loc::SetCaptionFromRes(this);
    LoadAxes(false);
    adjustSize();
    OnScreen::KeepInWorkArea(this);
}

// The three command buttons and all four frames are switched together. The count list and the
// hidden OK button are left as they are.
void OnlineActuatorWindow::setOwnCommands(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(cmdPrmCtWrite), static_cast<QWidget *>(cmdDeviceCancel),
                       static_cast<QWidget *>(cmdDetail), static_cast<QWidget *>(framAxis[0]),
                       static_cast<QWidget *>(framAxis[1]), static_cast<QWidget *>(framAxis[2]),
                       static_cast<QWidget *>(framAxis[3])})
        w->setEnabled(on);
}

void OnlineActuatorWindow::OnlineActuatorCommandsOff() { setOwnCommands(false); }
void OnlineActuatorWindow::OnlineActuatorCommandsOn() { setOwnCommands(true); }

void OnlineActuatorWindow::cmdPrmCtWrite_Click()
{
    AppState &app = App();
    const int index = comboAxisSelect->currentIndex();
    DeviceWrite::Window w;
    // An index of -1 (no item) gives a count of 0.
    w.axisCount = index >= 0 ? comboAxisSelect->itemData(index).toInt() + 1 : 0;
    // DeviceWrite takes the choice for all four axes through this callback and can hide the window
    // through the next one.
    w.takeChoice = [this] { return TakeChoice({}); };
    w.hide = [this] { hide(); };

    // The write reads the controller's parameters over the parameter set:
    // values changed in the parameter window are asked about first, and
    // kept, with this window open, when the user says so.
    if (!Shell::Get().ParameterChangesMayGo())
        return;
    // While m_writing is set, reject and closeEvent refuse to close the window, so it stays open
    // until the write returns.
    m_writing = true;
    app.BusyFlag = true;
    OnlineActuatorCommandsOff();
    CommandSets::DisableCommandsOfAllWindows();
    const bool parametersRead = DeviceWrite::ChangeAndWrite(w);

    // The closing steps, on every way out.
    app.BusyFlag = false;
    CommandSets::SetPosiTabEnabled(app.OfflineFlag);
    Comm::CloseCommPortIfFree();
    OnlineActuatorCommandsOn();
    CommandSets::EnableCommandsOfAllWindows();
    Shell::Get().ChangeMenuDisp(app.PrgModeFlag);
    if (parametersRead)
        Shell::Get().ShowParametersAgain();
    // The mark is cleared before close(), or the window would refuse its own close.
    m_writing = false;
    close();
}

void OnlineActuatorWindow::reject()
{
    // Escape and the close box are ignored while a write runs.
    if (!m_writing)
        QDialog::reject();
}

void OnlineActuatorWindow::closeEvent(QCloseEvent *e)
{
    if (m_writing) {
        // Ignoring the event keeps the window open. After the write, the window's own close() goes
        // through.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void OnlineActuatorWindow::cmdDetail_Click()
{
    // The request only once the setting is taken: a refused choice keeps
    // the window and opens nothing.
    if (!TakeChoice({}))
        return;
    // The flag is set and the shell is asked for the parameter window before this window closes.
    App().ShowParaWinReq = true;
    Shell::Get().RequestParameterWindow(1000);
    close();
}

void OnlineActuatorWindow::cmdDeviceSet_Click()
{
    if (TakeChoice({}))
        close();
}

void OnlineActuatorWindow::cmdDeviceCancel_Click() { close(); }

// ---------------------------------------------------------------- the opener

namespace ActuatorWindows {

// Returns -1 when Cancel was pressed and -2 when Back was pressed. Otherwise it returns 0 when the
// standard parameters were set and 1 when setting them failed. The cancel flag is checked before
// the back flag.
int ShowDeviceSetting()
{
    Paradata().KeepAxisMask = false;
    // The dialog lives on the stack and is shown modally, so its flags can still be read after it
    // returns.
    OfflineActuatorWindow dlg(Shell::Get().MainWidget());
    Platform::Dialogs::ExecModal(dlg);
    if (dlg.DevCancelFlag)
        return -1;
    if (!DevFlags().DevWinBack)
        return StdPara::SetStandardParameters() == 0 ? 0 : 1;
    return -2;
}

int ReadParaFileForDevice()
{
    Platform::FileFilter f;
    f.title = Platform::ResText(686);
    f.filter = Platform::ResText(1827);
    const QString path = Platform::Dialogs::GetOpenFileName(f);
    // -1 means the user picked no file.
    if (path.isEmpty())
        return -1;
    // A read that keeps failing is tried again. A refused file shows kOpenFailedText with the
    // reason. The result is 0 when the file was read and 1 when it was not.
    const bool read =
        FileReads::ReadOrSay([&] { return ParaFile::ReadParaFileForActuatorSetting(path); }, ParaFile::kOpenFailedText);
    return read ? 0 : 1;
}
} // namespace ActuatorWindows
