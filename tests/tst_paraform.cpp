// The parameter window's rules without the window: the display and take-in
// of the parameter set, the marking of the valid axes, the input rules of
// the boxes and the whole-window checks.
#include <QtTest>

#include "core/AppState.h"
#include "core/ItemFile.h"
#include "core/Num.h"
#include "paradata/ParaFile.h"
#include "paradata/ParaForm.h"
#include "paradata/ParaInput.h"
#include "paradata/ParadataState.h"
#include "support/MemoryParaFace.h"
#include "support/TestEnv.h"

using ParaForm::Ctl;
using namespace ParaInput;

namespace {

// A face filled with valid values, taken in for the four axes.
void takeValid(MemoryParaFace &f)
{
    // FillValid fills every box with values that pass. The presence check over four axes must then
    // report nothing missing before the take-in runs. It also sets Paradata().ParaLastAxis, which
    // bounds the axes the take-in reads, as takeInKeepsPulsesAboveLastAxis shows.
    f.FillValid();
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
    QCOMPARE(ParaForm::TakeInParameterValues(f), 0);
}

// 1 when a value of the axes in use is refused, 0 when all pass.
int check() { return ParaForm::FirstRefusedField(Paradata(), App().AxisNotUsed) ? 1 : 0; }

} // namespace

// Qt Test runs each private slot as one test function, framed by init and cleanup. Each name_data
// slot supplies the rows its namesake fetches with QFETCH.
class TestParaForm : public QObject {
    Q_OBJECT
private slots:
    // Each test function gets a new TestEnv::Scope, dropped again in cleanup. The tests change
    // App() and Paradata() without undoing it, so they depend on this per-test scope. The scope
    // also gives the file paths used by the file sweeps.
    void init() { m_env = std::make_unique<TestEnv::Scope>(); }
    void cleanup() { m_env.reset(); }

    void millimetreTexts_data();
    void millimetreTexts();
    void displayMapping();
    void displayLeadZeroLeavesOnlyThatAxisEmpty();
    void displayKeepsUnusedAxis();
    void takeInMapping_data();
    void takeInMapping();
    void takeInReconvertsFromMillimetres();
    void takeInRefusesValueThatDoesNotFit();
    void takeInKeepsPulsesAboveLastAxis();
    void fileValueCellsKeptOrMarkedAndRefused();
    void fileChoicesKeptOrMarkedAndRefused();
    void takeInNeverStoresAnotherValue();

    void markingOfUnusedAxis_data();
    void markingOfUnusedAxis();
    void markingByMask();

    void keyFilter_data();
    void keyFilter();
    void enterOrder_data();
    void enterOrder();
    void enterSkipsBoxesWithoutFocus();
    void rangeOnFocusLoss_data();
    void rangeOnFocusLoss();
    void boxKeepsWhatTheCheckAllows();
    void millimetreBoxes();
    void passingThroughMillimetreBoxChangesNothing();
    void inputRangeHint_data();
    void inputRangeHint();

    void presenceCheck();
    void valueCheck_data();
    void valueCheck();
    void valueCheckWithoutAxes();
    void actuatorCodeCheck_data();
    void actuatorCodeCheck();

private:
    std::unique_ptr<TestEnv::Scope> m_env;
};

// ---------------------------------------------------------------- mm texts

void TestParaForm::millimetreTexts_data()
{
    // MmText rounds to three decimals and pads to seven characters: " 50.000" and "  5.000" are
    // both seven wide. CutMm3 truncates instead, so 12.34567 shows as 12.346 but is cut to 12.345
    // for the pulse conversion.
    QTest::addColumn<double>("mm");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("cut");
    QTest::newRow("50") << 50.0 << " 50.000" << 50.0;
    QTest::newRow("5") << 5.0 << "  5.000" << 5.0;
    QTest::newRow("shown rounded, cut for the pulses") << 12.34567 << " 12.346" << 12.345;
    // 1000.000 is already eight characters wide, so no blank is added in front.
    QTest::newRow("1000 mm: no room to pad") << 1000.0 << "1000.000" << 1000.0;
    // The cut keeps at most seven whole digits: 99999999 is cut to 9999999, while the shown text
    // keeps all eight.
    QTest::newRow("eight digits keep seven") << 99999999.0 << "99999999.000" << 9999999.0;
}

void TestParaForm::millimetreTexts()
{
    QFETCH(double, mm);
    QFETCH(QString, text);
    QFETCH(double, cut);
    QCOMPARE(ParaForm::MmText(mm), text);
    QCOMPARE(ParaForm::CutMm3(mm), cut);
}

// ---------------------------------------------------------------- display

void TestParaForm::displayMapping()
{
    // Axis 0 is converted at LEAD 6 and PULSE 400, i.e. 6/400 mm a pulse. STROKE 8000 pulses gives
    // 8000*6/400 = 120 mm. ZONE1 of 50/6*400 ≈ 3333.33 pulses gives back exactly 50 mm.
    auto &s = Paradata();
    auto &p = s.ParaSet;
    p.ParaAxisLead[0] = 6;
    p.ParaAxisPulse[0] = 400;
    p.ParaAxisStroke[0] = ValueCell(8000);
    p.ParaZone1[0] = ValueCell(50.0 / 6 * 400);
    p.ParaAxisLead[1] = 6;
    p.ParaAxisPulse[1] = 40000; // above 16 bits: shown and converted
    p.ParaAxisStroke[1] = ValueCell(40000);
    p.ParaZoneEnable[0] = 2;
    p.ParaEmgLogic = 1;
    p.ParaSpAxis = 5;
    p.ParaPosPrg = 1;
    s.Ct.CtDevSize[0] = QStringLiteral(" 28");
    s.Ct.CtDevStroke[0] = 50;
    MemoryParaFace f;
    ParaForm::ShowParameters(f);
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 0), QStringLiteral("120.000"));
    QCOMPARE(f.Text(Ctl::txtMmZone1, 0), QStringLiteral(" 50.000"));
    QCOMPARE(f.Text(Ctl::txtAxisPulse, 1), QStringLiteral("40000"));
    // At LEAD 6 and PULSE 40000, 40000 pulses give 40000*6/40000 = 6 mm.
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 1), QStringLiteral("  6.000"));
    QCOMPARE(f.ListIndex(Ctl::comboZoneEnable, 0), 2);
    QCOMPARE(f.Text(Ctl::comboActSize, 0), QStringLiteral(" 28"));
    QCOMPARE(f.Text(Ctl::comboActStroke, 0), QStringLiteral("50"));
    // The stored ParaEmgLogic 1 shows as option 0, so the option index is the reverse of the
    // stored value.
    QCOMPARE(f.Option(Ctl::optEmgLogic), 0); // "Logic A"
    QCOMPARE(f.Option(Ctl::optPosPrg), 1);
    // Mask 5 is no entry of the list: shown as it stands, marked, as the
    // hidden box keeps it.
    QCOMPARE(f.Text(Ctl::txtOneAxis, 0), QStringLiteral("5"));
    QCOMPARE(f.ListIndex(Ctl::comboOneAxis, 0), -1);
    QCOMPARE(f.Text(Ctl::comboOneAxis, 0), QStringLiteral("5"));
    QVERIFY(f.Marked(Ctl::comboOneAxis, 0));
}

// Every axis gets the same valid LEAD, PULSE, STROKE and VEL first. Then one axis loses its LEAD
// and another its PULSE, to show that a missing factor empties only that axis's millimetre boxes.
void TestParaForm::displayLeadZeroLeavesOnlyThatAxisEmpty()
{
    auto &p = Paradata().ParaSet;
    for (int a = 0; a < 4; ++a) {
        p.ParaAxisLead[a] = 6;
        p.ParaAxisPulse[a] = 400;
        p.ParaAxisStroke[a] = ValueCell(8000);
        p.ParaHomeVel[a] = 20;
    }
    p.ParaAxisLead[1] = 0;
    p.ParaAxisPulse[3] = 0;
    p.ParaSoftLimit[2] = 7; // no such entry
    p.ParaHomeOut = 3;
    MemoryParaFace f;
    ParaForm::ShowParameters(f);
    // Axis 1 has LEAD 0, so its millimetres cannot be computed and the box is left empty. Its VEL
    // is still shown.
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 1), QString());
    // Axis 3 has PULSE 0, which empties its millimetre boxes as LEAD 0 does.
    QCOMPARE(f.Text(Ctl::txtMmZone1, 3), QString());
    QCOMPARE(f.Text(Ctl::txtHomeVel, 1), QStringLiteral("20"));
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 2), QStringLiteral("120.000"));
    QCOMPARE(f.Text(Ctl::txtHomeVel, 3), QStringLiteral("20"));
    // A value with no list entry is shown as text with nothing chosen, as with the SP AXIS mask in
    // displayMapping.
    QCOMPARE(f.ListIndex(Ctl::comboSoftLimit, 2), -1);
    QCOMPARE(f.Text(Ctl::comboSoftLimit, 2), QStringLiteral("7"));
    QCOMPARE(f.Text(Ctl::txtHomeOut, 0), QStringLiteral("3"));
}

