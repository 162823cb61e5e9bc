#include "prog/ProgFile.h"

#include "core/ItemFile.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiFile.h"

#include <algorithm>

namespace ProgFile {

using Platform::ResLines;
using Platform::ResText;
namespace Dlg = Platform::Dialogs;

namespace {
const QString kPrefix = QStringLiteral("Program [");
constexpr int kEndsAfterLinesText = 9462;
constexpr qint64 kMaxCount = 32767;   // the count is a 16-bit number
}

QString FormatProgFile(const std::vector<ProgData::ProgTexts> &lines)
{
    ItemFile::Writer w;
    w.text(QStringLiteral("RE-Z4")).endRecord();
    w.text(QStringLiteral("Program")).endRecord();
    w.number(qint64(lines.size())).endRecord();
    for (const ProgData::ProgTexts &t : lines) {
        for (const QString &cell : t)
            w.text(QString(cell).remove(QLatin1Char('"')).trimmed());
        w.endRecord();
    }
    return w.result();
}

int SaveFileProgAs(const QString &path, const std::vector<ProgData::ProgTexts> &lines)
{
    if (!ItemFile::SaveText(path, FormatProgFile(lines))) {
        Dlg::MsgBox(ResText(422), Platform::MsgButtons::Ok, Platform::MsgIcon::Critical);
        return 1;
    }
    return 0;
}

ItemFile::ReadResult OpenProgFile(const QString &path, std::vector<ProgData::ProgTexts> &out)
{
    ItemFile::ReadResult loaded;
    const auto text = ItemFile::LoadText(path, &loaded);
    if (!text)
        return loaded;
    QString fault;
    auto damaged = [&fault] { return ItemFile::ReadResult::Damaged(fault); };
    auto notProgFile = [] { return ItemFile::ReadResult::NotOfKind(ResLines({132, 20})); };
    ItemFile::Reader r(*text);
    // A head record: damage, or the file ends before it.
    auto headMissing = [&] {
        fault = r.faultOr(ItemFile::HeadCutFault(r.line()));
        return damaged();
    };

    // The first two items name the model and the kind, on whichever line.
    const auto model = r.readRecord();
    if (!model) {
        fault = r.faultOr(ItemFile::EmptyFileFault());
        return damaged();
    }
    const int modelLine = r.line();
    if (model->first().text != QLatin1String("RE-Z4"))
        return notProgFile();
    std::optional<QList<ItemFile::Item>> kind;
    if (model->size() == 1) {
        kind = r.readRecord();
        if (!kind)
            return headMissing();
    }
    const QString kindText = kind ? kind->first().text : (*model)[1].text;
    if (kindText != QLatin1String("Program"))
        return notProgFile();
    if (model->size() != 1) {
        fault = ItemFile::FieldCountFault(modelLine, int(model->size()), 1);
        return damaged();
    }
    if (kind->size() != 1) {
        fault = ItemFile::FieldCountFault(r.line(), int(kind->size()), 1);
        return damaged();
    }
    // A blank line where the count belongs, and no count after it: the
    // count line was left empty, and it is that line that is named.
    const int blank = r.blankLineAhead();
    auto countMissing = [&] {
        fault = ItemFile::EmptyCountLineFault(blank);
        return damaged();
    };
    const auto countRecord = r.readRecordOf(1);
    if (!countRecord)
        return blank ? countMissing() : headMissing();
    const auto n = countRecord->first().wholeNumber(0, kMaxCount);
    if (!n) {
        if (blank)
            return countMissing();
        fault = ItemFile::NotWholeFault(r.line(), 1, countRecord->first().text, 0, kMaxCount);
        return damaged();
    }

    // Exactly the lines the count says: fewer is a file cut short, and the
    // lines it lost would open as empty ones; more is a damaged file, not a
    // longer program.
    // Room for the lines said, but no more than the text can hold (a line
    // is five commas and its end at least).
    std::vector<ProgData::ProgTexts> lines(1);
    lines.reserve(static_cast<size_t>(std::min<qint64>(*n, text->size() / 6)) + 1);
    while (qint64(lines.size()) <= *n) {
        const auto rec = r.readRecordOf(6);
        if (!rec) {
            fault = r.faultOr(ResText(kEndsAfterLinesText).arg(lines.size() - 1).arg(*n));
            return damaged();
        }
        ProgData::ProgTexts &t = lines.emplace_back();
        // The writer keeps no surrounding spaces; a text read with them
        // would not be read back as it was.
        for (size_t c = 0; c < 6; ++c)
            t[c] = (*rec)[qsizetype(c)].text.trimmed();
    }
    if (!r.expectEnd()) {
        fault = r.fault();
        return damaged();
    }
    out = std::move(lines);
    return ItemFile::ReadResult::Read();
}

QString CaptionOf(const QString &path) { return kPrefix + PosiFile::TitleOf(path) + QLatin1Char(']'); }

int Check_ProgCaptionName(const QString &caption)
{
    return caption.size() >= 11 && caption.startsWith(kPrefix) ? 0 : 1;
}

std::optional<QString> GetProgFileNameFromCaption(const QString &caption)
{
    if (Check_ProgCaptionName(caption) != 0 || !caption.endsWith(QLatin1Char(']')))
        return std::nullopt;
    return caption.mid(kPrefix.size(), caption.size() - kPrefix.size() - 1);
}

} // namespace ProgFile
