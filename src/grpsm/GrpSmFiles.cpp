#include "grpsm/GrpSmFiles.h"

#include "core/ItemFile.h"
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
constexpr int kNotCodeText = 9545;

// The fields of a group record: its number, start, end.
constexpr int kGroupFields = 3;
// The fields of a macro step: command code, data.
constexpr int kStepFields = 2;

ItemFile::ReadResult refuse(const QString &line) { return ItemFile::ReadResult::Damaged(line); }

// The first record: model and kind. A file whose first two fields name
// another model or kind is not ours (its message is the kind's header
// message); ours has those two fields alone on its first line.
ItemFile::ReadResult readHeader(ItemFile::Reader &r, const QStringList &models, const QString &kind,
                                int notOursText)
{
    ItemFile::Reader look = r;
    ItemFile::Item model, kindItem;
    // The message is made only for a file that is not ours: an open of
    // one that is pays nothing for it.
    auto notOurs = [notOursText] {
        return ItemFile::ReadResult::NotOfKind(Platform::ResLines({notOursText, kOpenCanceledText}));
    };
    if (look.readField(model)) {
        if (!models.contains(model.text))
            return notOurs();
        if (look.readField(kindItem) && kindItem.text != kind)
            return notOurs();
    }
    if (!r.readRecordOf(2))
        return refuse(r.faultOr(ItemFile::EmptyFileFault()));
    return ItemFile::ReadResult::Read();
}

// The record after the header, which holds the file's counts. When it is
// not one and a blank line stands where it belongs, the count line was left
// empty: that line is named, not the record after it.
class CountLine {
public:
    explicit CountLine(const ItemFile::Reader &r) : m_blank(r.blankLineAhead()) {}
    ItemFile::ReadResult refuse(const QString &why) const
    {
        return ItemFile::ReadResult::Damaged(m_blank ? ItemFile::EmptyCountLineFault(m_blank) : why);
    }

private:
    int m_blank;
};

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

ItemFile::ReadResult ParseGrpFile(const QString &text, GroupTable &out)
{
    ClearGroupTable(out);
    ItemFile::Reader r(text);
    if (const auto header = readHeader(r, kGrpModels, kGrpKind, kNotGrpFileText); !header.ok())
        return header;
    QString why;
    // Line 2: the number of group records and the fields of each.
    const CountLine countLine(r);
    const auto counts = r.readRecordOf(2);
    if (!counts)
        return countLine.refuse(r.faultOr(Platform::ResText(kEndsAfterLineText).arg(r.line())));
    const auto count = wholeField(r, *counts, 1, 1, kGroupCount, &why);
    if (!count || !fixedField(r, *counts, 2, kGroupFields, &why))
        return countLine.refuse(why);
    // Earlier controllers' files may count fewer groups; those not given
    // stay 0 / 0, which the group check refuses.
    std::array<bool, kGroupRows> given{};
    for (int records = 0; records < *count; ++records) {
        const auto rec = r.readRecordOf(kGroupFields);
        if (!rec)
            return refuse(r.faultOr(Platform::ResText(kEndsAfterGroupsText).arg(records).arg(*count)));
        const auto n = wholeField(r, *rec, 1, 1, kGroupCount, &why);
        if (!n)
            return refuse(why);
        // The later record would replace the earlier one without a word.
        if (given[size_t(*n)])
            return refuse(Platform::ResText(kGroupTwiceText).arg(*n));
        given[size_t(*n)] = true;
        // 0 / 0 is a group left unset, as a group the file does not give
        // reads, so a table read from a file of fewer groups is written
        // and read back as it is; the group check refuses it. Each field is
        // read once, 0 with the rest.
        std::array<std::optional<qint64>, kGroupCols> v;
        for (int c = 0; c < kGroupCols; ++c)
            v[size_t(c)] = rec->at(1 + c).wholeNumber(0, kGroupPosiMax);
        if (v[0] == 0 && v[1] == 0)
            continue;
        for (int c = 0; c < kGroupCols; ++c) {
            if (!v[size_t(c)] || *v[size_t(c)] < kGroupPosiMin)
                return refuse(
                    ItemFile::NotWholeFault(r.line(), 2 + c, rec->at(1 + c).text, kGroupPosiMin, kGroupPosiMax));
            out[size_t(*n)][size_t(c)] = int16_t(*v[size_t(c)]);
        }
    }
    if (!r.expectEnd())
        return refuse(r.fault());
    return ItemFile::ReadResult::Read();
}