void TestParaForm::displayKeepsUnusedAxis()
{
    // Axis 1 is flagged not in use. ShowParameters must leave its boxes as they are, while the
    // axes in use are overwritten from the parameter set.
    App().AxisNotUsed = {false, true, false, false};
    MemoryParaFace f;
    f.SetText(Ctl::txtHomeVel, 1, QStringLiteral("kept"));
    ParaForm::ShowParameters(f);
    QCOMPARE(f.Text(Ctl::txtHomeVel, 1), QStringLiteral("kept"));
    // Axis 0 shows 0, the HOME VEL held by the parameter set this test starts with.
    QCOMPARE(f.Text(Ctl::txtHomeVel, 0), QStringLiteral("0"));
}

// ---------------------------------------------------------------- take-in

void TestParaForm::takeInMapping_data()
{
    QTest::addColumn<QString>("push"); // "2. PUSH" of axis 1
    QTest::addColumn<int>("stored");   // -1: refused, the field named
    // "PUSH" holds a whole 16-bit number. Fractions, text that only starts with a number and
    // values beyond 32767 are refused. Blanks around a number are dropped, and an empty box stores
    // 0.
    QTest::newRow("2.5 is no whole number") << "2.5" << -1;
    QTest::newRow("3.5 is no whole number") << "3.5" << -1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks around") << " 12 " << 12;
    QTest::newRow("leading number only") << " 12abc" << -1;
    QTest::newRow("beyond 16 bits") << "40000" << -1;
}

// Besides the PUSH text, the face sets one value of each other kind of control. This shows how
// each is stored: a list with nothing chosen, an option pair, the SP AXIS list and the actuator
// boxes.
void TestParaForm::takeInMapping()
{
    QFETCH(QString, push);
    QFETCH(int, stored);
    MemoryParaFace f;
    f.FillValid();
    f.SetText(Ctl::txtHomePush, 0, push);
    // No entry chosen in PG FUNCTION: stored as 0, as checked below.
    f.SetListIndex(Ctl::comboPgFunc, 0, -1);
    f.SetListIndex(Ctl::comboZoneEnable, 0, 2);
    // Option 1 of EMG LOGIC is stored as 0, the reverse of the mapping in displayMapping.
    f.SetOption(Ctl::optEmgLogic, 1);
    f.SetOption(Ctl::optPosPrg, 1);
    f.SetText(Ctl::comboActStroke, 1, QStringLiteral("1000"));
    f.SetText(Ctl::comboActSpeed, 0, QStringLiteral(" L "));
    f.SetText(Ctl::txtOneAxis, 0, QStringLiteral("5")); // not read
    // SP AXIS entry 0 is stored as the mask 1. The txtOneAxis text set above is ignored.
    f.SetListIndex(Ctl::comboOneAxis, 0, 0);
    // Empty fields are the presence check's business, not the take-in's.
    Paradata().ParaLastAxis = 3;
    std::vector<ParaForm::Field> unfit;
    // On refusal the take-in returns 1 and names exactly the one unfit field. The whole parameter
    // set stays as it was, which comparing the file texts of before and after proves field by
    // field.
    if (stored < 0) {
        const ParaSetData before = Paradata().ParaSet;
        QCOMPARE(ParaForm::TakeInParameterValues(f, &unfit), 1);
        QCOMPARE(unfit, (std::vector<ParaForm::Field>{{Ctl::txtHomePush, 0}}));
        QCOMPARE(ParaFile::ParaFileText(Paradata().ParaSet), ParaFile::ParaFileText(before));
        return;
    }
    QCOMPARE(ParaForm::TakeInParameterValues(f, &unfit), 0);
    QVERIFY(unfit.empty());
    const auto &s = Paradata();
    const auto &p = s.ParaSet;
    QCOMPARE(int(p.ParaHomePush[0]), stored);
    QCOMPARE(int(p.ParaPgFunction[0]), 0);
    QCOMPARE(int(p.ParaZoneEnable[0]), 2);
    QCOMPARE(int(p.ParaEmgLogic), 0); // "Logic B"
    QCOMPARE(int(p.ParaPosPrg), 1);
    // List entry 0 of SP AXIS stands for the mask 1.
    QCOMPARE(int(p.ParaSpAxis), 1);
    // The actuator code is built from the size, speed and stroke boxes of each axis; the expected
    // texts show the results for stroke 50 and stroke 1000.
    QCOMPARE(p.ParaActuator[0].toString(), QStringLiteral(" 28L050"));
    QCOMPARE(p.ParaActuator[1].toString(), QStringLiteral(" 28LX"));
    // The blanks around " L" are trimmed before it is stored as the speed.
    QCOMPARE(s.Ct.CtDevSpeed[0], QStringLiteral("L"));
    QCOMPARE(s.ActuatorSetting.ActuatorSize[0], QStringLiteral(" 28"));
    QCOMPARE(s.ActuatorSetting.ActuatorStroke[1], 1000);
}

// Axis 2 is at LEAD 6 and PULSE 400. 12.34567 mm is cut to 12.345, then 12.345*400/6 = 823 pulses,
// and 823 pulses show again as 12.345 mm. On axis 3, PULSE 40000 makes 1.5 mm into 1.5*40000/6 =
// 10000 pulses.
void TestParaForm::takeInReconvertsFromMillimetres()
{
    MemoryParaFace f;
    f.FillValid();
    f.SetText(Ctl::txtMmZone1, 2, QStringLiteral("12.34567"));
    f.SetText(Ctl::txtAxisPulse, 3, QStringLiteral("40000"));
    f.SetText(Ctl::txtAxisMmStroke, 3, QStringLiteral("1.5"));
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
    QCOMPARE(ParaForm::TakeInParameterValues(f), 0);
    const auto &s = Paradata();
    QCOMPARE(s.ParaSet.ParaZone1[2].toDouble().value_or(-1), 823.0);
    // The take-in writes the converted pulses back into the hidden pulse box and the cut
    // millimetres back into the shown box.
    QCOMPARE(f.Text(Ctl::txtZoneSet1, 2), QStringLiteral("823"));
    QCOMPARE(f.Text(Ctl::txtMmZone1, 2), QStringLiteral(" 12.345"));
    // The shown millimetre texts are also kept in the ParadataState.
    QCOMPARE(s.ParaZone1MmText[2], QStringLiteral(" 12.345"));
    QCOMPARE(s.ParaSet.ParaAxisStroke[3].toDouble().value_or(-1), 10000.0);
    QCOMPARE(s.ParaAxisMmStrokeText[3], QStringLiteral("  1.500"));
    QCOMPARE(check(), 0);
}

// Only IN-P WID's 99999999, which exceeds 16 bits, is unfit. Because one field is refused, none of
// the other new values is stored either, not even the VEL and ZONE1 that would fit.
void TestParaForm::takeInRefusesValueThatDoesNotFit()
{
    MemoryParaFace f;
    takeValid(f);
    const ParaSetData before = Paradata().ParaSet;
    f.SetText(Ctl::txtHomeVel, 0, QStringLiteral("99"));
    f.SetText(Ctl::txtInpLimit, 2, QStringLiteral("99999999"));
    f.SetText(Ctl::txtMmZone1, 0, QStringLiteral("7"));
    QCOMPARE(ParaForm::TakeInParameterValues(f), 1);
    QCOMPARE(Paradata().ParaSet.ParaHomeVel[0], before.ParaHomeVel[0]);
    QCOMPARE(Paradata().ParaSet.ParaZone1[0], before.ParaZone1[0]);
    // The refused take-in does not convert the ZONE1 box, so the typed "7" is still there.
    QCOMPARE(f.Text(Ctl::txtMmZone1, 0), QStringLiteral("7"));
}

// The axes the presence check finds in use limit the take-in. With SP unlocked and SP AXIS entry
// 1, only axes 0 and 1 are read. Axis 3 keeps the 1234 pulses set directly, though its box holds a
// valid stroke.
void TestParaForm::takeInKeepsPulsesAboveLastAxis()
{
    MemoryParaFace f;
    takeValid(f);
    Paradata().ParaSet.ParaAxisStroke[3] = ValueCell(1234);
    f.spUnlocked = true;
    f.SetListIndex(Ctl::comboOneAxis, 0, 1); // axes 1 and 2
    f.SetText(Ctl::txtAxisMmStroke, 0, QStringLiteral("60"));
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
    // SP AXIS entry 1 covers axes 0 and 1, so the last axis is 1.
    QCOMPARE(Paradata().ParaLastAxis, 1);
    QCOMPARE(ParaForm::TakeInParameterValues(f), 0);
    // 60 mm at LEAD 6 and PULSE 400 is 60*400/6 = 4000 pulses.
    QCOMPARE(Paradata().ParaSet.ParaAxisStroke[0].toDouble().value_or(-1), 4000.0);
    QCOMPARE(Paradata().ParaSet.ParaAxisStroke[3].toDouble().value_or(-1), 1234.0);
}

