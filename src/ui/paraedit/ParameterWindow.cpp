/*
 * Builds and runs the single parameter window: a fixed layout in twips of per-axis boxes, lists
 * and option pairs, each kept in m_w by control and axis, with the fixed lists and the actuator
 * lists filled at load. ParaForm and ParaInput read and write the fields only through the window's
 * accessors, which hide whether a value sits in a box, a list entry, a list's placeholder or an
 * option pair's value label. Key presses and focus losses of every registered field pass through
 * eventFilter into Box_KeyPress and Box_LostFocus, which apply ParaInput's rules. Edits set
 * m_changed and clear a field's refused mark, and unsaved changes are offered for saving before a
 * read, a file open, the standard values or a close. A watch on the application's focus keeps
 * status panel 1 showing the input range of the field in focus.
 */
#include "ui/paraedit/ParameterWindow.h"

#include "core/AppState.h"
#include "core/BgrColor.h"
#include "core/Shell.h"
#include "core/Twips.h"
#include "link/Versions.h"
#include "paradata/DeviceList.h"
#include "paradata/ParaInput.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "ui/common/Forms.h"
#include "ui/common/Localize.h"
#include "ui/common/Widgets.h"
#include "ui/paraedit/ParameterWindowRead.h"
#include "ui/device/StrokeCalculatorDialog.h"
#include "ui/paraedit/ParaFlows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using ParaForm::Ctl;
using Platform::ResLines;
using Platform::ResText;
using Platform::Dialogs::MsgBox;

namespace {

// Held as a QPointer, so it turns null once the window is deleted (it deletes itself on close),
// and Instance then builds a new one.
QPointer<ParameterWindow> g_instance;

// Background of a locked field, set by SetGrey on both the Base (boxes) and Button (lists) colour
// roles.
constexpr quint32 kGrey = 0x00E0E0E0;
// The text of a value the check refuses (red).
constexpr quint32 kRefusedText = 0x000000FF;

// Design of the columns, in twips. The HOME, AXIS and PG columns are wider
// than first drawn: the closed AutoDrive and TYPE lists cannot show their
// entries in less, even written small. The frames on the right move over by
// what the left ones grow.
constexpr int kHomeCols[4] = {1440, 3000, 4560, 6120};
// A home field 1500 wide fits the 1560 step between the kHomeCols columns with 60 to spare, and
// the last column ends at 6120 + 1500 = 7620, inside the 7815 of the left frames.
constexpr int kHomeFieldWidth = 1500;
constexpr int kLeftFrameWidth = 7815;
// The left frames end at 120 + 7815 = 7935, so the right frames start 225 twips after them.
constexpr int kRightFrameLeft = 8160;
// Steps of 1200 between the ETC columns, which take fields 1095 wide.
constexpr int kEtcCols[4] = {1920, 3120, 4320, 5520};
constexpr int kSpCols[4] = {1560, 2880, 4200, 5520};
constexpr int kTextHeight = 270;
// Lists stand 15 twips taller than the text boxes in the same row.
constexpr int kListHeight = 285;
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1200;
// Room after an option pair's buttons for a value shown as it stands.
constexpr int kOptionValueWidth = 600;

// The ids of the fixed lists' items, in order (item data = position).
struct ListItems {
    // The list filled and the string resource ids of its entries.
    Ctl list;
    std::initializer_list<int> ids;
};
// A per-axis list is filled on all four axes, any other list once in slot 0. The comboOneAxis
// entries use the same ids as the AXIS header tags.
const ListItems kLists[] = {
    {Ctl::comboAxisAutoDrv, {641, 642}},    {Ctl::comboEtcVkOrQz, {643, 644}},
    {Ctl::comboPgFunc, {652, 653}},         {Ctl::comboZoneEnable, {655, 667, 668}},
    {Ctl::comboSoftLimit, {655, 656}},      {Ctl::comboEtcGrpEnable, {655, 656}},
    {Ctl::comboSmInTimer, {655, 656}},      {Ctl::comboAutoHome, {663, 664}},
    {Ctl::comboOneAxis, {220, 221, 222, 223}},
};

// Adds each entry with its position as item data, starting at 0, and leaves no entry chosen.
void fillList(QComboBox *c, std::initializer_list<int> ids)
{
    // Blocked so that filling the list sends none of its signals.
    const QSignalBlocker block(c);
    int position = 0;
    for (int id : ids)
        c->addItem(ResText(id), position++);
    // With no entry chosen, Text returns the placeholder, which stays empty until SetText shows a
    // value the list does not hold.
    c->setCurrentIndex(-1);
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width = kLabelWidth)
{
    auto *l = new QLabel(text, parent);
    Geometry::Place(l, left, top, width, kTextHeight);
    return l;
}

// At left 90 and 150 wide, it ends at 240, exactly where the row labels start (kLabelLeft).
QLabel *asterisk(QWidget *parent, int top)
{
    auto *l = label(parent, QStringLiteral("*"), 90, top, 150);
    l->setObjectName(QStringLiteral("lblAsterisk"));
    return l;
}

// Four centred headers AXIS1 to AXIS4, tagged 220 + axis for their localised text and named with
// the given prefix and the index 0 to 3.
void axisHeader(QWidget *parent, const char *name, const int *cols, int width, int top)
{
    for (int a = 0; a < 4; ++a) {
        auto *l = Loc::Tagged(new QLabel(QStringLiteral("AXIS%1").arg(a + 1), parent), 220 + a);
        l->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(a));
        l->setAlignment(Qt::AlignCenter);
        Geometry::Place(l, cols[a], top, width, kTextHeight);
    }
}

// A group box named and tagged for localisation, then placed in twips.
QGroupBox *frame(QWidget *parent, const char *name, int id, int left, int top, int width, int height)
{
    auto *f = Loc::NamedTagged(new QGroupBox(parent), name, id);
    Geometry::Place(f, left, top, width, height);
    return f;
}

} // namespace

// ---------------------------------------------------------------- the one window

ParameterWindow *ParameterWindow::Instance()
{
    // Built on first use. The constructor also records itself, so a window built directly becomes
    // the instance as well.
    if (!g_instance)
        g_instance = new ParameterWindow();
    return g_instance;
}

ParameterWindow *ParameterWindow::Existing() { return g_instance; }

