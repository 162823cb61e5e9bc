/*
 * An in-memory ParaForm::Face for tests. Each control's state (text, list index, grey, enabled,
 * marked) is kept in a map keyed by control and axis, and controls that are not per-axis all fold
 * onto axis 0. The constructor gives some combos fixed item lists, and SetText and SetListIndex
 * keep text and index consistent through them. FillValidParaFields writes one set of values into
 * any Face: four axes, then the fields that appear once.
 */
#include "support/MemoryParaFace.h"

using ParaForm::Ctl;

MemoryParaFace::MemoryParaFace()
{
    // Eight combos take the items 0 and 1, the zone combo 0 to 2, and the one-axis combo AXIS1 to
    // AXIS4. Every other control has no items, so its ListCount is 0.
    const QStringList two{QStringLiteral("0"), QStringLiteral("1")};
    for (Ctl c : {Ctl::comboAxisAutoDrv, Ctl::comboEtcVkOrQz, Ctl::comboPgFunc, Ctl::comboSoftLimit,
                  Ctl::comboEtcGrpEnable, Ctl::comboSmInTimer, Ctl::comboAutoHome, Ctl::comboM0Disable})
        m_items[int(c)] = two;
    m_items[int(Ctl::comboZoneEnable)] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    m_items[int(Ctl::comboOneAxis)] = {QStringLiteral("AXIS1"), QStringLiteral("AXIS2"), QStringLiteral("AXIS3"),
                                       QStringLiteral("AXIS4")};
}

MemoryParaFace::Cell &MemoryParaFace::cell(Ctl c, int axis)
{
    // The non-const lookup creates the cell on first use.
    return m_cells[{int(c), ParaForm::Info(c).perAxis ? axis : 0}];
}

const MemoryParaFace::Cell &MemoryParaFace::cell(Ctl c, int axis) const
{
    // The const lookup creates nothing. An unseen cell reads as one default Cell shared by all
    // callers.
    static const Cell none;
    const auto it = m_cells.find({int(c), ParaForm::Info(c).perAxis ? axis : 0});
    return it == m_cells.end() ? none : it->second;
}

QString MemoryParaFace::Text(Ctl c, int axis) const { return cell(c, axis).text; }
void MemoryParaFace::SetText(Ctl c, int axis, const QString &text)
{
    Cell &x = cell(c, axis);
    x.text = text;
    const QStringList items = m_items.count(int(c)) ? m_items.at(int(c)) : QStringList();
    // The index follows the text: its position among the items, or -1. Text "2" gives 2 on
    // comboZoneEnable and -1 on comboSoftLimit.
    x.index = items.indexOf(text);
}
int MemoryParaFace::ListIndex(Ctl c, int axis) const { return cell(c, axis).index; }
int MemoryParaFace::ListCount(Ctl c, int) const
{
    return m_items.count(int(c)) ? int(m_items.at(int(c)).size()) : 0;
}
void MemoryParaFace::SetListIndex(Ctl c, int axis, int index)
{
    Cell &x = cell(c, axis);
    const QStringList items = m_items.count(int(c)) ? m_items.at(int(c)) : QStringList();
    // An index outside the items becomes -1 with empty text. SetListIndex(comboOneAxis, 0, 3)
    // stores 3 and "AXIS4".
    x.index = index >= 0 && index < items.size() ? index : -1;
    x.text = x.index >= 0 ? items[x.index] : QString();
}
int MemoryParaFace::Option(Ctl c) const { return cell(c, 0).index; }
void MemoryParaFace::SetOption(Ctl c, int which)
{
    // Options use the cell on axis 0, keeping the choice in index with no text.
    Cell &x = cell(c, 0);
    x.index = which;
    x.text.clear();
}
void MemoryParaFace::SetGrey(Ctl c, int axis, bool grey) { cell(c, axis).grey = grey; }
void MemoryParaFace::SetEnabled(Ctl c, int axis, bool on) { cell(c, axis).enabled = on; }
void MemoryParaFace::SetMarked(Ctl c, int axis, bool marked) { cell(c, axis).marked = marked; }
bool MemoryParaFace::Grey(Ctl c, int axis) const { return cell(c, axis).grey; }
bool MemoryParaFace::Marked(Ctl c, int axis) const { return cell(c, axis).marked; }
bool MemoryParaFace::Enabled(Ctl c, int axis) const { return cell(c, axis).enabled; }

void MemoryParaFace::FillValid() { FillValidParaFields(*this); }

void FillValidParaFields(ParaForm::Face &f)
{
    const std::pair<Ctl, const char *> axisTexts[] = {
        {Ctl::txtHomeOffset, "100"}, {Ctl::txtHomePush, "50"},   {Ctl::txtHomeVel, "20"},
        {Ctl::txtHomeOfsVel, "10"},  {Ctl::txtHomePushVel, "5"}, {Ctl::txtHomeOrder, "1"},
        {Ctl::txtAxisStroke, "8000"}, {Ctl::txtAxisMmStroke, "120.000"}, {Ctl::txtAxisLead, "6"},
        {Ctl::txtAxisPulse, "400"},  {Ctl::txtJogHighVel, "20"}, {Ctl::comboActSize, " 28"},
        {Ctl::comboActSpeed, "L"},   {Ctl::comboActStroke, "50"}, {Ctl::txtPgAlarm, "100"},
        {Ctl::txtZoneSet1, "0"},     {Ctl::txtMmZone1, "  0.000"}, {Ctl::txtZoneSet2, "0"},
        {Ctl::txtMmZone2, "  0.000"}, {Ctl::txtInpLimit, "10"},  {Ctl::txtPushHoldTime, "0"},
        {Ctl::txtPgCheckTimer, "0"}, {Ctl::txtLsSerchTimer, "0"}};
    // Axes 0 to 3 each get the same texts and the first list item. In MemoryParaFace, list picks
    // give text only for controls with items; comboOneAxis takes its fourth item.
    for (int a = 0; a < 4; ++a) {
        for (const auto &[c, t] : axisTexts)
            f.SetText(c, a, QString::fromLatin1(t));
        for (Ctl c : {Ctl::comboAxisAutoDrv, Ctl::comboEtcVkOrQz, Ctl::comboPgFunc, Ctl::comboZoneEnable,
                      Ctl::comboSoftLimit})
            f.SetListIndex(c, a, 0);
    }
    f.SetText(Ctl::txtHomeOut, 0, QStringLiteral("0"));
    f.SetText(Ctl::txtSmTimeoutTimer, 0, QStringLiteral("10"));
    f.SetText(Ctl::txtOneAxis, 0, QStringLiteral("15"));
    f.SetText(Ctl::txtAutoStartPrgNo, 0, QStringLiteral("0"));
    for (Ctl c : {Ctl::comboEtcGrpEnable, Ctl::comboSmInTimer, Ctl::comboAutoHome})
        f.SetListIndex(c, 0, 0);
    f.SetListIndex(Ctl::comboOneAxis, 0, 3);
    for (Ctl c : {Ctl::optEmgLogic, Ctl::optAlarmAutoClear, Ctl::optStopPause, Ctl::optPosPrg})
        f.SetOption(c, 0);
}