ItemFile::ReadResult ParseSqMcrFile(const QString &text, MacroTable &out)
{
    ClearMacroTable(out);
    ItemFile::Reader r(text);
    if (const auto header = readHeader(r, {kModel}, kSmKind, kNotSmFileText); !header.ok())
        return header;
    QString why;
    // Line 2: steps per macro, fields per step, the number of macros.
    const CountLine countLine(r);
    const auto counts = r.readRecordOf(3);
    if (!counts)
        return countLine.refuse(r.faultOr(Platform::ResText(kEndsAfterLineText).arg(r.line())));
    if (!fixedField(r, *counts, 1, kMacroSteps, &why) || !fixedField(r, *counts, 2, kStepFields, &why))
        return countLine.refuse(why);
    const auto count = wholeField(r, *counts, 3, 1, kMacroCount, &why);
    if (!count)
        return countLine.refuse(why);
    std::array<bool, kMacroCount + 1> given{};
    for (int records = 0; records < *count; ++records) {
        const QString endsHere = Platform::ResText(kEndsAfterMacrosText).arg(records).arg(*count);
        const auto head = r.readRecordOf(1);
        if (!head)
            return refuse(r.faultOr(endsHere));
        const auto n = wholeField(r, *head, 1, 1, kMacroCount, &why);
        if (!n)
            return refuse(why);
        if (given[size_t(*n)])
            return refuse(Platform::ResText(kMacroTwiceText).arg(*n));
        given[size_t(*n)] = true;
        const size_t col = size_t(MacroCodeCol(*n));
        for (size_t s = 0; s < size_t(kMacroSteps); ++s) {
            const auto step = r.readRecordOf(kStepFields);
            if (!step)
                return refuse(r.faultOr(endsHere));
            // The codes the window lists, and 15, which it shows as END.
            const ItemFile::Item &codeItem = (*step)[0];
            const auto code = codeItem.wholeNumber(kSmEnd, kSmEndAlias);
            if (!code || (*code > kSmTimer10 && *code != kSmEndAlias))
                return refuse(Platform::ResText(kNotCodeText)
                                  .arg(QString::number(r.line()), QStringLiteral("1"), codeItem.text,
                                       QString::number(kSmEnd), QString::number(kSmTimer10),
                                       QString::number(kSmEndAlias)));
            const auto [lo, hi] = stepDataRange(int(*code));
            const auto data = wholeField(r, *step, 2, lo, hi, &why);
            if (!data)
                return refuse(why);
            out[s][col] = int16_t(*code);
            out[s][col + 1] = *data;
        }
    }
    if (!r.expectEnd())
        return refuse(r.fault());
    return ItemFile::ReadResult::Read();
}

ItemFile::ReadResult OpenSMFile(const QString &path)
{
    ItemFile::ReadResult result;
    const auto text = ItemFile::LoadText(path, &result);
    if (!text)
        return result;
    MacroTable read{};
    result = ParseSqMcrFile(*text, read);
    if (!result.ok())
        return result;
    // Steps 0..15 of the 20 macros; the unused row and column stay.
    auto &buf = Tables().SmDataBuf;
    for (int s = 0; s < kMacroSteps; ++s)
        for (int c = 0; c < 2 * kMacroCount; ++c)
            buf[s][c] = read[s][c];
    return result;
}

int WriteGrpFile(const QString &path)
{
    return ItemFile::SaveText(path, GrpSm::FormatGrpFile(GrpSm::Tables().GrpData)) ? 0 : 1;
}

ItemFile::ReadResult ReadGrpFile(const QString &path, const QString &fileTitle)
{
    ItemFile::ReadResult result;
    const auto text = ItemFile::LoadText(path, &result);
    if (!text)
        return result;
    GroupTable read{};
    result = ParseGrpFile(*text, read);
    if (!result.ok())
        return result;
    Tables().GrpDataBuf = read;
    Tables().GrpPrintDataName = fileTitle;
    return result;
}

int WriteSqMcrFile(const QString &path)
{
    return ItemFile::SaveText(path, GrpSm::FormatSqMcrFile(GrpSm::Tables().SmData)) ? 0 : 1;
}

} // namespace GrpSm
