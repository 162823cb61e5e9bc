#include "paradata/ParaFile.h"

#include "core/AppState.h"
#include "core/Shell.h"
#include "core/Num.h"
#include "core/ItemFile.h"
#include "paradata/DevSetting.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QFileInfo>
#include <cmath>
#include <iterator>
#include <limits>

namespace ParaFile {

namespace {


struct Section {
    const char *name;
    int firstRow;
    int rows;
};
constexpr Section kSections[] = {
    {"HOME", 1, 6}, {"AXIS", 7, 7}, {"PG", 14, 2}, {"ETC", 16, 9}, {"SPECIAL", 25, 10},
};

// A whole-number member takes a whole number only: a fraction would be
// kept rounded, as another value than the one given.
template <typename T>
bool storeInt(T &member, const ValueCell &c)
{
    const auto d = c.toDouble();
    if (!d || *d != std::trunc(*d))
        return false;
    if constexpr (sizeof(T) == 2) {
        const auto v = c.toInt16();
        if (!v)
            return false;
        member = *v;
    } else {
        const auto v = c.toInt32();
        if (!v)
            return false;
        member = *v;
    }
    return true;
}

// A value cell of a number parameter takes a number, nothing, or a text
// that is one: the file writes a text quoted, and its reader takes a
// quoted text there only when it is a number.
bool storeNumberCell(ValueCell &member, const ValueCell &c)
{
    if (!c.toDouble())
        return false;
    member = c;
    return true;
}

QString headerMessage() { return Platform::ResLines({22, 20}); }

// What the read message adds to say why a parameter file was refused.
constexpr int kEndsBeforeCountText = 9511;
constexpr int kEndsBeforeSectionText = 9512;
constexpr int kEndsInSectionText = 9513;
constexpr int kWrongSectionText = 9514;
constexpr int kRowCountText = 9515;
constexpr int kEmptySectionHeadText = 9518;
constexpr int kNotKeptText = 9516;
constexpr int kSectionMissingText = 9517;

// What a row of the file holds, by the member it goes into.
enum class RowKind {
    Short,   // a 16-bit member: a whole number
    Long,    // a 32-bit member (PULSE, AutoPrg No.): a whole number
    Cell,    // a value cell (OFFSET, STROKE, ALM, ZONE1, ZONE2): nothing or a number, decimals kept
    Text,    // the actuator's model text (a number or nothing as any value cell)
};

RowKind rowKind(int row)
{
    switch (row) {
    case 1: case 7: case 15: case 21: case 22: return RowKind::Cell;
    case 13: return RowKind::Text;
    case 9: case 25: return RowKind::Long;
    default: return RowKind::Short;
    }
}

const char *sectionOf(int row)
{
    const char *name = kSections[0].name;
    for (const Section &sec : kSections)
        if (row >= sec.firstRow)
            name = sec.name;
    return name;
}

// Why a field of a row cannot be read into the table as the file means it;
// empty when it can. Only what the open itself would lose or change is
// refused here: a whole number outside the parameter's range opens and the
// parameter window's check names it, as it does for a value typed in.
QString cellFault(int row, const ItemFile::Item &it, int line, int field)
{
    switch (rowKind(row)) {
    case RowKind::Short:
    case RowKind::Long: {
        // Nothing, a fraction or a number the member cannot hold would be
        // taken as another value (0, rounded, or not at all).
        const qint64 lo = rowKind(row) == RowKind::Short ? std::numeric_limits<int16_t>::min()
                                                         : std::numeric_limits<int32_t>::min();
        const qint64 hi = rowKind(row) == RowKind::Short ? std::numeric_limits<int16_t>::max()
                                                         : std::numeric_limits<int32_t>::max();
        if (it.wholeNumber(lo, hi))
            return {};
        return ItemFile::NotWholeFault(line, field, it.text, lo, hi);
    }
    case RowKind::Text:
        if (it.quoted || it.isEmpty())
            return {};
        break;
    case RowKind::Cell:
        if (it.isEmpty())
            return {};
        break;
    }
    // A number in a value cell: written plainly, and one the cell holds as
    // written (a 17th digit would be changed by the open).
    const auto exact = it.plainDecimal();
    if (!exact)
        return ItemFile::NotNumberFault(line, field, it.text);
    if (Num::ExactOf(Num::Plain(exact->toDouble()), false) != exact)
        return Platform::ResText(kNotKeptText).arg(line).arg(field).arg(it.text);
    return {};
}

// Rows copied per axis by both copies, TYPE and the actuator aside.
constexpr int kAxisRows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 20, 21, 22, 23, 24, 28, 29, 30};
constexpr int kScalarRows[] = {16, 17, 18, 19, 25, 26, 27, 31, 32, 33, 34};

bool copyScalars(ParaSetData &set, const ParaTable &t)
{
    for (int row : kScalarRows)
        if (!SetParaSetCell(set, row, 0, t[row][0]))
            return false;
    return true;
}

} // namespace

