#include "grpsm/GrpSmFiles.h"

#include "core/ItemFile.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace GrpSm {
namespace {

const QString kModel = QStringLiteral("RE-Z4");
const QString kGrpKind = QStringLiteral("GRP");
const QString kSmKind = QStringLiteral("SM");
// Earlier controllers whose group files are read as they are.
const QStringList kGrpModels{QStringLiteral("RE-Z4"), QStringLiteral("VA-V4"), QStringLiteral("VA-Z2")};

// Second line of both wrong-header messages; the first names the kind.
constexpr int kNotGrpFileText = 19;
constexpr int kOpenCanceledText = 20;
constexpr int kNotSmFileText = 939;

// What the read message adds for a damaged file.
constexpr int kGroupTwiceText = 9463;
constexpr int kEndsAfterGroupsText = 9464;
constexpr int kMacroTwiceText = 9465;
constexpr int kEndsAfterMacrosText = 9466;
constexpr int kEndsAfterLineText = 9500;
constexpr int kNotExpectedText = 9501;

// The fields of a group record: its number, start, end.
constexpr int kGroupFields = 3;
// The fields of a macro step: command code, data.
constexpr int kStepFields = 2;

FileRead refuse(QString *fault, const QString &line)
{
    if (fault)
        *fault = line;
    return FileReadError;
}

// The first record: model and kind. A file whose first two fields name
// another model or kind is not ours (the caller shows the header message);
// ours has those two fields alone on its first line.
FileRead readHeader(ItemFile::Reader &r, const QStringList &models, const QString &kind, QString *fault)
{
    ItemFile::Reader look = r;
    ItemFile::Item model, kindItem;
    if (look.readField(model)) {
        if (!models.contains(model.text))
            return FileNotOurs;
        if (look.readField(kindItem) && kindItem.text != kind)
            return FileNotOurs;
    }
    if (!r.readRecordOf(2))
        return refuse(fault, r.faultOr(ItemFile::EmptyFileFault()));
    return FileReadOk;
}

// A field that holds a whole number within lo..hi, or the fault that says
// why it does not.
std::optional<int16_t> wholeField(const ItemFile::Reader &r, const QList<ItemFile::Item> &rec, int field,
                                  int lo, int hi, QString *why)
{
    const ItemFile::Item &it = rec[field - 1];
    if (const auto v = it.wholeNumber(lo, hi))
        return int16_t(*v);
    *why = ItemFile::NotWholeFault(r.line(), field, it.text, lo, hi);
    return std::nullopt;
}

// A field of the count line that the layout fixes (3 fields a group, 16
// steps a macro): the program reads nothing else.
bool fixedField(const ItemFile::Reader &r, const QList<ItemFile::Item> &rec, int field, int expected, QString *why)
{
    const ItemFile::Item &it = rec[field - 1];
    if (it.wholeNumber(expected, expected))
        return true;
    *why = Platform::ResText(kNotExpectedText)
               .arg(QString::number(r.line()), QString::number(field), it.text, QString::number(expected));
    return false;
}

// The data a step of that command takes: 1..4 for an input or output, 1..9
// for a timer, a digit for an END step (its data is dropped).
std::pair<int, int> stepDataRange(int code)
{
    if (const int max = SmDataMax(code); max > 0)
        return {1, max};
    return {0, 9};
}

} // namespace

QString FormatGrpFile(const GroupTable &t)
{
    ItemFile::Writer w;
    w.text(kModel).text(kGrpKind).endRecord();
    w.number(qint64(kGroupCount)).number(qint64(kGroupFields)).endRecord();
    for (int g = 1; g <= kGroupCount; ++g)
        w.text(QString::number(g)).number(qint64(t[g][0])).number(qint64(t[g][1])).endRecord();
    return w.result();
}

QString FormatSqMcrFile(const MacroTable &t)
{
    ItemFile::Writer w;
    w.text(kModel).text(kSmKind).endRecord();
    w.number(qint64(kMacroSteps)).number(qint64(kStepFields)).number(qint64(kMacroCount)).endRecord();
    for (int m = 1; m <= kMacroCount; ++m) {
        w.text(QString::number(m)).endRecord();
        const int col = MacroCodeCol(m);
        for (int s = 0; s < kMacroSteps; ++s)
            w.number(qint64(t[s][col])).number(qint64(t[s][col + 1])).endRecord();
    }
    return w.result();
}

FileRead ParseGrpFile(const QString &text, GroupTable &out, QString *fault)
{
    ClearGroupTable(out);
    ItemFile::Reader r(text);
    if (const FileRead rc = readHeader(r, kGrpModels, kGrpKind, fault); rc != FileReadOk)
        return rc;
    QString why;
    // Line 2: the number of group records and the fields of each.
    const auto counts = r.readRecordOf(2);
    if (!counts)
        return refuse(fault, r.faultOr(Platform::ResText(kEndsAfterLineText).arg(r.line())));
    const auto count = wholeField(r, *counts, 1, 1, kGroupCount, &why);
    if (!count || !fixedField(r, *counts, 2, kGroupFields, &why))
        return refuse(fault, why);
    // Earlier controllers' files may count fewer groups; those not given
    // stay 0 / 0, which the group check refuses.
    std::array<bool, kGroupRows> given{};
    for (int records = 0; records < *count; ++records) {
        const auto rec = r.readRecordOf(kGroupFields);
        if (!rec)
            return refuse(fault, r.faultOr(Platform::ResText(kEndsAfterGroupsText).arg(records).arg(*count)));
        const auto n = wholeField(r, *rec, 1, 1, kGroupCount, &why);
        if (!n)
            return refuse(fault, why);
        // The later record would replace the earlier one without a word.
        if (given[size_t(*n)])
            return refuse(fault, Platform::ResText(kGroupTwiceText).arg(*n));
        given[size_t(*n)] = true;
        for (int c = 0; c < kGroupCols; ++c) {
            const auto v = wholeField(r, *rec, 2 + c, kGroupPosiMin, kGroupPosiMax, &why);
            if (!v)
                return refuse(fault, why);
            out[size_t(*n)][size_t(c)] = *v;
        }
    }
    if (!r.expectEnd())
        return refuse(fault, r.fault());
    return FileReadOk;
}