// A parameter file's value cells (OFFSET, STROKE, ALM, ZONE1, ZONE2) hold
// numbers the controller takes whole. Swept over each cell of each axis, one
// axis of a LEAD and PULSE whose millimetres cannot tell every pulse apart:
// a whole value opens unmarked, passes the check and is taken in exactly as
// the file holds it; a fraction opens marked where it shows and the check
// refuses it, so it is never sent or saved as another value.
void TestParaForm::fileValueCellsKeptOrMarkedAndRefused()
{
    // row is the cell's row in the parameter file, and shown is the box where the value appears
    // and is marked. whole and fractions are the values that must pass and the values that must be
    // refused.
    struct CellRow {
        int row;
        Ctl shown;
        QList<double> whole;
        QList<double> fractions;
    };
    // The pulse values run from 0 up to 262143, the largest stroke the millimetre range hint
    // allows (see inputRangeHint).
    const QList<double> pulses{0, 1, 7999, 8000, 12345, 262143};
    const QList<double> pulseFractions{0.4, 1.5, 1200.7, 8000.001};
    const CellRow rows[] = {
        {1, Ctl::txtHomeOffset, {1, 100, 65535}, {1.5, 100.25, 65534.5}},
        {7, Ctl::txtAxisMmStroke, pulses, pulseFractions},
        {15, Ctl::txtPgAlarm, {5, 100, 65535}, {5.5, 100.75}},
        {21, Ctl::txtMmZone1, pulses, pulseFractions},
        {22, Ctl::txtMmZone2, pulses, pulseFractions},
    };
    MemoryParaFace start;
    takeValid(start);
    ParaSetData valid = Paradata().ParaSet;
    // Axis 3 gets LEAD 1 and PULSE 65535, about 0.0000153 mm a pulse. Its three-decimal
    // millimetres therefore stand for many different pulse counts. Every file in the sweep carries
    // this axis.
    valid.ParaAxisLead[3] = 1;
    valid.ParaAxisPulse[3] = 65535;
    // The actuator data is kept aside and put back after each file is read, so every face starts
    // from the same actuator boxes.
    const CtAxisData ct = Paradata().Ct;
    const QString path = m_env->path(QStringLiteral("cells.pmt"));
    for (const CellRow &r : rows) {
        for (int a = 0; a < 4; ++a) {
            for (int pass = 0; pass < 2; ++pass) {
                const bool whole = pass == 0;
                for (double v : whole ? r.whole : r.fractions) {
                    ParaSetData set = valid;
                    // Each case writes one cell, saves the set as a file, reads it back and moves
                    // the record into the parameter set with LetParaRecToValue. Then it shows,
                    // takes in and checks the result.
                    QVERIFY(ParaFile::SetParaSetCell(set, r.row, a, ValueCell(v)));
                    QVERIFY(ItemFile::SaveText(path, ParaFile::ParaFileText(set)));
                    auto &s = Paradata();
                    QVERIFY(ParaFile::ReadParaFile(path).ok());
                    QCOMPARE(ParaFile::LetParaRecToValue(), 0);
                    s.Ct = ct;
                    MemoryParaFace f;
                    f.FillValid();
                    ParaForm::ShowParameters(f);
                    const QString where = QStringLiteral("row %1, axis %2, %3").arg(r.row).arg(a + 1).arg(v);
                    // A box is marked exactly when the file held a fraction.
                    QVERIFY2(f.Marked(r.shown, a) == !whole, qPrintable(where));
                    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
                    QCOMPARE(ParaForm::TakeInParameterValues(f), 0);
                    // The check runs over axes 0 to 3 with the current axis flags. The refused
                    // value must be named at its own box and axis.
                    const auto refused = ParaForm::RefusedFields(s, App().AxisNotUsed, 3);
                    const bool named =
                        std::find(refused.begin(), refused.end(), ParaForm::Field{r.shown, a}) != refused.end();
                    QVERIFY2(named == !whole, qPrintable(where));
                    if (whole) {
                        QVERIFY2(refused.empty(), qPrintable(where));
                        // A whole value must come back exactly as written, even on axis 3, where
                        // the millimetre text cannot tell the pulses apart.
                        QVERIFY2(ParaFile::ParaSetCell(s.ParaSet, r.row, a).toDouble() == v, qPrintable(where));
                    }
                }
            }
        }
    }
}

// Every list, option pair and the axis mask of a parameter file, swept
// with every value from below to beyond its range on each axis: a value the
// check allows opens unmarked, shows its entry (PG FUNCTION 2, which its
// list lacks, as it stands) and is taken in and saved exactly as the file
// holds it; any other opens as it stands with nothing chosen, marked, and
// is kept as it is but refused by the check, until an entry is chosen.
void TestParaForm::fileChoicesKeptOrMarkedAndRefused()
{
    // row is the file row. shown is the list or option pair that displays it, and allowed holds
    // the values the check accepts.
    struct ChoiceRow {
        int row;
        Ctl shown;
        QList<int> allowed;
    };
    // The SP AXIS list allows only the masks 1, 3, 7 and 15; every other row allows 0, 1 and, for
    // two lists, 2.
    const ChoiceRow rows[] = {
        {11, Ctl::comboAxisAutoDrv, {0, 1}},   {12, Ctl::comboEtcVkOrQz, {0, 1}},
        {14, Ctl::comboPgFunc, {0, 1, 2}},     {20, Ctl::comboZoneEnable, {0, 1, 2}},
        {30, Ctl::comboSoftLimit, {0, 1}},     {17, Ctl::comboEtcGrpEnable, {0, 1}},
        {18, Ctl::comboSmInTimer, {0, 1}},     {27, Ctl::comboAutoHome, {0, 1}},
        {26, Ctl::comboOneAxis, {1, 3, 7, 15}}, {31, Ctl::optEmgLogic, {0, 1}},
        {32, Ctl::optAlarmAutoClear, {0, 1}},  {33, Ctl::optPosPrg, {0, 1}},
        {34, Ctl::optStopPause, {0, 1}},
    };
    // The values are the 16-bit extremes, values just around a byte, and every value from 0 to 17.
    QList<int> values{-32768, -256, -2, -1, 255, 256, 32767};
    for (int v = 0; v <= 17; ++v)
        values << v;
    MemoryParaFace start;
    takeValid(start);
    const ParaSetData valid = Paradata().ParaSet;
    const CtAxisData ct = Paradata().Ct;
    const QString path = m_env->path(QStringLiteral("choices.pmt"));
    for (const ChoiceRow &r : rows) {
        // Info describes the control: whether it is a list or an option pair, and whether there is
        // one per axis. Single controls are swept on axis 0 only.
        const ParaForm::Kind kind = ParaForm::Info(r.shown).kind;
        const bool perAxis = ParaForm::Info(r.shown).perAxis;
        for (int a = 0; a < (perAxis ? 4 : 1); ++a) {
            for (int v : values) {
                const QString where = QStringLiteral("%1, axis %2, %3")
                                          .arg(QLatin1String(ParaForm::Info(r.shown).name))
                                          .arg(a + 1)
                                          .arg(v);
                ParaSetData set = valid;
                QVERIFY(ParaFile::SetParaSetCell(set, r.row, a, ValueCell(v)));
                const QString file = ParaFile::ParaFileText(set);
                QVERIFY(ItemFile::SaveText(path, file));
                auto &s = Paradata();
                QVERIFY(ParaFile::ReadParaFile(path).ok());
                QCOMPARE(ParaFile::LetParaRecToValue(), 0);
                s.Ct = ct;
                MemoryParaFace f;
                f.FillValid();
                ParaForm::ShowParameters(f);
                const bool allowed = r.allowed.contains(v);
                // The entry a value shows, -1 none.
                int entry = -1;
                // For SP AXIS, the entry is the position of the mask in allowed. For a list, the
                // entry is the value itself while it is below the list's count, so PG FUNCTION 2
                // shows as text. An option shows only an allowed value, and EMG LOGIC shows it
                // reversed.
                if (r.shown == Ctl::comboOneAxis)
                    entry = r.allowed.indexOf(v);
                else if (kind == ParaForm::Kind::List)
                    entry = v >= 0 && v < f.ListCount(r.shown, a) ? v : -1;
                else if (allowed)
                    entry = r.shown == Ctl::optEmgLogic ? 1 - v : v;   // "Logic A" is 1
                const int shownEntry = kind == ParaForm::Kind::Option ? f.Option(r.shown) : f.ListIndex(r.shown, a);
                QVERIFY2(shownEntry == entry, qPrintable(where));
                // With no entry shown, the control's text must be the raw number.
                if (entry < 0)
                    QVERIFY2(f.Text(r.shown, a) == QString::number(v), qPrintable(where));
                QVERIFY2(f.Marked(r.shown, a) == !allowed, qPrintable(where));
                QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
                QCOMPARE(ParaForm::TakeInParameterValues(f), 0);
                // Kept as the file holds it, allowed or not.
                QVERIFY2(ParaFile::ParaSetCell(s.ParaSet, r.row, a) == ValueCell(v), qPrintable(where));
                const auto refused = ParaForm::RefusedFields(s, App().AxisNotUsed, 3);
                if (allowed) {
                    QVERIFY2(refused.empty(), qPrintable(where));
                    // For an allowed value, the saved text must equal the file that was read,
                    // character for character.
                    QVERIFY2(ParaFile::ParaFileText(s.ParaSet) == file, qPrintable(where));
                    continue;
                }
                // A refused value must be named alone, at its own control and axis.
                QVERIFY2(refused == (std::vector<ParaForm::Field>{{r.shown, a}}), qPrintable(where));
                // Chosen: the entry's value, and the check passes.
                if (kind == ParaForm::Kind::Option)
                    f.SetOption(r.shown, 0);
                else
                    f.SetListIndex(r.shown, a, 0);
                QCOMPARE(ParaForm::TakeInParameterValues(f), 0);
                QVERIFY2(ParaForm::RefusedFields(s, App().AxisNotUsed, 3).empty(), qPrintable(where));
                // Choosing entry 0 stores the first allowed value. For EMG LOGIC, option 0 stores
                // 1 because of the reversed mapping.
                const int chosen = r.shown == Ctl::optEmgLogic ? 1 : r.allowed.front();
                QVERIFY2(ParaFile::ParaSetCell(s.ParaSet, r.row, a) == ValueCell(chosen), qPrintable(where));
            }
        }
    }
}