bool IsScalarParaRow(int row)
{
    for (int r : kScalarRows)
        if (r == row)
            return true;
    return false;
}

int LineOfParaRow(int row)
{
    // The header, the count, and the heading of every section up to the row's.
    int headings = 0;
    for (const Section &sec : kSections)
        if (row >= sec.firstRow)
            ++headings;
    return row + 2 + headings;
}

ValueCell ParaSetCell(const ParaSetData &s, int row, int a)
{
    switch (row) {
    case 1: return s.ParaHomeOffset[a];
    case 2: return s.ParaHomePush[a];
    case 3: return s.ParaHomeVel[a];
    case 4: return s.ParaHomeOfsVel[a];
    case 5: return s.ParaHomePushVel[a];
    case 6: return s.ParaHomeSeq[a];
    case 7: return s.ParaAxisStroke[a];
    case 8: return s.ParaAxisLead[a];
    case 9: return double(s.ParaAxisPulse[a]);
    case 10: return s.ParaJogVel[a];
    case 11: return s.ParaAutoDrive[a];
    case 12: return s.ParaType[a];
    case 13: return s.ParaActuator[a];
    case 14: return s.ParaPgFunction[a];
    case 15: return s.ParaPgAlm[a];
    case 16: return s.ParaHomeOut;
    case 17: return s.ParaGrpEnable;
    case 18: return s.ParaSmTimeout;
    case 19: return s.ParaSmTimer;
    case 20: return s.ParaZoneEnable[a];
    case 21: return s.ParaZone1[a];
    case 22: return s.ParaZone2[a];
    case 23: return s.ParaInpWid[a];
    case 24: return s.ParaHoldTime[a];
    case 25: return double(s.ParaAutoPrgNo);
    case 26: return s.ParaSpAxis;
    case 27: return s.ParaAutoHome;
    case 28: return s.ParaPgTimer[a];
    case 29: return s.ParaLsTimer[a];
    case 30: return s.ParaSoftLimit[a];
    case 31: return s.ParaEmgLogic;
    case 32: return s.ParaAlm1Clear;
    case 33: return s.ParaPosPrg;
    case 34: return s.ParaPputWrite;
    default: return {};
    }
}

bool SetParaSetCell(ParaSetData &s, int row, int a, const ValueCell &c)
{
    switch (row) {
    case 1: return storeNumberCell(s.ParaHomeOffset[a], c);
    case 2: return storeInt(s.ParaHomePush[a], c);
    case 3: return storeInt(s.ParaHomeVel[a], c);
    case 4: return storeInt(s.ParaHomeOfsVel[a], c);
    case 5: return storeInt(s.ParaHomePushVel[a], c);
    case 6: return storeInt(s.ParaHomeSeq[a], c);
    case 7: return storeNumberCell(s.ParaAxisStroke[a], c);
    case 8: return storeInt(s.ParaAxisLead[a], c);
    case 9: return storeInt(s.ParaAxisPulse[a], c);
    case 10: return storeInt(s.ParaJogVel[a], c);
    case 11: return storeInt(s.ParaAutoDrive[a], c);
    case 12: return storeInt(s.ParaType[a], c);
    case 13: s.ParaActuator[a] = c; return true;
    case 14: return storeInt(s.ParaPgFunction[a], c);
    case 15: return storeNumberCell(s.ParaPgAlm[a], c);
    case 16: return storeInt(s.ParaHomeOut, c);
    case 17: return storeInt(s.ParaGrpEnable, c);
    case 18: return storeInt(s.ParaSmTimeout, c);
    case 19: return storeInt(s.ParaSmTimer, c);
    case 20: return storeInt(s.ParaZoneEnable[a], c);
    case 21: return storeNumberCell(s.ParaZone1[a], c);
    case 22: return storeNumberCell(s.ParaZone2[a], c);
    case 23: return storeInt(s.ParaInpWid[a], c);
    case 24: return storeInt(s.ParaHoldTime[a], c);
    case 25: return storeInt(s.ParaAutoPrgNo, c);
    case 26: return storeInt(s.ParaSpAxis, c);
    case 27: return storeInt(s.ParaAutoHome, c);
    case 28: return storeInt(s.ParaPgTimer[a], c);
    case 29: return storeInt(s.ParaLsTimer[a], c);
    case 30: return storeInt(s.ParaSoftLimit[a], c);
    case 31: return storeInt(s.ParaEmgLogic, c);
    case 32: return storeInt(s.ParaAlm1Clear, c);
    case 33: return storeInt(s.ParaPosPrg, c);
    case 34: return storeInt(s.ParaPputWrite, c);
    default: return false;
    }
}