// The layout must exist before Form_Load, which fills the lists through m_w and greys fields by
// control.
ParameterWindow::ParameterWindow(QWidget *parent) : QWidget(parent)
{
    if (!g_instance)
        g_instance = this;
    setObjectName(QStringLiteral("ParameterWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    Loc::Tagged(this, 601);
    setWindowTitle(QStringLiteral("Parameter"));
    buildLayout();
    Form_Load();
    CommandSets::Register(this);
    // Every focus change in the application reaches showInputRange, so the status panel follows
    // the field in focus even when the focus comes from another window.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { showInputRange(now); });
}

ParameterWindow::~ParameterWindow()
{
    // Its boxes go with it: neither their focus changes nor its hint stay.
    disconnect(m_focusWatch);
    dropRangeHint();
    CommandSets::Unregister(this);
    // Form_Terminate
    App().ParaWinOpen = false;
}

// Both act on ParameterCommands, which works on the existing instance rather than on this object.
void ParameterWindow::CommandsOff() { ParameterCommands::Off(); }
void ParameterWindow::CommandsOn() { ParameterCommands::On(); }

// ---------------------------------------------------------------- layout

QLineEdit *ParameterWindow::box(QWidget *parent, Ctl c, int axis, int left, int top, int width)
{
    // Every box is recorded in m_w and filtered by this window, so its keys and focus losses reach
    // eventFilter. textEdited is sent only for the user's typing and not for setText, so a value
    // shown by the program neither counts as a change nor clears a mark.
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(ParaForm::Info(c).name)).arg(axis));
    // The stroke in millimetres is right-aligned; every other box is centred.
    e->setAlignment(c == Ctl::txtAxisMmStroke ? Qt::AlignRight : Qt::AlignCenter);
    Geometry::Place(e, left, top, width, kTextHeight);
    e->installEventFilter(this);
    e->setAutoFillBackground(true);
    connect(e, &QLineEdit::textEdited, this, [this, c, axis] { userEdited(c, axis); });
    m_w[int(c)][axis] = e;
    return e;
}

QComboBox *ParameterWindow::list(QWidget *parent, Ctl c, int axis, int left, int top, int width)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(ParaForm::Info(c).name)).arg(axis));
    // An editable list takes typed text but, with NoInsert, never adds it as an entry. Its typing
    // counts as a change just as a choice does.
    if (ParaForm::Info(c).kind == ParaForm::Kind::EditList) {
        b->setEditable(true);
        b->setInsertPolicy(QComboBox::NoInsert);
        connect(b->lineEdit(), &QLineEdit::textEdited, this, [this, c, axis] { userEdited(c, axis); });
    }
    // activated is sent only for the user's choice, never for the program's setCurrentIndex.
    connect(b, &QComboBox::activated, this, [this, c, axis] { userEdited(c, axis); });
    // A value shown as it stands (no entry chosen) is written like an entry.
    QPalette pal = b->palette();
    pal.setColor(QPalette::PlaceholderText, pal.color(QPalette::ButtonText));
    b->setPalette(pal);
    Geometry::Place(b, left, top, width, kListHeight);
    b->installEventFilter(this);
    m_w[int(c)][axis] = b;
    return b;
}

// The container frame becomes m_w[c][0] and the two buttons m_opt[c][0] and m_opt[c][1], with ids
// 0 and 1 in an exclusive group. Buttons start at 0 and 1500, each 1440 wide, and the value label
// starts at 3000. That gives a width of 1935 + 1200 + 600 = 3735. A tag of 0 keeps the button's
// fixed caption.
void ParameterWindow::optionPair(QWidget *parent, Ctl c, const char *container, int top, int left,
                              const QString &first, const QString &second, int firstTag, int secondTag)
{
    auto *pic = new QFrame(parent);
    pic->setObjectName(QString::fromLatin1(container));
    Geometry::Place(pic, left, top, 1935 + 1200 + kOptionValueWidth, kListHeight);
    auto *group = new QButtonGroup(pic);
    const QString texts[2] = {first, second};
    const int tags[2] = {firstTag, secondTag};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(texts[i], pic);
        r->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(ParaForm::Info(c).name)).arg(i));
        // Only a positive tag is localised: POS and PRG pass 0 and keep their captions.
        if (tags[i] > 0)
            Loc::Tagged(r, tags[i]);
        Geometry::Place(r, i * 1500, 0, 1440, kListHeight);
        group->addButton(r, i);
        m_opt[int(c)][i] = r;
    }
    // A value that is neither button's, shown as it stands after them.
    auto *value = new QLabel(pic);
    value->setObjectName(QStringLiteral("%1Value").arg(QLatin1String(ParaForm::Info(c).name)));
    Geometry::Place(value, 3000, 0, kOptionValueWidth, kListHeight);
    value->setVisible(false);
    m_optValue[int(c)] = value;
    // The user's choice replaces that value.
    connect(group, &QButtonGroup::idClicked, this, [this, c] {
        showOptionValue(c, QString());
        userEdited(c, 0);
    });
    m_w[int(c)][0] = pic;
}

// An empty text hides the label.
void ParameterWindow::showOptionValue(Ctl c, const QString &text)
{
    if (QLabel *value = m_optValue[int(c)]) {
        value->setText(text);
        value->setVisible(!text.isEmpty());
        // The widest value (-32768) is written smaller rather than cut.
        value->setFont(QFont());
        TextFit::Shrink(value);
    }
}