// Whatever text a box holds, the take-in stores the number it shows or
// refuses it: a fraction in a whole-number box, a text that only begins
// with a number, or a number its table cannot hold is named (its field,
// nothing else) and nothing is stored; a value cell keeps a fraction for
// the check to judge.
void TestParaForm::takeInNeverStoresAnotherValue()
{
    // Held is how a box stores its text: a 16-bit or 32-bit whole number, a value cell that may
    // keep a fraction, or millimetres converted to pulses.
    enum class Held { Whole16, Whole32, Cell, Millimetres };
    struct BoxRow {
        Ctl box;
        // Row 0 means the stroke is read from Ct.CtDevStroke instead of a parameter file cell.
        int row;   // of the parameter file; 0: the actuator's stroke
        Held held;
    };
    const BoxRow boxes[] = {
        {Ctl::txtHomeOffset, 1, Held::Cell},        {Ctl::txtHomePush, 2, Held::Whole16},
        {Ctl::txtHomeVel, 3, Held::Whole16},        {Ctl::txtHomeOfsVel, 4, Held::Whole16},
        {Ctl::txtHomePushVel, 5, Held::Whole16},    {Ctl::txtHomeOrder, 6, Held::Whole16},
        {Ctl::txtAxisMmStroke, 7, Held::Millimetres}, {Ctl::txtAxisLead, 8, Held::Whole16},
        {Ctl::txtAxisPulse, 9, Held::Whole32},      {Ctl::txtJogHighVel, 10, Held::Whole16},
        {Ctl::comboActStroke, 0, Held::Whole16},    {Ctl::txtPgAlarm, 15, Held::Cell},
        {Ctl::txtHomeOut, 16, Held::Whole16},       {Ctl::txtSmTimeoutTimer, 19, Held::Whole16},
        {Ctl::txtMmZone1, 21, Held::Millimetres},   {Ctl::txtMmZone2, 22, Held::Millimetres},
        {Ctl::txtInpLimit, 23, Held::Whole16},      {Ctl::txtPushHoldTime, 24, Held::Whole16},
        {Ctl::txtAutoStartPrgNo, 25, Held::Whole32}, {Ctl::txtPgCheckTimer, 28, Held::Whole16},
        {Ctl::txtLsSerchTimer, 29, Held::Whole16},
    };
    // The texts cover whole numbers, blanks, a negative zero, an exponent, fractions, trailing
    // letters, a comma, a lone point, and values around the 16-bit and 32-bit limits, up to 1e300.
    const QStringList texts{QStringLiteral("7"),      QStringLiteral(" 7 "),     QStringLiteral("-0"),
                            QStringLiteral("1e1"),    QStringLiteral("2.5"),     QStringLiteral("-0.5"),
                            QStringLiteral("0.001"),  QStringLiteral("12abc"),   QStringLiteral("1,5"),
                            QStringLiteral("."),      QStringLiteral("32767"),   QStringLiteral("32768"),
                            QStringLiteral("-32769"), QStringLiteral("2147483648"), QStringLiteral("1e300")};
    for (const BoxRow &b : boxes) {
        const bool perAxis = ParaForm::Info(b.box).perAxis;
        for (int a = 0; a < (perAxis ? 4 : 1); ++a) {
            for (const QString &text : texts) {
                const QString where = QStringLiteral("%1, axis %2, \"%3\"")
                                          .arg(QLatin1String(ParaForm::Info(b.box).name))
                                          .arg(a + 1)
                                          .arg(text);
                MemoryParaFace f;
                takeValid(f);
                const QString before = ParaFile::ParaFileText(Paradata().ParaSet);
                f.SetText(b.box, a, text);
                // The expected outcome comes from Num::ExactOf. It has no value for text that is
                // not a number, and toWhole has none for a fraction, so those are refused by the
                // whole-number boxes.
                const auto exact = Num::ExactOf(text);
                const auto whole = exact ? exact->toWhole() : std::nullopt;
                bool kept = false;
                switch (b.held) {
                // The 16-bit range of -32768 to 32767 decides the Whole16 boxes. So 32767 is kept,
                // while 32768 and -32769 are refused.
                case Held::Whole16: kept = whole && *whole >= -32768 && *whole <= 32767; break;
                case Held::Whole32: kept = whole && *whole >= INT32_MIN && *whole <= INT32_MAX; break;
                case Held::Cell:
                // A value cell or millimetre box keeps any exact number, fractions included, and
                // leaves their judgement to the check.
                case Held::Millimetres: kept = exact.has_value(); break;
                }
                std::vector<ParaForm::Field> unfit;
                const int r = ParaForm::TakeInParameterValues(f, &unfit);
                QVERIFY2(r == (kept ? 0 : 1), qPrintable(where));
                if (!kept) {
                    // A refused text must be named alone, and the parameter set's file text must
                    // stay as it was before.
                    QVERIFY2(unfit == (std::vector<ParaForm::Field>{{b.box, a}}), qPrintable(where));
                    QVERIFY2(ParaFile::ParaFileText(Paradata().ParaSet) == before, qPrintable(where));
                    continue;
                }
                // Millimetre boxes are skipped here because their stored pulses differ from the
                // typed number.
                if (b.held == Held::Millimetres)
                    continue;   // converted to pulses by its own rule
                // Other kept values must be stored as exactly the number the text reads.
                const double stored = b.row ? *ParaFile::ParaSetCell(Paradata().ParaSet, b.row, a).toDouble()
                                            : double(Paradata().Ct.CtDevStroke[a]);
                QVERIFY2(stored == exact->toDouble(), qPrintable(where));
            }
        }
    }
}

// ---------------------------------------------------------------- marking

void TestParaForm::markingOfUnusedAxis_data()
{
    QTest::addColumn<bool>("spUnlocked");
    QTest::newRow("SP locked") << false;
    QTest::newRow("SP unlocked") << true;
}

void TestParaForm::markingOfUnusedAxis()
{
    QFETCH(bool, spUnlocked);
    // Axis 2 is the unused axis. Both SP states are run, since SP fields on that axis are treated
    // differently.
    App().AxisNotUsed = {false, false, true, false};
    MemoryParaFace f;
    f.FillValid();
    f.spUnlocked = spUnlocked;
    // Disabling every marked field on axis 0 first shows that the marking only enables SP fields,
    // and only when SP is unlocked.
    for (Ctl c : ParaForm::kMarkedFields)
        f.SetEnabled(c, 0, false);
    ParaForm::MarkValidAxes(f);
    // Lists of the unused axis: grey, text kept.
    for (Ctl c : {Ctl::comboAxisAutoDrv, Ctl::comboActSize, Ctl::comboActStroke, Ctl::comboZoneEnable}) {
        QVERIFY(f.Grey(c, 2));
        QVERIFY(!f.Text(c, 2).isEmpty());
    }
    // These boxes and the soft-limit list turn grey and are emptied.
    for (Ctl c : {Ctl::txtHomeOffset, Ctl::txtAxisMmStroke, Ctl::txtPgAlarm, Ctl::txtMmZone2, Ctl::comboSoftLimit}) {
        QVERIFY(f.Grey(c, 2));
        QVERIFY(f.Text(c, 2).isEmpty());
    }
    // The SP timers of the unused axis are emptied only when SP is unlocked.
    QCOMPARE(f.Text(Ctl::txtPgCheckTimer, 2).isEmpty(), spUnlocked);
    QCOMPARE(f.Text(Ctl::txtLsSerchTimer, 2).isEmpty(), spUnlocked);
    QCOMPARE(f.Text(Ctl::txtAxisStroke, 2), QStringLiteral("8000")); // pulse box untouched
    // A valid axis: window colour; SP fields enabled only when unlocked.
    QVERIFY(!f.Grey(Ctl::txtHomeOffset, 0));
    QCOMPARE(f.Enabled(Ctl::txtPgCheckTimer, 0), spUnlocked);
    QVERIFY(!f.Enabled(Ctl::txtHomeOffset, 0)); // the marking disables nothing, enables only SP fields
}

