/*
 * Records every text and rule drawn into a list of pages, measuring text either by a made-up rule
 * or through a real Qt PDF printer that OnPaper builds. When a file was named, each page start,
 * draw and end also goes to that printer. beginPage must run before any drawing, since drawText
 * and drawLine append to the last page. Texts, Find and Lines read the recorded pages back by
 * 1-based number.
 */
#include "support/RecordingPrinter.h"

#include "platform/PrinterQt.h"

#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

namespace {
// Full-width characters (kana, kanji, full-width forms) take a whole em.
bool isWide(char32_t c)
{
    // These code point ranges count as two half-em cells, and everything else counts as one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

double widthAt(double points, const QString &text)
{
    int halves = 0;
    for (char32_t c : text.toUcs4())
        halves += isWide(c) ? 2 : 1;
    // For example, at 10 pt, "ab" plus one wide character is 4 halves, giving 4 × 10 × 25.4 / 72 /
    // 2 ≈ 7.06 mm.
    return halves * points * 25.4 / 72 / 2;
}
} // namespace

std::shared_ptr<RecordingPrinter> RecordingPrinter::OnPaper(QPageSize::PageSizeId paper,
                                                            QPageLayout::Orientation orientation,
                                                            const QString &pdfPath)
{
    // Without a file nothing is drawn on the real printer, so no file is
    // written. At the screen's resolution the PDF printer draws at 600 dpi.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath.isEmpty() ? QDir::temp().filePath(QStringLiteral("rez4-never-written.pdf"))
                                                : pdfPath);
    // The recorder takes its width and height from this printer's page with its 5 mm margins.
    printer.setPageLayout(QPageLayout(QPageSize(paper), orientation, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    auto real = Platform::MakeQtPrinter(printer);
    auto p = std::make_shared<RecordingPrinter>(real->ScaleWidth(), real->ScaleHeight());
    p->m_real = real;
    p->m_drawsOnReal = !pdfPath.isEmpty();
    return p;
}

double RecordingPrinter::measureWidth(const Font &f, const QString &text)
{
    return m_real ? measureWidthOn(*m_real, f, text) : widthAt(f.size, text);
}

double RecordingPrinter::Width(const Item &it) { return widthAt(it.size, it.text); }

double RecordingPrinter::measureHeight(const Font &f)
{
    if (m_real)
        return measureHeightOn(*m_real, f);
    return fixedLineHeight ? *fixedLineHeight : f.size * lineHeightPerPoint;
}

QRectF RecordingPrinter::measureInk(const Font &f, const QString &text)
{
    if (m_real)
        return measureInkOn(*m_real, f, text);
    // Leading and trailing blanks are trimmed. For example, "  ab " at 10 pt starts 2 halves (3.53
    // mm) in and is 3.53 mm wide. A text of blanks alone gives an empty rectangle.
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    if (lead == text.size())
        return {};
    qsizetype end = text.size();
    // The loop cannot run off the start, because a character that is not a blank exists past lead.
    while (text.at(end - 1).isSpace())
        --end;
    const double left = widthAt(f.size, text.left(lead));
    return QRectF(left, 0, widthAt(f.size, text.left(end)) - left, measureHeight(f));
}

bool RecordingPrinter::beginPage(int page)
{
    // A failing page appends nothing and tells the caller to stop.
    if (page == failPage)
        return false;
    // The real printer is already on its first page, so only later pages start a new one there.
    if (m_drawsOnReal && page > 1)
        m_real->NewPage();
    pages.append(Page{});
    return true;
}

void RecordingPrinter::drawText(const Font &f, double x, double top, const QString &text)
{
    Item it;
    it.x = x;
    it.y = top;
    it.text = text;
    it.font = f.name;
    it.size = f.size;
    it.bold = f.bold;
    it.italic = f.italic;
    // The ink box is moved to page coordinates. An empty measure leaves ink null, which the checks
    // then skip.
    if (const QRectF ink = measureInk(f, text); !ink.isEmpty())
        it.ink = ink.translated(x, top);
    pages.last().append(it);
    if (m_drawsOnReal) {
        m_real->SetFontName(f.name);
        m_real->SetFontSize(f.size);
        m_real->SetBold(f.bold);
        m_real->SetItalic(f.italic);
        m_real->SetCurrentX(x);
        m_real->SetCurrentY(top);
        m_real->Print(text);
    }
}

void RecordingPrinter::drawLine(int widthPx, double x1, double y1, double x2, double y2)
{
    Item it;
    it.isLine = true;
    it.x = x1;
    it.y = y1;
    it.x2 = x2;
    it.y2 = y2;
    it.drawWidth = widthPx;
    pages.last().append(it);
    if (m_drawsOnReal) {
        m_real->SetDrawWidth(widthPx);
        m_real->Line(x1, y1, x2, y2);
    }
}

bool RecordingPrinter::finishDoc(int)
{
    ended = true;
    // ended is set even when only recording, and without a real printer the finish always
    // succeeds.
    return !m_drawsOnReal || m_real->EndDoc();
}

void RecordingPrinter::abortDoc()
{
    aborted = true;
    if (m_drawsOnReal)
        m_real->Abort();
}

QStringList RecordingPrinter::Texts(int page) const
{
    QStringList out;
    // A page number out of range gives an empty list rather than failing, and Find and Lines do
    // the same with nullptr and an empty list.
    if (page < 1 || page > pages.size())
        return out;
    for (const Item &it : pages[page - 1])
        if (!it.isLine)
            out << it.text;
    return out;
}

const RecordingPrinter::Item *RecordingPrinter::Find(int page, const QString &text) const
{
    if (page < 1 || page > pages.size())
        return nullptr;
    for (const Item &it : pages[page - 1])
        if (!it.isLine && it.text == text)
            return &it;
    return nullptr;
}

QList<RecordingPrinter::Item> RecordingPrinter::Lines(int page) const
{
    QList<Item> out;
    if (page < 1 || page > pages.size())
        return out;
    for (const Item &it : pages[page - 1])
        if (it.isLine)
            out << it;
    return out;
}