FileRead ParseSqMcrFile(const QString &text, MacroTable &out, QString *fault)
{
    ClearMacroTable(out);
    ItemFile::Reader r(text);
    if (const FileRead rc = readHeader(r, {kModel}, kSmKind, fault); rc != FileReadOk)
        return rc;
    QString why;
    // Line 2: steps per macro, fields per step, the number of macros.
    const auto counts = r.readRecordOf(3);
    if (!counts)
        return refuse(fault, r.faultOr(Platform::ResText(kEndsAfterLineText).arg(r.line())));
    if (!fixedField(r, *counts, 1, kMacroSteps, &why) || !fixedField(r, *counts, 2, kStepFields, &why))
        return refuse(fault, why);
    const auto count = wholeField(r, *counts, 3, 1, kMacroCount, &why);
    if (!count)
        return refuse(fault, why);
    std::array<bool, kMacroCount + 1> given{};
    for (int records = 0; records < *count; ++records) {
        const QString endsHere = Platform::ResText(kEndsAfterMacrosText).arg(records).arg(*count);
        const auto head = r.readRecordOf(1);
        if (!head)
            return refuse(fault, r.faultOr(endsHere));
        const auto n = wholeField(r, *head, 1, 1, kMacroCount, &why);
        if (!n)
            return refuse(fault, why);
        if (given[size_t(*n)])
            return refuse(fault, Platform::ResText(kMacroTwiceText).arg(*n));
        given[size_t(*n)] = true;
        const size_t col = size_t(MacroCodeCol(*n));
        for (size_t s = 0; s < size_t(kMacroSteps); ++s) {
            const auto step = r.readRecordOf(kStepFields);
            if (!step)
                return refuse(fault, r.faultOr(endsHere));
            // The codes the window lists, and 15, which it shows as END.
            const ItemFile::Item &codeItem = (*step)[0];
            const auto code = codeItem.wholeNumber(kSmEnd, kSmEndAlias);
            if (!code || (*code > kSmTimer10 && *code != kSmEndAlias))
                return refuse(fault, ItemFile::NotWholeFault(r.line(), 1, codeItem.text, kSmEnd, kSmTimer10));
            const auto [lo, hi] = stepDataRange(int(*code));
            const auto data = wholeField(r, *step, 2, lo, hi, &why);
            if (!data)
                return refuse(fault, why);
            out[s][col] = int16_t(*code);
            out[s][col + 1] = *data;
        }
    }
    if (!r.expectEnd())
        return refuse(fault, r.fault());
    return FileReadOk;
}

int OpenSMFile(const QString &path)
{
    QString &fault = Tables().FileReadFault;
    fault.clear();
    const auto text = ItemFile::LoadText(path, &fault);
    if (!text)
        return FileReadError;
    MacroTable read{};
    const FileRead rc = ParseSqMcrFile(*text, read, &fault);
    if (rc == FileNotOurs)
        Platform::Dialogs::MsgBox(Platform::ResLines({kNotSmFileText, kOpenCanceledText}));
    if (rc != FileReadOk)
        return rc;
    // Steps 0..15 of the 20 macros; the unused row and column stay.
    auto &buf = Tables().SmDataBuf;
    for (int s = 0; s < kMacroSteps; ++s)
        for (int c = 0; c < 2 * kMacroCount; ++c)
            buf[s][c] = read[s][c];
    return FileReadOk;
}

int WriteGrpFile(const QString &path)
{
    return ItemFile::SaveText(path, GrpSm::FormatGrpFile(GrpSm::Tables().GrpData)) ? 0 : 1;
}

int ReadGrpFile(const QString &path, const QString &fileTitle)
{
    using namespace GrpSm;
    QString &fault = Tables().FileReadFault;
    fault.clear();
    const auto text = ItemFile::LoadText(path, &fault);
    if (!text)
        return FileReadError;
    GroupTable read{};
    const FileRead rc = ParseGrpFile(*text, read, &fault);
    if (rc == FileNotOurs)
        Platform::Dialogs::MsgBox(Platform::ResLines({kNotGrpFileText, kOpenCanceledText}));
    if (rc != FileReadOk)
        return rc;
    Tables().GrpDataBuf = read;
    Tables().GrpPrintDataName = fileTitle;
    return FileReadOk;
}

int WriteSqMcrFile(const QString &path)
{
    return ItemFile::SaveText(path, GrpSm::FormatSqMcrFile(GrpSm::Tables().SmData)) ? 0 : 1;
}

} // namespace GrpSm