void TestParaForm::markingByMask()
{
    MemoryParaFace f;
    f.FillValid();
    // With mask 5, only axis 0 keeps its OFFSET text, and axes 1 to 3 are emptied.
    ParaForm::MarkValidAxesOfMask(f, 5);
    QVERIFY(!f.Text(Ctl::txtHomeOffset, 0).isEmpty());
    for (int a = 1; a < 4; ++a)
        QVERIFY(f.Text(Ctl::txtHomeOffset, a).isEmpty());
    // With mask 7, axes 0 to 2 are valid and axis 3 is grey.
    ParaForm::MarkValidAxesOfMask(f, 7);
    QVERIFY(!f.Grey(Ctl::txtHomeOffset, 2));
    QVERIFY(f.Grey(Ctl::txtHomeOffset, 3));
    // LastAxisOfMask gives 3 for mask 15 and 0 for mask 1.
    QCOMPARE(ParaForm::LastAxisOfMask(15), 3);
    QCOMPARE(ParaForm::LastAxisOfMask(1), 0);
}

// ---------------------------------------------------------------- input rules

void TestParaForm::keyFilter_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("result");
    // FilterKey returns the key to let it through, or 0 to drop it. length is the text already in
    // the box and selection is how much of it is selected. OFFSET takes five digits, so a sixth is
    // dropped unless it replaces a selection.
    const int off = int(Ctl::txtHomeOffset);
    QTest::newRow("digit") << off << int('7') << 2 << 0 << int('7');
    QTest::newRow("sixth digit dropped") << off << int('7') << 5 << 0 << 0;
    QTest::newRow("over a selection") << off << int('7') << 5 << 5 << int('7');
    QTest::newRow("backspace when full") << off << kBackspace << 5 << 0 << kBackspace;
    QTest::newRow("letter") << off << int('a') << 0 << 0 << 0;
    QTest::newRow("minus") << off << int('-') << 0 << 0 << 0;
    QTest::newRow("point in a whole box") << off << int('.') << 0 << 0 << 0;
    // Key 22 is the control character that Ctrl+V produces, so paste typed as a key is dropped.
    QTest::newRow("Ctrl+V") << off << 22 << 0 << 0 << 0;
    // Enter is dropped by the filter; moving on is done by EnterTarget instead.
    QTest::newRow("Enter") << off << kEnter << 0 << 0 << 0;
    QTest::newRow("SEQ takes 0, as the check does") << int(Ctl::txtHomeOrder) << int('0') << 0 << 0 << int('0');
    QTest::newRow("SEQ takes 5") << int(Ctl::txtHomeOrder) << int('5') << 0 << 0 << int('5');
    // The millimetre boxes also take a decimal point.
    QTest::newRow("mm point") << int(Ctl::txtMmZone1) << int('.') << 3 << 0 << int('.');
    // The SP AXIS text box at two characters drops a digit even when both are selected.
    QTest::newRow("SP AXIS box full even selected") << int(Ctl::txtOneAxis) << int('1') << 2 << 2 << 0;
}

void TestParaForm::keyFilter()
{
    QFETCH(int, box);
    QFETCH(int, key);
    QFETCH(int, length);
    QFETCH(int, selection);
    QFETCH(int, result);
    const BoxRule *r = RuleOf(Ctl(box));
    QVERIFY(r);
    QCOMPARE(FilterKey(*r, key, length, selection), result);
}

void TestParaForm::enterOrder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("sp");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("toAxis");
    // EnterTarget gives the next place, with the SP state as third argument. From axes 0 to 2 it
    // goes to the next axis of the same box, and from axis 3 to the next parameter at axis 0.
    QTest::newRow("next axis") << int(Ctl::txtHomeVel) << 1 << false << int(Ctl::txtHomeVel) << 2;
    QTest::newRow("next parameter") << int(Ctl::txtHomeVel) << 3 << false << int(Ctl::txtHomeOfsVel) << 0;
    // From SEQ and from JOG VEL, Enter goes on to the shown STROKE box, not to its hidden pulse
    // box.
    QTest::newRow("SEQ to visible STROKE") << int(Ctl::txtHomeOrder) << 3 << false << int(Ctl::txtAxisMmStroke) << 0;
    QTest::newRow("JOG VEL to STROKE") << int(Ctl::txtJogHighVel) << 3 << false << int(Ctl::txtAxisMmStroke) << 0;
    QTest::newRow("PULSE to auto drive") << int(Ctl::txtAxisPulse) << 3 << false << int(Ctl::comboAxisAutoDrv) << 0;
    QTest::newRow("ALM to HOME OUT") << int(Ctl::txtPgAlarm) << 3 << false << int(Ctl::txtHomeOut) << 0;
    // With SP locked, the SP fields are skipped and the walk goes back round to OFFSET. Unlocked,
    // it goes to SP AXIS.
    QTest::newRow("HOLD TIME, SP locked") << int(Ctl::txtPushHoldTime) << 3 << false << int(Ctl::txtHomeOffset) << 0;
    QTest::newRow("HOLD TIME, SP unlocked") << int(Ctl::txtPushHoldTime) << 3 << true << int(Ctl::comboOneAxis) << 0;
    QTest::newRow("LS TIMER axis 4") << int(Ctl::txtLsSerchTimer) << 3 << true << int(Ctl::txtHomeOffset) << 0;
    QTest::newRow("Auto PRG") << int(Ctl::txtAutoStartPrgNo) << 0 << true << int(Ctl::optStopPause) << 0;
}

void TestParaForm::enterOrder()
{
    QFETCH(int, from);
    QFETCH(int, axis);
    QFETCH(bool, sp);
    QFETCH(int, to);
    QFETCH(int, toAxis);
    // The fourth argument is passed as true in every row.
    const Place p = EnterTarget(Ctl(from), axis, sp, true);
    QCOMPARE(int(p.ctl), to);
    QCOMPARE(p.axis, toAxis);
}

void TestParaForm::enterSkipsBoxesWithoutFocus()
{
    // PG TIMER of axes 2 and 3 disabled (axes not in use): Enter on axis 1
    // goes on to axis 4.
    auto canFocus = [](const Place &p) { return !(p.ctl == Ctl::txtPgCheckTimer && (p.axis == 1 || p.axis == 2)); };
    // EnterFocus follows EnterTarget but skips places canFocus refuses. It returns an empty
    // optional when no place is found.
    const auto p = EnterFocus(Ctl::txtPgCheckTimer, 0, true, true, canFocus);
    QVERIFY(p);
    QCOMPARE(p->axis, 3);
    // Nothing can take the focus: no place, no endless walk.
    QVERIFY(!EnterFocus(Ctl::txtHomeOffset, 0, false, true, [](const Place &) { return false; }));
}