void ClearParaData()
{
    auto &set = Paradata().ParaSet;
    set = ParaSetData{};
    // The value cells hold the number 0 too, so a file written from a
    // cleared set holds numbers, not empty items.
    for (auto *cells : {&set.ParaHomeOffset, &set.ParaAxisStroke, &set.ParaActuator, &set.ParaPgAlm,
                        &set.ParaZone1, &set.ParaZone2})
        cells->fill(ValueCell(0));
}

void ClearParaFileTable()
{
    auto &t = Paradata().ParaFileTable;
    for (int r = 0; r <= 39; ++r)
        for (auto &c : t[r])
            c = ValueCell(QString());
}

int LetParaFileToPara()
{
    auto &s = Paradata();
    auto &set = s.ParaSet;
    const auto &t = s.ParaFileTable;
    for (int a = 0; a < 4; ++a) {
        if (App().AxisNotUsed[a])
            continue;
        for (int row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            if (!SetParaSetCell(set, row, a, t[row][a]))
                return 1;
        const auto type = t[12][a].toInt16();
        if (!type)
            return 1;
        set.ParaType[a] = *type == 3 ? int16_t(1) : *type;
        set.ParaActuator[a] = t[13][a];
        const auto stroke = t[38][a].toInt32();
        if (!stroke)
            return 1;
        s.Ct.CtDevSize[a] = t[36][a].toString();
        s.Ct.CtDevSpeed[a] = t[37][a].toString();
        s.Ct.CtDevStroke[a] = *stroke;
        const bool qz = set.ParaType[a] == 0 || set.ParaType[a] == 1 || set.ParaType[a] == 3;
        s.DevSetting.DevQzFlag[a] = qz;
        s.ActuatorSetting.ActuatorVertical[a] = qz;
        for (int row : {14, 15, 20, 21, 22, 23, 24, 28, 29, 30})
            if (!SetParaSetCell(set, row, a, t[row][a]))
                return 1;
        const bool pg = set.ParaPgFunction[a] != 0;
        s.ActuatorSetting.ActuatorWithPG[a] = pg;
        s.Ct.CtPgFlag[a] = pg ? 1 : 0;
    }
    return copyScalars(set, t) ? 0 : 1;
}

int LetParaRecToValue(QString *why)
{
    auto &s = Paradata();
    auto &set = s.ParaSet;
    const auto &t = s.ParaFileTable;
    // The read refuses every value a member cannot take, so a cell without
    // one is a row of a section the file leaves out.
    auto missing = [why](int row) {
        if (why)
            *why = Platform::ResText(kSectionMissingText).arg(QLatin1String(sectionOf(row)));
        return 1;
    };
    for (int a = 0; a < 4; ++a) {
        for (int row : kAxisRows)
            if (!SetParaSetCell(set, row, a, t[row][a]))
                return missing(row);
        if (!SetParaSetCell(set, 12, a, t[12][a]))
            return missing(12);
        set.ParaActuator[a] = t[13][a];
        // The model text: size code, speed letter, three stroke digits; a
        // six-character text has a two-character size (a blank goes in front).
        const QString act = set.ParaActuator[a].toString();
        if (act.size() == 7) {
            s.Ct.CtDevSize[a] = act.mid(0, 3);
            s.Ct.CtDevSpeed[a] = act.mid(3, 1).trimmed();
            s.Ct.CtDevStroke[a] = Num::LongOf(act.mid(4, 3)).value_or(0);
        } else {
            s.Ct.CtDevSize[a] = QLatin1Char(' ') + act.mid(0, 2);
            s.Ct.CtDevSpeed[a] = act.mid(2, 1).trimmed();
            s.Ct.CtDevStroke[a] = Num::LongOf(act.mid(3, 3)).value_or(0);
        }
    }
    for (int row : kScalarRows)
        if (!SetParaSetCell(set, row, 0, t[row][0]))
            return missing(row);
    return 0;
}

QString ParaFileText(const ParaSetData &set)
{
    ItemFile::Writer w;
    w.text(QStringLiteral("RE-Z4")).text(QStringLiteral("PRM"));
    w.endRecord();
    w.number(qint64(std::size(kSections)));
    w.endRecord();
    auto put = [&w](const ValueCell &c) {
        if (c.isText())
            w.text(c.text());
        else if (c.isEmpty())
            w.empty();
        else
            w.number(c.number());
    };
    for (const Section &sec : kSections) {
        w.text(QString::fromLatin1(sec.name)).number(qint64(sec.rows)).number(qint64(4));
        w.endRecord();
        for (int row = sec.firstRow; row < sec.firstRow + sec.rows; ++row) {
            if (IsScalarParaRow(row)) {
                put(ParaSetCell(set, row, 0));
                w.number(qint64(0)).number(qint64(0)).number(qint64(0));
            } else {
                for (int a = 0; a < 4; ++a)
                    put(ParaSetCell(set, row, a));
            }
            w.endRecord();
        }
    }
    return w.result();
}

std::optional<ParaTable> ParseParaFileText(const QString &text, ItemFile::ReadResult *result, int *lastRow)
{
    using Status = ItemFile::ReadResult::Status;
    auto fail = [result](Status status, const QString &reason) -> std::optional<ParaTable> {
        if (result)
            *result = {status, reason};
        return std::nullopt;
    };
    if (result)
        *result = ItemFile::ReadResult::Read();
    ItemFile::Reader r(text);
    // Where the reader stopped: its own fault, or the file's end where a
    // record was expected (`ended`).
    auto stopped = [&](const QString &ended) {
        return fail(Status::Damaged, r.faultOr(ended));
    };

    const auto header = r.readRecord();
    if (!header)
        return stopped(ItemFile::EmptyFileFault());
    if (header->size() < 2 || header->at(0).text != QLatin1String("RE-Z4")
        || header->at(1).text != QLatin1String("PRM"))
        return fail(Status::NotOfKind, headerMessage());
    if (header->size() != 2)
        return fail(Status::Damaged, ItemFile::FieldCountFault(r.line(), int(header->size()), 2));

    // A blank line where the count belongs, and no count after it: the
    // count line was left empty, and it is that line that is named.
    const int blank = r.blankLineAhead();
    auto countMissing = [&] { return fail(Status::Damaged, ItemFile::EmptyCountLineFault(blank)); };
    const auto countRec = r.readRecordOf(1);
    if (!countRec)
        return blank ? countMissing() : stopped(Platform::ResText(kEndsBeforeCountText).arg(r.line()));
    // Fewer sections than five are taken (their rows stay empty); a section
    // past SPECIAL has no rows in the table.
    const auto count = countRec->at(0).wholeNumber(1, qint64(std::size(kSections)));
    if (!count && blank)
        return countMissing();
    if (!count)
        return fail(Status::Damaged, ItemFile::NotWholeFault(r.line(), 1, countRec->at(0).text, 1,
                                                             qint64(std::size(kSections))));

    ParaTable t;
    for (int row = 1; row <= 39; ++row)
        for (auto &c : t[row])
            c = ValueCell(QString());
    int target = 1;
    for (int s = 0; s < *count; ++s) {
        const Section &sec = kSections[s];
        const QString name = QString::fromLatin1(sec.name);
        // The head holds the section's counts: left empty, it is that line
        // that is named, not the row after it, as for the count line.
        const int blankHead = r.blankLineAhead();
        const auto head = r.readRecordOf(3);
        if (!head && blankHead)
            return fail(Status::Damaged, Platform::ResText(kEmptySectionHeadText).arg(blankHead).arg(name));
        if (!head)
            return stopped(Platform::ResText(kEndsBeforeSectionText).arg(r.line()).arg(name));
        const int line = r.line();
        if (head->at(0).text != name)
            return fail(Status::Damaged,
                        Platform::ResText(kWrongSectionText).arg(line).arg(head->at(0).text, name));
        // The rows carry no names: a row more or less would move every
        // later value into another parameter.
        if (head->at(1).wholeNumber(sec.rows, sec.rows) != sec.rows)
            return fail(Status::Damaged,
                        Platform::ResText(kRowCountText)
                            .arg(QString::number(line), name, head->at(1).text, QString::number(sec.rows)));
        // Four axes; a fifth column is taken into the table's spare column.
        const auto cols = head->at(2).wholeNumber(4, kParaCols);
        if (!cols)
            return fail(Status::Damaged,
                        ItemFile::NotWholeFault(line, 3, head->at(2).text, 4, kParaCols));
        for (int i = 0; i < sec.rows; ++i, ++target) {
            const auto rec = r.readRecordOf(int(*cols));
            if (!rec)
                return stopped(
                    Platform::ResText(kEndsInSectionText).arg(r.line()).arg(i).arg(sec.rows).arg(name));
            for (int c = 0; c < *cols; ++c) {
                const QString bad = cellFault(target, rec->at(c), r.line(), c + 1);
                if (!bad.isEmpty())
                    return fail(Status::Damaged, bad);
                t[target][c] = ValueCell::FromItem(rec->at(c));
            }
        }
    }
    if (!r.expectEnd())
        return stopped(QString());
    if (lastRow)
        *lastRow = target - 1;
    return t;
}

void WriteParaFile(const QString &path)
{
    if (!ItemFile::SaveText(path, ParaFileText(Paradata().ParaSet)))
        Paradata().PmtWriteError = true;
}

ItemFile::ReadResult ReadParaFile(const QString &path)
{
    auto &s = Paradata();
    ItemFile::ReadResult read;
    const auto text = ItemFile::LoadText(path, &read);
    const auto table = text ? ParseParaFileText(*text, &read) : std::nullopt;
    if (!table)
        return read;
    // Taken over whole only after the file was read to its end, so a damaged
    // file leaves the table as it was.
    ClearParaFileTable();
    for (int row = 1; row <= 39; ++row)
        s.ParaFileTable[row] = (*table)[row];
    s.ParaFileTable[0][0] = ValueCell(QFileInfo(path).fileName());
    return read;
}

namespace {

// The file into the set, whole and as `fault` (when given) finds nothing
// against it, or the set and the controller actuator data as they were.
ItemFile::ReadResult readIntoSet(const QString &path, QString (*fault)())
{
    const ItemFile::ReadResult read = ReadParaFile(path);
    if (!read.ok())
        return read;
    auto &s = Paradata();
    const ParaSetData set = s.ParaSet;
    const CtAxisData ct = s.Ct;
    QString why;
    if (LetParaRecToValue(&why) == 0) {
        if (fault)
            why = fault();
        if (why.isEmpty())
            return read;
    }
    s.ParaSet = set;
    s.Ct = ct;
    return ItemFile::ReadResult::Damaged(why);
}

} // namespace

ItemFile::ReadResult ReadParaFileIntoSet(const QString &path) { return readIntoSet(path, nullptr); }

ItemFile::ReadResult ReadParaFileForActuatorSetting(const QString &path)
{
    return readIntoSet(path, &DevSetting::ParaFileSettingFault);
}

int SaveParaFileDlg()
{
    using Platform::ResLines;
    using Platform::ResText;
    using Platform::Dialogs::MsgBox;
    auto &s = Paradata();
    Shell::Face &window = Shell::Get();
    if (window.CheckParametersPresent() != 0) {
        MsgBox(ResLines({7, 8}));
        return 1;
    }
    const bool taken = window.TakeInParameterValues() == 0;
    if (!taken || window.CheckParameterValues() != 0) {
        MsgBox(ResLines({9, 10}));
        return 1;
    }
    Platform::FileFilter f;
    f.title = ResText(11);
    f.filter = ResText(1827);
    f.initialName = ResText(12);
    const QString path = Platform::Dialogs::GetSaveFileName(f);
    if (path.isEmpty())
        return -1;
    QString chosen = path;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".pmt");
    s.SaveAsFileName = QFileInfo(chosen).fileName();
    s.PmtWriteError = false;
    WriteParaFile(chosen);
    MsgBox(ResText(s.PmtWriteError ? 13 : 14));
    return 0;
}

} // namespace ParaFile