void ParameterWindow::buildLayout()
{
    // The window cannot be resized: 15135 by 8970 twips.
    setFixedSize(Twips::ToPx(15135), Twips::ToPx(8970));

    // ---- HOME
    auto *home = frame(this, "framHomePara", 602, 120, 120, kLeftFrameWidth, 2175);
    axisHeader(home, "lblHomeAxis", kHomeCols, kHomeFieldWidth, 240);
    const std::pair<Ctl, const char *> homeRows[] = {
        {Ctl::txtHomeOffset, "1. OFFSET"}, {Ctl::txtHomePush, "2. PUSH"},     {Ctl::txtHomeVel, "3. VEL"},
        {Ctl::txtHomeOfsVel, "4. OFSVEL"}, {Ctl::txtHomePushVel, "5. PUSHVEL"}, {Ctl::txtHomeOrder, "6. SEQ"}};
    // The rows lie 240 apart from 480 (480, 720, ... 1680). Only the sixth row, SEQ, goes without
    // an asterisk.
    for (int r = 0; r < 6; ++r) {
        const int top = 480 + 240 * r;
        label(home, QString::fromLatin1(homeRows[r].second), kLabelLeft, top);
        if (r < 5)
            asterisk(home, top);
        for (int a = 0; a < 4; ++a)
            box(home, homeRows[r].first, a, kHomeCols[a], top, kHomeFieldWidth);
    }

    // ---- AXIS
    auto *axis = frame(this, "framAxisPara", 603, 120, 2400, kLeftFrameWidth, 3495);
    axisHeader(axis, "lblAxisParaAxis", kHomeCols, kHomeFieldWidth, 240);
    const char *axisRows[] = {"1. STROKE", "2. LEAD", "3. PULSE", "4. JOG VEL", "5. AutoDrive", "6. TYPE"};
    const int axisTops[] = {480, 780, 1080, 1380, 1680, 1980};
    for (int r = 0; r < 6; ++r) {
        label(axis, QString::fromLatin1(axisRows[r]), kLabelLeft, axisTops[r]);
        // Every AXIS row but AutoDrive (index 4) carries an asterisk.
        if (r != 4)
            asterisk(axis, axisTops[r]);
    }
    for (int a = 0; a < 4; ++a) {
        box(axis, Ctl::txtAxisMmStroke, a, kHomeCols[a], 480, kHomeFieldWidth);
        // The pulse stroke lies hidden under the millimetre stroke at the same place; it is locked
        // and greyed at the end of the layout.
        auto *hidden = box(axis, Ctl::txtAxisStroke, a, kHomeCols[a], 480, kHomeFieldWidth);
        hidden->setVisible(false);
        box(axis, Ctl::txtAxisLead, a, kHomeCols[a], 780, kHomeFieldWidth);
        box(axis, Ctl::txtAxisPulse, a, kHomeCols[a], 1080, kHomeFieldWidth);
        box(axis, Ctl::txtJogHighVel, a, kHomeCols[a], 1380, kHomeFieldWidth);
        list(axis, Ctl::comboAxisAutoDrv, a, kHomeCols[a], 1680, kHomeFieldWidth);
        list(axis, Ctl::comboEtcVkOrQz, a, kHomeCols[a], 1980, kHomeFieldWidth);
        // Below the frame's visible part: never seen.
        box(axis, Ctl::txtActuator, a, kHomeCols[a], 4000, kHomeFieldWidth)->setVisible(false);
    }
    label(axis, QStringLiteral("7. ACTUATOR"), kLabelLeft, 2340, 1320);
    asterisk(axis, 2340);
    for (int a = 0; a < 4; ++a) {
        // Axes 0 and 2 take the first column and axes 1 and 3 the third, with axes 0 and 1 in the
        // upper pair. Axis 3, for example, sits at left 4560 and top 2940. The three lists below
        // each label span 840, 900 + 660 and 1620 + 915, ending at 2535, the label's width.
        const int left = kHomeCols[a % 2 == 0 ? 0 : 2];
        const int top = (a < 2) ? 2340 : 2940;
        auto *l = Loc::Tagged(new QLabel(QStringLiteral("AXIS%1").arg(a + 1), axis), 220 + a);
        l->setObjectName(QStringLiteral("lblActuatorAxis%1").arg(a));
        Geometry::Place(l, left, top, 2535, kTextHeight);
        l->setAlignment(Qt::AlignCenter);   // clear of the row label
        list(axis, Ctl::comboActSize, a, left, top + 270, 840);
        list(axis, Ctl::comboActSpeed, a, left + 900, top + 270, 660);
        list(axis, Ctl::comboActStroke, a, left + 1620, top + 270, 915);
        auto *size = qobject_cast<QComboBox *>(m_w[int(Ctl::comboActSize)][a]);
        auto *speed = qobject_cast<QComboBox *>(m_w[int(Ctl::comboActSpeed)][a]);
        // A choice from the size or speed list rebuilds that axis's lists. Typed text is handled
        // at the focus loss instead.
        connect(size, &QComboBox::activated, this, [this, a] { ActSizeChange(a); });
        connect(speed, &QComboBox::activated, this, [this, a] { ActSpeedChange(a); });
    }
    // Created hidden and disabled; it is still among CommandButtons.
    cmdCalculate = new QPushButton(QStringLiteral("?"), axis);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    Geometry::Place(cmdCalculate, 1080, 480, 300, kTextHeight);
    cmdCalculate->setVisible(false);
    cmdCalculate->setEnabled(false);
    connect(cmdCalculate, &QPushButton::clicked, this, &ParameterWindow::cmdCalculate_Click);

    // ---- PG
    auto *pg = frame(this, "framPgPara", 604, 120, 6000, kLeftFrameWidth, 1095);
    // The PG headers are 120 wider than the fields below them.
    axisHeader(pg, "lblPgAxis", kHomeCols, kHomeFieldWidth + 120, 240);
    label(pg, QStringLiteral("1. FUNCTION"), kLabelLeft, 480);
    asterisk(pg, 480);
    label(pg, QStringLiteral("2. ALM"), kLabelLeft, 780);
    for (int a = 0; a < 4; ++a) {
        list(pg, Ctl::comboPgFunc, a, kHomeCols[a], 480, kHomeFieldWidth);
        box(pg, Ctl::txtPgAlarm, a, kHomeCols[a], 780, kHomeFieldWidth);
    }

    // ---- command tabs
    SSTabPrm = new QTabWidget(this);
    SSTabPrm->setObjectName(QStringLiteral("SSTabPrm"));
    Geometry::Place(SSTabPrm, 1320, 7320, 4455, 1455);
    struct Btn {
        QPushButton **member;
        const char *name;
        int id;
    };
    // Each row becomes one tab page with its three buttons. The member pointers are filled here,
    // so the connections below must come after the loop.
    const Btn tabs[3][3] = {
        {{&cmdReadParaFile, "cmdReadParaFile", 616}, {&cmdSaveParaFile, "cmdSaveParaFile", 617},
         {&cmdCompareFile, "cmdCompareFile", 618}},
        {{&cmdParaRead, "cmdParaRead", 613}, {&cmdParaWrite, "cmdParaWrite", 614},
         {&cmdCompareCT, "cmdCompareCT", 615}},
        {{&cmdIniPrm, "cmdIniPrm", 609}, {&cmdParaFilePrint, "cmdParaFilePrint", 607},
         {&cmdParaPrint, "cmdParaPrint", 608}},
    };
    const int lefts[3] = {240, 1680, 3120};
    for (int t = 0; t < 3; ++t) {
        auto *page = new QWidget(SSTabPrm);
        for (int b = 0; b < 3; ++b) {
            auto *button = Loc::NamedTagged(new QPushButton(page), tabs[t][b].name, tabs[t][b].id);
            button->setText(QString::fromLatin1(tabs[t][b].name));
            Geometry::Place(button, lefts[b], 240, 1095, 615);
            *tabs[t][b].member = button;
        }
        // Tab captions are left empty here and set from resources in Form_Load.
        SSTabPrm->addTab(page, QString());
    }
    connect(cmdParaRead, &QPushButton::clicked, this, &ParameterWindow::cmdParaRead_Click);
    connect(cmdParaWrite, &QPushButton::clicked, this, &ParameterWindow::cmdParaWrite_Click);
    connect(cmdCompareCT, &QPushButton::clicked, this, &ParameterWindow::cmdCompareCT_Click);
    connect(cmdCompareFile, &QPushButton::clicked, this, &ParameterWindow::cmdCompareFile_Click);
    connect(cmdReadParaFile, &QPushButton::clicked, this, &ParameterWindow::cmdReadParaFile_Click);
    connect(cmdSaveParaFile, &QPushButton::clicked, this, &ParameterWindow::cmdSaveParaFile_Click);
    connect(cmdIniPrm, &QPushButton::clicked, this, &ParameterWindow::cmdIniPrm_Click);
    connect(cmdParaPrint, &QPushButton::clicked, this, &ParameterWindow::cmdParaPrint_Click);
    connect(cmdParaFilePrint, &QPushButton::clicked, this, &ParameterWindow::cmdParaFilePrint_Click);

    // ---- ETC
    auto *etc = frame(this, "framEtcPara", 605, kRightFrameLeft, 120, 6855, 3495);
    const char *etcRows[] = {"1. HOME OUT", "2. GRP ENABLE", "3. SM TIMEOUT", "4. SM TIMER", "5. ZONE ENABLE",
                             "6. ZONE1",    "7. ZONE2",      "8. IN-P WID",   "9. HOLD TIME"};
    // Rows 8 and 9 end where their unit starts.
    for (int r = 0; r < 9; ++r)
        label(etc, QString::fromLatin1(etcRows[r]), kLabelLeft, 300 + 330 * r, r < 7 ? 1620 : 1400 - kLabelLeft);
    // The single ETC values take one field each at left 3240, 1935 wide, 330 apart like their
    // labels.
    box(etc, Ctl::txtHomeOut, 0, 3240, 300, 1935);
    list(etc, Ctl::comboEtcGrpEnable, 0, 3240, 630, 1935);
    list(etc, Ctl::comboSmInTimer, 0, 3240, 960, 1935);
    box(etc, Ctl::txtSmTimeoutTimer, 0, 3240, 1290, 1935);
    for (int a = 0; a < 4; ++a) {
        list(etc, Ctl::comboZoneEnable, a, kEtcCols[a], 1620, 1095);
        box(etc, Ctl::txtMmZone1, a, kEtcCols[a], 1950, 1095);
        // The pulse zones lie hidden under the millimetre zones, as the pulse stroke does.
        box(etc, Ctl::txtZoneSet1, a, kEtcCols[a], 1950, 1095)->setVisible(false);
        box(etc, Ctl::txtMmZone2, a, kEtcCols[a], 2280, 1095);
        box(etc, Ctl::txtZoneSet2, a, kEtcCols[a], 2280, 1095)->setVisible(false);
        box(etc, Ctl::txtInpLimit, a, kEtcCols[a], 2610, 1095);
        box(etc, Ctl::txtPushHoldTime, a, kEtcCols[a], 2940, 1095);
    }
    // The units sit between the row label and the first field, in a small
    // font so that neither covers the other.
    auto *unitPulse = label(etc, QStringLiteral("(pulse)"), 1400, 2610, 520);
    unitPulse->setObjectName(QStringLiteral("lblUnit12"));
    auto *unitMsec = label(etc, QStringLiteral("(msec)"), 1400, 2940, 520);
    unitMsec->setObjectName(QStringLiteral("lblUnit13"));
    for (QLabel *u : {unitPulse, unitMsec}) {
        QFont f = u->font();
        // Three quarters of the label font, so that "(pulse)" and "(msec)" fit in 520 twips.
        f.setPointSizeF(f.pointSizeF() * 0.75);
        u->setFont(f);
        u->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // ---- controller mode
    auto *mode = frame(this, "framCtMode", 622, kRightFrameLeft, 3840, 6855, 975);
    label(mode, QStringLiteral("1. POS/PRG"), kLabelLeft, 420);
    optionPair(mode, Ctl::optPosPrg, "PicturePosPrg", 420, 3120, QStringLiteral("POS"), QStringLiteral("PRG"), 0, 0);
    // Kept so that SetOption can switch the container off around the program's own choice, and so
    // that optPosPrg_Click can tell it from a user's click.
    PicturePosPrg = m_w[int(Ctl::optPosPrg)][0];
    for (int i = 0; i < 2; ++i)
        connect(m_opt[int(Ctl::optPosPrg)][i], &QRadioButton::clicked, this, [this, i] { optPosPrg_Click(i); });

    // ---- SP
    auto *sp = frame(this, "framSpecialPara", 606, kRightFrameLeft, 5160, 6855, 3615);
    chkSpecialParaChange = Loc::NamedTagged(new QCheckBox(sp), "chkSpecialParaChange", 619);
    chkSpecialParaChange->setText(QStringLiteral("Change SP Parameter"));
    Geometry::Place(chkSpecialParaChange, kLabelLeft, 270, 3600, kTextHeight);
    connect(chkSpecialParaChange, &QCheckBox::clicked, this, &ParameterWindow::chkSpecialParaChange_Click);
    const char *spRows[] = {"1. Auto PRG",  "2. AXIS",      "3. AUTO HOME",   "4. PG TIMER",   "5. LS TIMER",
                            "6. SOFT LIMIT", "7. EMG LOGIC", "8. ALM CLEAR", "9. PPUT Write"};
    // The gap between 1170 and 1740 leaves room for the axis headers at 1470.
    const int spTops[] = {570, 870, 1170, 1740, 2040, 2340, 2670, 2970, 3270};
    for (int r = 0; r < 9; ++r)
        label(sp, QString::fromLatin1(spRows[r]), kLabelLeft, spTops[r], 1500);
    asterisk(sp, 870);
    box(sp, Ctl::txtAutoStartPrgNo, 0, 3120, 570, 1935);
    list(sp, Ctl::comboOneAxis, 0, 3120, 870, 1935);
    // A hidden box under the axis list at the same place, locked and greyed below.
    box(sp, Ctl::txtOneAxis, 0, 3120, 870, 1935)->setVisible(false);
    list(sp, Ctl::comboAutoHome, 0, 3120, 1170, 1935);
    axisHeader(sp, "blSpAxis", kSpCols, 1215, 1470);
    for (int a = 0; a < 4; ++a) {
        box(sp, Ctl::txtPgCheckTimer, a, kSpCols[a], 1740, 1215);
        box(sp, Ctl::txtLsSerchTimer, a, kSpCols[a], 2040, 1215);
        list(sp, Ctl::comboSoftLimit, a, kSpCols[a], 2340, 1215);
        // Below the frame's visible part: never seen.
        list(sp, Ctl::comboM0Disable, a, kSpCols[a], 4200, 1215)->setVisible(false);
    }
    optionPair(sp, Ctl::optEmgLogic, "PictureEmgLogic", 2670, 3120, QStringLiteral("Logic A"),
               QStringLiteral("Logic B"), 690, 691);
    optionPair(sp, Ctl::optAlarmAutoClear, "PictureAlm1Clear", 2970, 3120, QStringLiteral("0. Disable"),
               QStringLiteral("1. Enable"), 655, 656);
    optionPair(sp, Ctl::optStopPause, "PictureStopPause", 3270, 3120, QStringLiteral("0. Disable"),
               QStringLiteral("1. Enable"), 655, 656);
    // Never read: kept out of sight like the design keeps them.
    auto *almCode = new QComboBox(sp);
    almCode->setObjectName(QStringLiteral("comboEtcAlmCode"));
    almCode->setVisible(false);
    auto *prgAutoStart = new QRadioButton(sp);
    prgAutoStart->setObjectName(QStringLiteral("optPrgAutoStart"));
    prgAutoStart->setVisible(false);

    // The SP fields and the hidden boxes start locked and grey.
    for (int a = 0; a < 4; ++a) {
        for (Ctl c : {Ctl::txtPgCheckTimer, Ctl::txtLsSerchTimer, Ctl::comboSoftLimit, Ctl::comboM0Disable,
                      Ctl::txtAxisStroke, Ctl::txtZoneSet1, Ctl::txtZoneSet2}) {
            SetEnabled(c, a, false);
            SetGrey(c, a, true);
        }
    }
    for (Ctl c : {Ctl::txtAutoStartPrgNo, Ctl::comboOneAxis, Ctl::comboAutoHome, Ctl::txtOneAxis}) {
        SetEnabled(c, 0, false);
        SetGrey(c, 0, true);
    }
    // Option pairs are only disabled: SetGrey leaves option controls alone.
    for (Ctl c : {Ctl::optEmgLogic, Ctl::optAlarmAutoClear, Ctl::optStopPause})
        SetEnabled(c, 0, false);
}

// ---------------------------------------------------------------- load

void ParameterWindow::Form_Load()
{
    Loc::SetCaptionFromRes(this);
    for (const ListItems &l : kLists) {
        // Per-axis lists are filled on all four axes, any other list only in slot 0, matching how
        // Widget resolves them.
        const int n = ParaForm::Info(l.list).perAxis ? 4 : 1;
        for (int a = 0; a < n; ++a)
            fillList(qobject_cast<QComboBox *>(m_w[int(l.list)][a]), l.ids);
    }
    for (int a = 0; a < 4; ++a) {
        for (Ctl c : {Ctl::txtPgCheckTimer, Ctl::txtLsSerchTimer}) {
            SetEnabled(c, a, false);
            SetGrey(c, a, true);
        }
    }
    const int tabIds[3] = {610, 611, 621};
    for (int t = 0; t < 3; ++t)
        SSTabPrm->setTabText(t, ResText(tabIds[t]));
    SetEnabled(Ctl::comboAutoHome, 0, false);
    SetGrey(Ctl::comboAutoHome, 0, true);
    // The actuator lists get their entries first, and all three are then shown empty until
    // parameters are shown.
    SetActuatorCombos();
    for (int a = 0; a < 4; ++a)
        for (Ctl c : {Ctl::comboActSize, Ctl::comboActSpeed, Ctl::comboActStroke})
            SetText(c, a, QString());
    MarkValidAxes();
    // Opens on the second tab, the one with read, write and compare-with-controller.
    SSTabPrm->setCurrentIndex(1);
    // A caption longer than its place (the English ones at a larger font
    // than the design's) is written smaller rather than cut.
    TextFit::ShrinkAll(this);
}

// ---------------------------------------------------------------- actuator lists

ActLists::AxisCombos ParameterWindow::combos(int a) const
{
    // Snapshots a list's entries and current text. ActLists works on the copy and showCombos
    // writes it back. The cast assumes a QComboBox, which list() always makes.
    auto of = [](QWidget *w) {
        auto *b = qobject_cast<QComboBox *>(w);
        ActLists::Combo c;
        for (int i = 0; i < b->count(); ++i)
            c.items << b->itemText(i);
        c.text = b->currentText();
        return c;
    };
    return {of(m_w[int(Ctl::comboActSize)][a]), of(m_w[int(Ctl::comboActSpeed)][a]),
            of(m_w[int(Ctl::comboActStroke)][a])};
}

void ParameterWindow::showCombos(int a, const ActLists::AxisCombos &c)
{
    // Set while the lists are rebuilt, so ActSizeChange and ActSpeedChange do nothing meanwhile.
    m_rebuildingLists = true;
    const std::pair<Ctl, const ActLists::Combo *> parts[] = {
        {Ctl::comboActSize, &c.size}, {Ctl::comboActSpeed, &c.speed}, {Ctl::comboActStroke, &c.stroke}};
    for (const auto &[ctl, combo] : parts) {
        auto *b = qobject_cast<QComboBox *>(m_w[int(ctl)][a]);
        const QSignalBlocker block(b);
        b->clear();
        for (int i = 0; i < combo->items.size(); ++i)
            b->addItem(combo->items[i], i);
        // Exact match or -1. setEditText then shows the text on an editable list even when it is
        // not an entry.
        b->setCurrentIndex(b->findText(combo->text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        b->setEditText(combo->text);
    }
    m_rebuildingLists = false;
}

void ParameterWindow::SetActuatorCombos()
{
    // A device list that cannot be read leaves every axis's lists as they were.
    if (DeviceList::ReadNQzDeviceList() != 0)
        return;
    for (int a = 0; a < 4; ++a)
        SetActuatorCombosAxis(a);
}

void ParameterWindow::SetActuatorCombosAxis(int a)
{
    // The lists of an axis not in use keep what they hold.
    if (App().AxisNotUsed[a])
        return;
    ActLists::AxisCombos c = combos(a);
    // Built from the PC's device setting for the axis, not from what the lists show.
    ActLists::SetActuatorCombosAxis(a, c, Paradata().DevSetting.DevSize[a]);
    showCombos(a, c);
}

void ParameterWindow::ActSizeChange(int a)
{
    // Nothing while lists are rebuilt, for an axis outside 0 to 3, or for an axis not in use.
    if (m_rebuildingLists || a < 0 || a > 3 || App().AxisNotUsed[a])
        return;
    ActLists::AxisCombos c = combos(a);
    ActLists::ActSizeChange(a, c);
    showCombos(a, c);
}

void ParameterWindow::ActSpeedChange(int a)
{
    if (m_rebuildingLists || a < 0 || a > 3 || App().AxisNotUsed[a])
        return;
    ActLists::AxisCombos c = combos(a);
    ActLists::ActSpeedChange(a, c);
    showCombos(a, c);
}

// ---------------------------------------------------------------- the face

QWidget *ParameterWindow::Widget(Ctl c, int axis) const
{
    // A per-axis control clamps the axis into 0 to 3 (axis 7 gives slot 3). Any other control
    // always gives slot 0, whatever axis is passed.
    return m_w[int(c)][ParaForm::Info(c).perAxis ? std::clamp(axis, 0, 3) : 0];
}

// Any nonzero which gives the second button.
QRadioButton *ParameterWindow::OptionButton(Ctl c, int which) const { return m_opt[int(c)][which ? 1 : 0]; }

bool ParameterWindow::IsGrey(Ctl c, int axis) const
{
    return m_grey[int(c)][ParaForm::Info(c).perAxis ? std::clamp(axis, 0, 3) : 0];
}

bool ParameterWindow::IsMarked(Ctl c, int axis) const
{
    return m_marked[int(c)][ParaForm::Info(c).perAxis ? std::clamp(axis, 0, 3) : 0];
}

QString ParameterWindow::Text(Ctl c, int axis) const
{
    // An option pair's text is its value label only while neither button is chosen. With a button
    // chosen it is empty, and callers read Option instead.
    if (ParaForm::Info(c).kind == ParaForm::Kind::Option) {
        QLabel *value = m_optValue[int(c)];
        return Option(c) < 0 && value ? value->text() : QString();
    }
    QWidget *w = Widget(c, axis);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *b = qobject_cast<QComboBox *>(w)) {
        // A fixed list with no entry chosen: the value it shows as it stands.
        if (!b->isEditable() && b->currentIndex() < 0)
            return b->placeholderText();
        return b->currentText();
    }
    return QString();
}

void ParameterWindow::SetText(Ctl c, int axis, const QString &text)
{
    if (ParaForm::Info(c).kind == ParaForm::Kind::Option) {
        // Shown as a value with neither button chosen. An empty text leaves the pair with nothing
        // chosen and nothing shown.
        SetOption(c, -1);
        showOptionValue(c, text);
        return;
    }
    QWidget *w = Widget(c, axis);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
    } else if (auto *b = qobject_cast<QComboBox *>(w)) {
        const QSignalBlocker block(b);
        // On a fixed list, a text that is not an entry becomes the placeholder.
        // SetText(comboSoftLimit, a, "5") with no entry "5" gives index -1, placeholder "5", and
        // Text then returns "5". A matching text clears the placeholder.
        const int index = b->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        b->setCurrentIndex(index);
        if (b->isEditable())
            b->setEditText(text);
        else
            b->setPlaceholderText(index < 0 ? text : QString());
    }
}

int ParameterWindow::ListIndex(Ctl c, int axis) const
{
    auto *b = qobject_cast<QComboBox *>(Widget(c, axis));
    return b ? b->currentIndex() : -1;
}

int ParameterWindow::ListCount(Ctl c, int axis) const
{
    auto *b = qobject_cast<QComboBox *>(Widget(c, axis));
    return b ? b->count() : 0;
}

void ParameterWindow::SetListIndex(Ctl c, int axis, int index)
{
    auto *b = qobject_cast<QComboBox *>(Widget(c, axis));
    if (!b)
        return;
    const QSignalBlocker block(b);
    // An index out of range leaves no entry chosen. An editable list then shows no text, and a
    // fixed list's placeholder is cleared, so Text returns an empty string.
    b->setCurrentIndex(index >= 0 && index < b->count() ? index : -1);
    if (b->isEditable())
        b->setEditText(b->currentIndex() >= 0 ? b->currentText() : QString());
    else
        b->setPlaceholderText(QString());
}

int ParameterWindow::Option(Ctl c) const
{
    // 0 or 1 for the chosen button, -1 when neither is chosen or the pair was never built.
    for (int i = 0; i < 2; ++i)
        if (m_opt[int(c)][i] && m_opt[int(c)][i]->isChecked())
            return i;
    return -1;
}

void ParameterWindow::SetOption(Ctl c, int which)
{
    auto &pair = m_opt[int(c)];
    // Nothing for a control that has no option pair.
    if (!pair[0])
        return;
    // The program's own choice of the controller mode is no user's click:
    // its container is off meanwhile, so no notice follows.
    const bool guard = c == Ctl::optPosPrg;
    if (guard)
        PicturePosPrg->setEnabled(false);
    showOptionValue(c, QString());
    if (which == 0 || which == 1) {
        pair[which]->setChecked(true);
    } else {
        auto *group = pair[0]->group();
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // switched off while both are cleared.
        group->setExclusive(false);
        pair[0]->setChecked(false);
        pair[1]->setChecked(false);
        group->setExclusive(true);
    }
    if (guard)
        PicturePosPrg->setEnabled(true);
}

bool ParameterWindow::SpUnlocked() const { return chkSpecialParaChange && chkSpecialParaChange->isChecked(); }

void ParameterWindow::SetGrey(Ctl c, int axis, bool grey)
{
    QWidget *w = Widget(c, axis);
    // Option pairs are skipped and keep no grey state. Clearing the grey restores the application
    // palette's colours rather than any earlier ones.
    if (!w || ParaForm::Info(c).kind == ParaForm::Kind::Option)
        return;
    m_grey[int(c)][ParaForm::Info(c).perAxis ? std::clamp(axis, 0, 3) : 0] = grey;
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        pal.setColor(role, grey ? Bgr::ToQColor(kGrey) : QApplication::palette().color(role));
    w->setPalette(pal);
}

void ParameterWindow::SetMarked(Ctl c, int axis, bool marked)
{
    QWidget *w = Widget(c, axis);
    if (!w)
        return;
    bool &now = m_marked[int(c)][ParaForm::Info(c).perAxis ? std::clamp(axis, 0, 3) : 0];
    // Nothing when the mark already stands, so the palette is only replaced on a change.
    if (now == marked)
        return;
    now = marked;
    // A box's and a list's text, a list's value shown as it stands, an
    // option pair's captions and its value (the pair's children take its
    // colours).
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        pal.setColor(role, marked ? Bgr::ToQColor(kRefusedText) : QApplication::palette().color(role));
    pal.setColor(QPalette::PlaceholderText,
                 marked ? Bgr::ToQColor(kRefusedText) : QApplication::palette().color(QPalette::ButtonText));
    w->setPalette(pal);
}

void ParameterWindow::SetEnabled(Ctl c, int axis, bool on)
{
    if (ParaForm::Info(c).kind == ParaForm::Kind::Option) {
        for (QRadioButton *r : m_opt[int(c)])
            if (r)
                r->setEnabled(on);
        return;
    }
    if (QWidget *w = Widget(c, axis))
        w->setEnabled(on);
}

// ---------------------------------------------------------------- public procedures

int ParameterWindow::CheckParametersPresent() { return ParaForm::CheckParametersPresent(*this, Comm::Versions().CtAxisCount); }

// 0 when every value was taken in. Otherwise 1, with each unfit field marked and the first one
// given the focus.
int ParameterWindow::TakeInParameterValues()
{
    std::vector<ParaForm::Field> unfit;
    if (ParaForm::TakeInParameterValues(*this, &unfit) == 0)
        return 0;
    // Named as the check names its fields: marked, the first shown.
    for (const ParaForm::Field &x : unfit)
        SetMarked(x.ctl, x.axis, true);
    if (!unfit.empty())
        ShowField(unfit.front().ctl, unfit.front().axis);
    return 1;
}

int ParameterWindow::CheckParameterValues()
{
    const auto &s = Paradata();
    // Only axes in use and up to the set's last axis are judged.
    const auto refused = ParaForm::RefusedFields(s, App().AxisNotUsed, s.ParaLastAxis);
    ParaForm::MarkRefusedFields(*this, refused);
    if (refused.empty())
        return 0;
    // The callers' message names no field: every one refused is marked,
    // the first is shown to the user, ready to be typed over.
    ShowField(refused.front().ctl, refused.front().axis);
    return 1;
}

void ParameterWindow::ShowField(Ctl c, int axis)
{
    QWidget *w = Widget(c, axis);
    // For an option pair, the focus goes to the chosen button, or to the first when neither is
    // chosen.
    if (ParaForm::Info(c).kind == ParaForm::Kind::Option) {
        const int chosen = Option(c);
        w = OptionButton(c, chosen < 0 ? 0 : chosen);
    }
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    // The text is selected so that typing replaces it.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void ParameterWindow::MarkValidAxes() { ParaForm::MarkValidAxes(*this); }

void ParameterWindow::MarkValidAxesOfMask(int mask) { ParaForm::MarkValidAxesOfMask(*this, mask); }

void ParameterWindow::ShowParameters()
{
    ParaForm::ShowParameters(*this);
    // What is shown now is what was read: no change of the user's yet.
    m_changed = false;
}

// Axes are marked first, then the actuator lists rebuilt, then the values shown, which also clears
// m_changed.
void ParameterWindow::ShowParametersAgain()
{
    MarkValidAxes();
    SetActuatorCombos();
    ShowParameters();
    // The limits of the box in focus follow its axis's new values, while
    // the status bar still shows them.
    if (!m_rangeHint.isEmpty() && Shell::Get().StatusPanelText(1) == m_rangeHint)
        showInputRange(QApplication::focusWidget());
}

// ---------------------------------------------------------------- handlers

void ParameterWindow::cmdParaRead_Click()
{
    // The read offers its own save when every box holds a value; values
    // typed into a window not yet filled are asked about here.
    if (CheckParametersPresent() != 0 && !ChangesMayGo())
        return;
    // Every value shown so far is replaced by the controller's.
    Online::ReadParametersIntoWindow(this);
}

void ParameterWindow::cmdParaWrite_Click()
{
    // The write and the compare with the controller take the full busy scope; the file commands
    // only the commands-only one.
    CommandSets::BusyScope busy;
    ParaFlows::WriteParaToCt(*this);
    // Repaints after the write's messages and mark changes.
    update();
}

void ParameterWindow::cmdCompareCT_Click()
{
    CommandSets::BusyScope busy;
    ParaFlows::CompareParametersWithController(*this);
}

// The file commands switch every window's commands off and on again, on
// every way out (a cancelled dialog included), and nothing else.
void ParameterWindow::cmdCompareFile_Click()
{
    CommandSets::BusyScope commands(CommandSets::kCommandsOnly);
    ParaFlows::CompareParametersWithFile(*this);
}

void ParameterWindow::cmdReadParaFile_Click()
{
    // Unsaved changes are offered for saving before the file's values replace them. A refusal
    // leaves the window as it is.
    if (!ChangesMayGo())
        return;
    CommandSets::BusyScope commands(CommandSets::kCommandsOnly);
    ParaFlows::ReadParaFileToWindow(*this);
}

void ParameterWindow::cmdSaveParaFile_Click() { saveToFile(); }

// Wraps saveChanges in the commands-only scope. Both the save button and AskToClose save this way.
bool ParameterWindow::saveToFile()
{
    CommandSets::BusyScope commands(CommandSets::kCommandsOnly);
    return saveChanges();
}

bool ParameterWindow::saveChanges()
{
    // Only a file actually written counts. A cancelled dialog or a write fault keeps the window's
    // changes counted.
    if (!ParaFlows::SaveParaFile())
        return false;
    ChangesKept();
    return true;
}

void ParameterWindow::cmdIniPrm_Click()
{
    // The standard values replace every value shown.
    if (!ChangesMayGo())
        return;
    CommandSets::BusyScope commands(CommandSets::kCommandsOnly);
    ParaFlows::LoadStdParameters(*this);
}

void ParameterWindow::chkSpecialParaChange_Click()
{
    // Unticking locks the SP fields again without a question.
    if (!chkSpecialParaChange->isChecked()) {
        ParaForm::SetSpecialLocked(*this, true);
        return;
    }
    const auto answer = MsgBox(ResLines({671, 672}), Platform::MsgButtons::YesNo, Platform::MsgIcon::Warning);
    if (answer != Platform::MsgAnswer::Yes) {
        // Declined: the box is unticked again and the fields stay locked.
        chkSpecialParaChange->setChecked(false);
        ParaForm::SetSpecialLocked(*this, true);
        return;
    }
    ParaForm::SetSpecialLocked(*this, false);
}

void ParameterWindow::optPosPrg_Click(int)
{
    if (PicturePosPrg->isEnabled())
        MsgBox(ResText(634));
}

void ParameterWindow::comboOneAxis_LostFocus()
{
    // Reads the chosen entry, turns it into an axis mask and compares it with the mask in the
    // parameter set.
    const int index = ListIndex(Ctl::comboOneAxis, 0);
    // A mask shown as it stands: nothing was chosen, so there is nothing
    // to confirm.
    if (index < 0 && !Text(Ctl::comboOneAxis, 0).isEmpty())
        return;
    const int mask = ParaForm::MaskOfAxisIndex(index);
    const int now = Paradata().ParaSet.ParaSpAxis;
    // The same mask as the set's asks nothing.
    if (mask == now)
        return;
    const auto answer = MsgBox(ResText(630), Platform::MsgButtons::OkCancel, Platform::MsgIcon::Question);
    if (answer == Platform::MsgAnswer::Ok) {
        // Accepted: only the marking of valid axes follows the new mask here. The set keeps its
        // mask until the next take-in.
        MarkValidAxesOfMask(mask);
        return;
    }
    // Declined: the list shows the mask in force again, so the next
    // take-in cannot store the declined one (nor another).
    ParaForm::ShowAxisMask(*this, now);
}

// Returns 0 to swallow the key, or the key to let it through. A control with no rule lets every
// key through.
int ParameterWindow::Box_KeyPress(Ctl c, int axis, int key)
{
    const ParaInput::BoxRule *rule = ParaInput::RuleOf(c);
    if (!rule)
        return key;
    // Enter is always swallowed. It moves the focus to the place ParaInput picks next, among those
    // visible, enabled and focusable, and stays put when there is none.
    if (key == ParaInput::kEnter) {
        // Whether the PG timers are open is read from axis 0's box.
        const bool pgOn = Widget(Ctl::txtPgCheckTimer, 0)->isEnabled();
        const auto to = ParaInput::EnterFocus(c, axis, SpUnlocked(), pgOn, [this](const ParaInput::Place &p) {
            QWidget *w = ParaForm::Info(p.ctl).kind == ParaForm::Kind::Option ? OptionButton(p.ctl, 0)
                                                                                : Widget(p.ctl, p.axis);
            return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
        });
        if (to) {
            QWidget *w = ParaForm::Info(to->ctl).kind == ParaForm::Kind::Option ? OptionButton(to->ctl, 0)
                                                                                 : Widget(to->ctl, to->axis);
            w->setFocus(Qt::TabFocusReason);
        }
        return 0;
    }
    auto *e = qobject_cast<QLineEdit *>(Widget(c, axis));
    // The box's length and its selected length let FilterKey judge room for a character that would
    // replace a selection.
    const int length = e ? int(e->text().size()) : 0;
    const int selected = e ? int(e->selectedText().size()) : 0;
    return ParaInput::FilterKey(*rule, key, length, selected);
}

void ParameterWindow::Box_LostFocus(Ctl c, int axis)
{
    // A message box raised here takes the focus away again: not a new loss.
    if (m_inLostFocus)
        return;
    m_inLostFocus = true;
    // The same rounding choice serves the stroke and both zones.
    const bool roundUp = App().MmRoundUp;
    ParaInput::MmResult mm = ParaInput::MmResult::Nothing;
    switch (c) {
    case Ctl::txtAxisMmStroke:
        mm = ParaInput::StrokeLeaves(*this, axis, roundUp);
        break;
    case Ctl::txtMmZone1:
        mm = ParaInput::ZoneLeaves(*this, 1, axis, roundUp);
        break;
    case Ctl::txtMmZone2:
        mm = ParaInput::ZoneLeaves(*this, 2, axis, roundUp);
        break;
    case Ctl::comboOneAxis:
        comboOneAxis_LostFocus();
        break;
    // The lists are built again only for a size or speed typed in: passing
    // through would otherwise put the PC's actuator over the one shown.
    case Ctl::comboActSize:
        if (typedInto(c, axis))
            ActSizeChange(axis);
        break;
    case Ctl::comboActSpeed:
        if (typedInto(c, axis))
            ActSpeedChange(axis);
        break;
    default:
        // A value outside its range is wiped and the loss beeps.
        if (!ParaInput::RangeKeeps(*this, c, axis)) {
            SetText(c, axis, QString());
            beep();
        }
        break;
    }
    // Messages are raised only after the switch, while m_inLostFocus still holds, so the focus
    // loss they cause is ignored.
    switch (mm) {
    case ParaInput::MmResult::NeedLeadPulse:
        MsgBox(ResLines({694, 695}));
        break;
    case ParaInput::MmResult::NeedStroke:
        MsgBox(ResLines({696, 697}));
        break;
    case ParaInput::MmResult::OutOfStroke:
        beep();
        break;
    default:
        break;
    }
    // Cleared only at the end, so a nested focus loss during this one is never handled.
    m_inLostFocus = false;
}

// True only for a list with a line edit whose text the user has changed. A fixed list has no line
// edit and always gives false.
bool ParameterWindow::typedInto(Ctl c, int axis) const
{
    auto *b = qobject_cast<QComboBox *>(Widget(c, axis));
    return b && b->lineEdit() && b->lineEdit()->isModified();
}

void ParameterWindow::showInputRange(QWidget *focused)
{
    // Focus outside this window (or nowhere) drops this window's hint.
    if (!focused || !isAncestorOf(focused)) {
        dropRangeHint();
        return;
    }
    // The focus in this window: the panel shows the limits of the box in
    // focus, or nothing, whatever another window put there.
    auto hintOf = [this, focused] {
        // Finds the control holding the focused widget itself or one of its ancestors. A radio
        // button inside an option pair's frame, for example, resolves to that pair at axis 0.
        for (int i = 0; i < ParaForm::kCtlCount; ++i)
            for (int a = 0; a < 4; ++a)
                if (m_w[i][a] && (m_w[i][a] == focused || m_w[i][a]->isAncestorOf(focused)))
                    return ParaInput::InputRangeHint(*this, Ctl(i), a);
        return QString();
    };
    m_rangeHint = hintOf();
    Shell::Get().SetStatusPanel(1, m_rangeHint);
}

void ParameterWindow::dropRangeHint()
{
    // Only its own hint: the link may have written the panel since.
    Shell::Face &shell = Shell::Get();
    if (!m_rangeHint.isEmpty() && shell.StatusPanelText(1) == m_rangeHint)
        shell.SetStatusPanel(1, QString());
    m_rangeHint.clear();
}

void ParameterWindow::beep()
{
    // Counted as well as sounded.
    ++m_beeps;
    QApplication::beep();
}

void ParameterWindow::cmdCalculate_Click()
{
    // The dialog is given a way to put the focus on any field of this window.
    StrokeCalculatorDialog dlg(this, [this](Ctl c, int axis) {
        if (QWidget *w = Widget(c, axis))
            w->setFocus(Qt::OtherFocusReason);
    }, this);
    Platform::Dialogs::ExecModal(dlg);
}

bool ParameterWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses and focus losses of the registered fields are examined; every other event
    // passes on unchanged.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    for (int i = 0; i < ParaForm::kCtlCount; ++i) {
        for (int a = 0; a < 4; ++a) {
            if (m_w[i][a] != watched)
                continue;
            const Ctl c = Ctl(i);
            if (event->type() == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent *>(event)->reason();
                // Only a move inside this window is a focus loss.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    Box_LostFocus(c, a);
                return QWidget::eventFilter(watched, event);
            }
            // Keys of lists and option pairs are not filtered.
            if (!qobject_cast<QLineEdit *>(m_w[i][a]))
                return QWidget::eventFilter(watched, event);
            auto *key = static_cast<QKeyEvent *>(event);
            int code = 0;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                code = ParaInput::kEnter;
            else if (key->key() == Qt::Key_Backspace)
                code = ParaInput::kBackspace;
            else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return QWidget::eventFilter(watched, event); // leaves the box, however full
            else if (key->key() == Qt::Key_Delete || key->text().isEmpty())
                return QWidget::eventFilter(watched, event); // no character: not filtered
            else
                code = key->text().at(0).unicode();
            // The event is eaten when Box_KeyPress answers 0.
            return Box_KeyPress(c, a, code) == 0;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The buttons switched off and on together by ParameterCommands, the hidden calculate button
// included.
std::array<QPushButton *, 10> ParameterWindow::CommandButtons() const
{
    return {cmdReadParaFile, cmdSaveParaFile, cmdParaRead, cmdParaWrite, cmdCompareFile,
            cmdCompareCT, cmdParaFilePrint, cmdParaPrint, cmdIniPrm, cmdCalculate};
}

void ParameterWindow::userEdited(Ctl c, int axis)
{
    // Typing over a refused value takes its red mark away at once.
    m_changed = true;
    SetMarked(c, axis, false);
}

bool ParameterWindow::AskToClose()
{
    // An unchanged window closes without a question.
    if (!m_changed)
        return true;
    return CloseQuestion::AskToSaveChanges(ResLines({9620, 9621}), [this] { return saveToFile(); });
}

bool ParameterWindow::ChangesMayGo()
{
    if (!m_changed)
        return true;
    // Saves through saveChanges, without the busy scope that saveToFile adds.
    return CloseQuestion::AskToSaveChanges(ResLines({9620, 9621}), [this] { return saveChanges(); });
}

void ParameterWindow::closeEvent(QCloseEvent *e)
{
    // Form_QueryUnload: the user's close is refused silently while a long
    // operation or a file command runs; the program's own unloading is not.
    const AppState &a = App();
    if ((a.BusyFlag || a.FileBusy) && !a.UnloadingAll) {
        e->ignore();
        return;
    }
    if (!MayClose()) {
        e->ignore();
        return;
    }
    // Cleared on an accepted close so that Instance builds a new window, since this one deletes
    // itself.
    if (g_instance == this)
        g_instance = nullptr;
    dropRangeHint();
    e->accept();
}

namespace ParameterCommands {
static void setParaCommands(bool on)
{
    // Acts on the existing instance and does nothing while there is none.
    ParameterWindow *para = ParameterWindow::Existing();
    if (!para)
        return;
    for (QPushButton *b : para->CommandButtons())
        b->setEnabled(on);
    // The tab widget is switched too, so that no other page's commands can be reached while they
    // are off.
    para->SSTabPrm->setEnabled(on);
}
void Off() { setParaCommands(false); }
void On() { setParaCommands(true); }
} // namespace ParameterCommands