void TestParaForm::rangeOnFocusLoss_data()
{
    QTest::addColumn<int>("box");
    // The LEAD box is set on axis 1, the axis the tested box uses, because the velocity limits
    // depend on it.
    QTest::addColumn<QString>("lead"); // the axis's LEAD box
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keeps");
    const int vel = int(Ctl::txtHomeVel);
    const int jog = int(Ctl::txtJogHighVel);
    // The velocity limit follows the LEAD: VEL goes up to 50 at LEAD 4, 150 at LEAD 6 and 200 at
    // LEAD 8, and up to 200 while no LEAD is typed.
    QTest::newRow("VEL 51 at LEAD 4") << vel << "4" << "51" << false;
    QTest::newRow("VEL 50 at LEAD 4") << vel << "4" << "50" << true;
    QTest::newRow("VEL 140 at LEAD 6") << vel << "6" << "140" << true;
    QTest::newRow("VEL 151 at LEAD 6") << vel << "6" << "151" << false;
    QTest::newRow("VEL 200 at LEAD 8") << vel << "8" << "200" << true;
    QTest::newRow("VEL 200, no LEAD yet") << vel << "" << "200" << true;
    QTest::newRow("VEL 201, no LEAD yet") << vel << "" << "201" << false;
    QTest::newRow("JOG VEL 120 at LEAD 6") << jog << "6" << "120" << true;
    // JOG VEL at LEAD 2 is refused at 51, while JOG VEL at LEAD 10 reaches 255.
    QTest::newRow("JOG VEL 51 at LEAD 2") << jog << "2" << "51" << false;
    QTest::newRow("JOG VEL 255 at LEAD 10") << jog << "10" << "255" << true;
    // An empty OFFSET is refused, while an empty IN-P WID is kept.
    QTest::newRow("OFFSET empty") << int(Ctl::txtHomeOffset) << "6" << "" << false;
    QTest::newRow("IN-P WID empty") << int(Ctl::txtInpLimit) << "6" << "" << true;
    QTest::newRow("SEQ 5 (the check allows 0 to 4)") << int(Ctl::txtHomeOrder) << "6" << "5" << false;
    QTest::newRow("SEQ 4") << int(Ctl::txtHomeOrder) << "6" << "4" << true;
    QTest::newRow("LEAD 0") << int(Ctl::txtAxisLead) << "0" << "0" << false;
    QTest::newRow("PULSE 65535") << int(Ctl::txtAxisPulse) << "6" << "65535" << true;
    QTest::newRow("Auto PRG 101") << int(Ctl::txtAutoStartPrgNo) << "6" << "101" << false;
    // Pasted text can exceed the box's length. Values beyond the field's 16 or 32 bits are
    // cleared.
    QTest::newRow("pasted, too large for 16 bits") << int(Ctl::txtHomePush) << "6" << "99999999" << false;
    QTest::newRow("pasted, too large for 32 bits") << int(Ctl::txtHomeOffset) << "6" << "99999999999" << false;
    // Leading zeros are kept: "007" reads as 7.
    QTest::newRow("leading zeros") << int(Ctl::txtHomePush) << "6" << "007" << true;
    // HOME OUT has no test on focus loss, though the hint gives 0 to 15.
    QTest::newRow("HOME OUT has no test") << int(Ctl::txtHomeOut) << "6" << "99" << true;
}

void TestParaForm::rangeOnFocusLoss()
{
    QFETCH(int, box);
    QFETCH(QString, lead);
    QFETCH(QString, text);
    QFETCH(bool, keeps);
    MemoryParaFace f;
    f.SetText(Ctl::txtAxisLead, 1, lead);
    f.SetText(Ctl(box), 1, text);
    // RangeKeeps tells whether the box's text stays after it loses the focus; false means it is
    // cleared.
    QCOMPARE(RangeKeeps(f, Ctl(box), 1), keeps);
}

// Every box with a range, swept over its values at LEADs of every band: the
// box keeps through a focus loss exactly what the whole-window check then
// passes, and its length and keys take every such value. So passing through a box
// never clears a value the check allows, and nothing the check refuses
// stays in a box as if it were good.
void TestParaForm::boxKeepsWhatTheCheckAllows()
{
    const Ctl boxes[] = {Ctl::txtHomeOffset, Ctl::txtHomePush, Ctl::txtHomeVel, Ctl::txtHomeOfsVel,
                         Ctl::txtHomePushVel, Ctl::txtHomeOrder, Ctl::txtAxisLead, Ctl::txtAxisPulse,
                         Ctl::txtJogHighVel, Ctl::txtPgAlarm, Ctl::txtInpLimit, Ctl::txtPushHoldTime,
                         Ctl::txtPgCheckTimer, Ctl::txtLsSerchTimer, Ctl::txtSmTimeoutTimer, Ctl::txtAutoStartPrgNo};
    // The LEAD values reach into every velocity band and up to the largest LEAD values.
    const int leads[] = {1, 2, 3, 4, 6, 7, 8, 9, 200, 255};
    MemoryParaFace f;
    int swept = 0;
    for (Ctl box : boxes) {
        const BoxRule *rule = RuleOf(box);
        QVERIFY(rule);
        const bool single = !ParaForm::Info(box).perAxis;
        // Boxes that exist once are used on axis 0. Per-axis boxes are used on axis 1, where the
        // LEAD is set.
        const int axis = single ? 0 : 1;
        for (int lead : leads) {
            // The LEAD box is overwritten by the swept value itself, so sweeping it at every LEAD
            // would only repeat the same cases.
            if (box == Ctl::txtAxisLead && lead != leads[0])
                continue;
            // Values around every bound any LEAD gives, and a few between.
            QList<qint64> values{-1, 0, 1, 2, 3, 4, 5, 6, 29, 30, 31, 49, 50, 51, 59, 60, 61, 99, 100, 101,
                                 149, 150, 151, 199, 200, 201, 254, 255, 256, 32767, 32768, 65535, 65536};
            for (qint64 v : values) {
                f.FillValid();
                f.SetText(Ctl::txtAxisLead, 1, QString::number(lead));
                const QString text = QString::number(v);
                f.SetText(box, axis, text);
                const bool kept = RangeKeeps(f, box, axis);
                QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
                // A value passes only if the take-in stores it and the check does not name this
                // very field. Refusals of other fields do not count.
                bool passes = ParaForm::TakeInParameterValues(f) == 0;
                if (passes) {
                    const auto refused = ParaForm::RefusedFields(Paradata(), App().AxisNotUsed, 3);
                    passes = std::find(refused.begin(), refused.end(), ParaForm::Field{box, axis}) == refused.end();
                }
                const QString where = QStringLiteral("%1 = %2 at LEAD %3").arg(QLatin1String(ParaForm::Info(box).name), text).arg(lead);
                QVERIFY2(kept == passes, qPrintable(where + (kept ? QStringLiteral(": kept, refused by the check")
                                                                    : QStringLiteral(": cleared, passed by the check"))));
                if (passes) {
                    // Every passing value must fit the box's length and pass the key filter, typed
                    // one key at a time into the growing text with nothing selected.
                    QVERIFY2(text.size() <= rule->maxChars, qPrintable(where + QStringLiteral(": longer than the box takes")));
                    for (int k = 0; k < text.size(); ++k)
                        QVERIFY2(FilterKey(*rule, text[k].unicode(), k, 0) == text[k].unicode(),
                                 qPrintable(where + QStringLiteral(": a key the box refuses")));
                }
                ++swept;
            }
        }
    }
    // The count guards against the sweep running fewer cases than expected.
    QVERIFY(swept > 3000);
}

void TestParaForm::millimetreBoxes()
{
    MemoryParaFace f;
    f.FillValid();
    // ZONE1 within the stroke: cut to three decimals, snapped, padded.
    f.SetText(Ctl::txtMmZone1, 0, QStringLiteral("12.3456"));
    // ZoneLeaves takes the zone number, the axis and a snapping flag. 12.3456 mm is cut to 12.345,
    // and at LEAD 6 and PULSE 400 that is 12.345*400/6 = 823 pulses.
    QCOMPARE(ZoneLeaves(f, 1, 0, true), MmResult::Converted);
    QCOMPARE(f.Text(Ctl::txtZoneSet1, 0), QStringLiteral("823"));
    QCOMPARE(f.Text(Ctl::txtMmZone1, 0), QStringLiteral(" 12.345"));
    // Above the stroke: emptied, the pulses stay.
    f.SetText(Ctl::txtMmZone1, 0, QStringLiteral("121"));
    // 121 mm exceeds the 120 mm stroke, so the millimetre box is emptied and the pulses stay as
    // they were.
    QCOMPARE(ZoneLeaves(f, 1, 0, true), MmResult::OutOfStroke);
    QCOMPARE(f.Text(Ctl::txtMmZone1, 0), QString());
    QCOMPARE(f.Text(Ctl::txtZoneSet1, 0), QStringLiteral("823"));
    // STROKE empty: the zone keeps its text.
    f.SetText(Ctl::txtAxisMmStroke, 1, QString());
    f.SetText(Ctl::txtMmZone2, 1, QStringLiteral("5"));
    // Without a stroke, the zone cannot be checked and its text is left as typed.
    QCOMPARE(ZoneLeaves(f, 2, 1, true), MmResult::NeedStroke);
    QCOMPARE(f.Text(Ctl::txtMmZone2, 1), QStringLiteral("5"));
    // PULSE empty: the stroke box is emptied.
    f.SetText(Ctl::txtAxisPulse, 2, QString());
    f.SetText(Ctl::txtAxisMmStroke, 2, QStringLiteral("100"));
    // Without PULSE, the stroke cannot be converted and its box is emptied.
    QCOMPARE(StrokeLeaves(f, 2, true), MmResult::NeedLeadPulse);
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 2), QString());
    // Snapping to whole pulses: 0.012 mm is one and a half pulses of 0.008.
    f.SetText(Ctl::txtAxisLead, 3, QStringLiteral("8"));
    f.SetText(Ctl::txtAxisPulse, 3, QStringLiteral("1000"));
    f.SetText(Ctl::txtAxisMmStroke, 3, QStringLiteral("0.012"));
    // At LEAD 8 and PULSE 1000 a pulse is 0.008 mm, so 0.012 mm is 1.5 pulses. With the flag true
    // it snaps to 2 pulses, which is 0.016 mm; with the flag false it snaps to 1 pulse, 0.008 mm.
    QCOMPARE(StrokeLeaves(f, 3, true), MmResult::Converted);
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 3), QStringLiteral("  0.016"));
    QCOMPARE(f.Text(Ctl::txtAxisStroke, 3), QStringLiteral("2"));
    f.SetText(Ctl::txtAxisMmStroke, 3, QStringLiteral("0.012"));
    QCOMPARE(StrokeLeaves(f, 3, false), MmResult::Converted);
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 3), QStringLiteral("  0.008"));
    // Pasted text: far too large, or not a number; LEAD 0: nothing breaks.
    f.SetText(Ctl::txtAxisMmStroke, 0, QStringLiteral("99999999"));
    // 99999999 mm is cut to seven whole digits, 9999999. Then 9999999*400/6 = 666666600 pulses.
    QCOMPARE(StrokeLeaves(f, 0, true), MmResult::Converted);
    QCOMPARE(f.Text(Ctl::txtAxisStroke, 0), QStringLiteral("666666600"));
    f.SetText(Ctl::txtAxisMmStroke, 0, QStringLiteral("."));
    // A lone point is no number, so nothing is converted.
    QCOMPARE(StrokeLeaves(f, 0, true), MmResult::Nothing);
    f.SetText(Ctl::txtAxisLead, 0, QStringLiteral("0"));
    f.SetText(Ctl::txtAxisMmStroke, 0, QStringLiteral("10"));
    // With LEAD 0 the conversion has no factor, so nothing is done and nothing divides by zero.
    QCOMPARE(StrokeLeaves(f, 0, true), MmResult::Nothing);
    // An axis without actuator is left alone.
    App().AxisNotUsed[1] = true;
    f.SetText(Ctl::txtAxisMmStroke, 1, QStringLiteral("abc"));
    QCOMPARE(StrokeLeaves(f, 1, true), MmResult::Nothing);
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 1), QStringLiteral("abc"));
}

// Leaving a millimetre box that still shows its pulse value changes
// nothing, though converting its millimetres back would give another
// value; what is typed over it is converted as before.
void TestParaForm::passingThroughMillimetreBoxChangesNothing()
{
    auto &p = Paradata().ParaSet;
    for (int a = 0; a < 4; ++a) {
        p.ParaAxisLead[a] = 6;
        p.ParaAxisPulse[a] = 400;
        p.ParaAxisStroke[a] = ValueCell(8000);
    }
    // Axis 0 holds a fraction of a pulse, and axis 1's ZONE1 holds 0.4 pulses.
    p.ParaAxisStroke[0] = ValueCell(1.5);     // a fraction of a pulse
    p.ParaZone1[1] = ValueCell(0.4);
    p.ParaAxisLead[2] = 1;                    // 0.0000153 mm a pulse
    p.ParaAxisPulse[2] = 65535;
    // 12345 pulses at LEAD 1 and PULSE 65535 are about 0.188 mm. Converting 0.188 mm back would
    // give about 12321 pulses, not 12345.
    p.ParaAxisStroke[2] = ValueCell(12345);
    p.ParaZone2[2] = ValueCell(12345);
    p.ParaZone2[3] = ValueCell(8000);         // the zone at the stroke's end
    MemoryParaFace f;
    ParaForm::ShowParameters(f);
    // The face is copied before leaving the boxes, so every box can be compared with its text
    // before.
    MemoryParaFace before = f;
    QCOMPARE(StrokeLeaves(f, 0, true), MmResult::Nothing);
    QCOMPARE(ZoneLeaves(f, 1, 1, true), MmResult::Nothing);
    QCOMPARE(StrokeLeaves(f, 2, true), MmResult::Nothing);
    QCOMPARE(ZoneLeaves(f, 2, 2, false), MmResult::Nothing);
    QCOMPARE(ZoneLeaves(f, 2, 3, true), MmResult::Nothing);
    for (Ctl c : {Ctl::txtAxisStroke, Ctl::txtAxisMmStroke, Ctl::txtZoneSet1, Ctl::txtMmZone1, Ctl::txtZoneSet2,
                  Ctl::txtMmZone2})
        for (int a = 0; a < 4; ++a)
            QCOMPARE(f.Text(c, a), before.Text(c, a));
    // The hidden pulse box of axis 2 still holds the exact 12345.
    QCOMPARE(f.Text(Ctl::txtAxisStroke, 2), QStringLiteral("12345"));
    // Typed over: converted, and a zone at the stroke's end is within it.
    f.SetText(Ctl::txtAxisMmStroke, 3, QStringLiteral("120.45"));
    // 120.45 mm at LEAD 6 and PULSE 400 is 120.45*400/6 = 8030 pulses exactly, and it shows as
    // 120.450.
    QCOMPARE(StrokeLeaves(f, 3, true), MmResult::Converted);
    QCOMPARE(f.Text(Ctl::txtAxisMmStroke, 3), QStringLiteral("120.450"));
    f.SetText(Ctl::txtMmZone1, 3, QStringLiteral("120.45"));
    // A zone of 120.45 mm equals the 8030-pulse stroke, and a zone at the stroke's end is
    // accepted.
    QCOMPARE(ZoneLeaves(f, 1, 3, true), MmResult::Converted);
    QCOMPARE(f.Text(Ctl::txtZoneSet1, 3), QStringLiteral("8030"));
    f.SetText(Ctl::txtMmZone1, 3, QStringLiteral("120.46"));
    // 120.46 mm is about 8030.67 pulses, beyond the stroke.
    QCOMPARE(ZoneLeaves(f, 1, 3, true), MmResult::OutOfStroke);
}

// The input-range hint of a box: the limits the check allows, in
// millimetres for the millimetre boxes, or nothing while they are not
// known.
void TestParaForm::inputRangeHint_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("filled");  // the valid values (LEAD 6, PULSE 400, STROKE 120 mm)
    QTest::addColumn<int>("language"); // LangOffset
    QTest::addColumn<QString>("hint");
    // LangOffset 10000 gives the English texts and 0 the Japanese ones, as the last row shows.
    const int en = 10000;
    QTest::newRow("OFFSET, window empty") << int(Ctl::txtHomeOffset) << false << en << "Input Range : 1 to 65535";
    QTest::newRow("VEL, no LEAD yet") << int(Ctl::txtHomeVel) << false << en << "";
    QTest::newRow("VEL at LEAD 6") << int(Ctl::txtHomeVel) << true << en << "Input Range : 1 to 150";
    QTest::newRow("JOG VEL at LEAD 6") << int(Ctl::txtJogHighVel) << true << en << "Input Range : 1 to 150";
    QTest::newRow("SEQ") << int(Ctl::txtHomeOrder) << false << en << "Input Range : 0 to 4";
    QTest::newRow("HOME OUT") << int(Ctl::txtHomeOut) << false << en << "Input Range : 0 to 15";
    QTest::newRow("STROKE, no PULSE yet") << int(Ctl::txtAxisMmStroke) << false << en << "";
    // 3932.145 mm at LEAD 6 and PULSE 400 is 3932.145*400/6 = 262143 pulses.
    QTest::newRow("STROKE at LEAD 6, PULSE 400") << int(Ctl::txtAxisMmStroke) << true << en
                                                 << "Input Range : 0.000 to 3932.145(mm)";
    QTest::newRow("ZONE1, no STROKE yet") << int(Ctl::txtMmZone1) << false << en << "";
    // A zone's range ends at the stroke, 120 mm with the valid values.
    QTest::newRow("ZONE2 within STROKE") << int(Ctl::txtMmZone2) << true << en << "Input Range : 0.000 to 120.000(mm)";
    // Lists have no range hint.
    QTest::newRow("a list") << int(Ctl::comboPgFunc) << true << en << "";
    QTest::newRow("Japanese") << int(Ctl::txtHomeVel) << true << 0 << "入力範囲 : 1 ～ 150";
}

void TestParaForm::inputRangeHint()
{
    QFETCH(int, box);
    QFETCH(bool, filled);
    QFETCH(int, language);
    QFETCH(QString, hint);
    App().LangOffset = language;
    MemoryParaFace f;
    if (filled)
        f.FillValid();
    // Per-axis boxes are asked on axis 2 and single boxes on axis 0.
    const int axis = ParaForm::Info(Ctl(box)).perAxis ? 2 : 0;
    QCOMPARE(InputRangeHint(f, Ctl(box), axis), hint);
}

// ---------------------------------------------------------------- checks

void TestParaForm::presenceCheck()
{
    MemoryParaFace f;
    f.FillValid();
    // One empty VEL box on axis 3 makes the presence check return 1. The last axis is still set to
    // 3.
    f.SetText(Ctl::txtHomeVel, 3, QString());
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 1);
    QCOMPARE(Paradata().ParaLastAxis, 3);
    // Ticked, index 1: axes 1 and 2 only.
    f.spUnlocked = true;
    f.SetListIndex(Ctl::comboOneAxis, 0, 1);
    // SP unlocked with SP AXIS entry 1: only axes 0 and 1 are required, so the empty VEL on axis 3
    // no longer counts.
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
    QCOMPARE(Paradata().ParaLastAxis, 1);
    // No entry chosen: axis 1 only; but the empty list itself is missing.
    f.SetListIndex(Ctl::comboOneAxis, 0, -1);
    // With nothing chosen in SP AXIS, the axes fall back to axis 0, yet the empty list counts as
    // missing.
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 1);
    QCOMPARE(Paradata().ParaLastAxis, 0);
    f.SetListIndex(Ctl::comboOneAxis, 0, 3);
    f.spUnlocked = false;
    // An axis not in use: its emptied boxes are not missing.
    App().AxisNotUsed[3] = true;
    // MarkValidAxes empties the boxes of unused axis 3, and those empty boxes are not counted as
    // missing.
    ParaForm::MarkValidAxes(f);
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 0);
    // The hidden pulse boxes are the ones tested.
    f.SetText(Ctl::txtZoneSet2, 0, QString());
    // Emptying the hidden ZONE2 pulse box makes the check fail, though its millimetre box still
    // shows a value.
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 1);
    f.SetText(Ctl::txtZoneSet2, 0, QStringLiteral("0"));
    // Option index -1 means neither option is chosen, and that also counts as missing.
    f.SetOption(Ctl::optStopPause, -1);
    QCOMPARE(ParaForm::CheckParametersPresent(f, 4), 1);
}

void TestParaForm::valueCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("lead");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("result");
    // The rows set axis 1 directly in the parameter set after a valid take-in. The VEL and JOG
    // limits follow the LEAD bands seen in rangeOnFocusLoss: VEL 60 fails at LEAD 4 and JOG 0
    // fails at any LEAD.
    QTest::newRow("VEL 60 at LEAD 4") << "vel" << 4 << 60 << 1;
    QTest::newRow("VEL 150 at LEAD 6") << "vel" << 6 << 150 << 0;
    QTest::newRow("VEL 200 at LEAD 8") << "vel" << 8 << 200 << 0;
    QTest::newRow("JOG 150 at LEAD 4") << "jog" << 4 << 150 << 0;
    QTest::newRow("JOG 51 at LEAD 2") << "jog" << 2 << 51 << 1;
    QTest::newRow("JOG 255 at LEAD 10") << "jog" << 10 << 255 << 0;
    QTest::newRow("JOG 0 at LEAD 10") << "jog" << 10 << 0 << 1;
    QTest::newRow("SEQ 5") << "seq" << 6 << 5 << 1;
    QTest::newRow("SEQ 4") << "seq" << 6 << 4 << 0;
    // SP AXIS 5 is no mask of the list and is refused, while 7 passes.
    QTest::newRow("SP AXIS 5") << "mask" << 6 << 5 << 1;
    QTest::newRow("SP AXIS 7") << "mask" << 6 << 7 << 0;
    QTest::newRow("PULSE 65535") << "pulse" << 6 << 65535 << 0;
    QTest::newRow("PULSE 65536") << "pulse" << 6 << 65536 << 1;
    QTest::newRow("stroke of the actuator 601") << "ctstroke" << 6 << 601 << 1;
    QTest::newRow("Auto PRG 101") << "prg" << 6 << 101 << 1;
}

void TestParaForm::valueCheck()
{
    QFETCH(QString, field);
    QFETCH(int, lead);
    QFETCH(int, value);
    QFETCH(int, result);
    MemoryParaFace f;
    takeValid(f);
    QCOMPARE(check(), 0);
    auto &s = Paradata();
    auto &p = s.ParaSet;
    // The LEAD is set on axis 1 first, so the velocity rows are judged at that LEAD.
    p.ParaAxisLead[1] = int16_t(lead);
    if (field == QLatin1String("vel"))
        p.ParaHomeVel[1] = int16_t(value);
    else if (field == QLatin1String("jog"))
        p.ParaJogVel[1] = int16_t(value);
    else if (field == QLatin1String("seq"))
        p.ParaHomeSeq[1] = int16_t(value);
    else if (field == QLatin1String("mask"))
        p.ParaSpAxis = int16_t(value);
    else if (field == QLatin1String("pulse"))
        p.ParaAxisPulse[1] = value;
    else if (field == QLatin1String("ctstroke"))
        s.Ct.CtDevStroke[1] = value;
    else if (field == QLatin1String("prg"))
        p.ParaAutoPrgNo = value;
    QCOMPARE(check(), result);
    // The same value on an axis not in use is not tested.
    if (field != QLatin1String("mask") && field != QLatin1String("prg")) {
        App().AxisNotUsed[1] = true;
        QCOMPARE(check(), 0);
    }
}

void TestParaForm::valueCheckWithoutAxes()
{
    MemoryParaFace f;
    takeValid(f);
    auto &p = Paradata().ParaSet;
    // A value cell holding text that is no number is refused.
    p.ParaHomeOffset[0] = ValueCell(QStringLiteral("abc"));
    QCOMPARE(check(), 1);
    // Axis count 0: only the single values are tested.
    for (int a = 0; a < 4; ++a)
        f.SetText(Ctl::txtHomeVel, a, QString());
    // With an axis count of 0, the presence check ignores the emptied VEL boxes and sets the last
    // axis to -1.
    QCOMPARE(ParaForm::CheckParametersPresent(f, 0), 0);
    QCOMPARE(Paradata().ParaLastAxis, -1);
    // With no axes in use, the non-numeric OFFSET on axis 0 is no longer checked.
    QCOMPARE(check(), 0);
    p.ParaSmTimer = 0;
    // SM TIMER 0 is refused even with no axes.
    QCOMPARE(check(), 1);
}

void TestParaForm::actuatorCodeCheck_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<bool>("sizeRefused");
    QTest::addColumn<bool>("speedRefused");
    // The sizes " 28", "E35" and "100" with speed L or H pass.
    QTest::newRow(" 28 L") << " 28" << "L" << false << false;
    QTest::newRow("E35 L") << "E35" << "L" << false << false;
    QTest::newRow("100 H") << "100" << "H" << false << false;
    // A speed longer than one letter is refused, as is a lone "E", and the E35 with speed H.
    QTest::newRow("two letters go out as the first") << " 28" << "LL" << false << true;
    QTest::newRow("E comes back as the E35's") << " 28" << "E" << false << true;
    QTest::newRow("E35 goes out without its speed") << "E35" << "H" << false << true;
    // A size is refused if it holds letters that are not its leading "E", a letter after the
    // digits, a leading zero, or a number beyond 255.
    QTest::newRow("letters go out as 0") << "ABC" << "L" << true << false;
    QTest::newRow("a letter after the digits") << " 2x" << "L" << true << false;
    QTest::newRow("a leading zero comes back as a blank") << "028" << "L" << true << false;
    QTest::newRow("beyond a byte") << "256" << "L" << true << false;
}

// The check names an actuator size or speed the parameter write would send
// as another, or the controller give back otherwise.
void TestParaForm::actuatorCodeCheck()
{
    QFETCH(QString, size);
    QFETCH(QString, speed);
    QFETCH(bool, sizeRefused);
    QFETCH(bool, speedRefused);
    MemoryParaFace f;
    takeValid(f);
    auto &s = Paradata();
    // The size and speed are set directly on axis 2 after a valid take-in. RefusedFields then runs
    // over axes 0 to 3.
    s.Ct.CtDevSize[2] = size;
    s.Ct.CtDevSpeed[2] = speed;
    const auto refused = ParaForm::RefusedFields(s, App().AxisNotUsed, 3);
    // names tells whether the given control on axis 2 is among the refused fields.
    const auto names = [&](ParaForm::Ctl c) {
        return std::any_of(refused.begin(), refused.end(), [&](const ParaForm::Field &x) { return x.ctl == c && x.axis == 2; });
    };
    QCOMPARE(names(ParaForm::Ctl::comboActSize), sizeRefused);
    QCOMPARE(names(ParaForm::Ctl::comboActSpeed), speedRefused);
}

// QTEST_MAIN builds the test program's main for TestParaForm, and the .moc include provides the
// meta-object code its Q_OBJECT needs.
QTEST_MAIN(TestParaForm)
#include "tst_paraform.moc"
