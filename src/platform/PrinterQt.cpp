/*
 * Draws the printouts with Qt, either straight onto a QPrinter or into a PDF file written through
 * a save file, turning the base class's millimetres into device pixels with one
 * dots-per-millimetre factor. QtPagePrinter supplies the measuring, page, text and line hooks. The
 * first beginPage opens the file and starts the painter, and later pages ask the writer or the
 * printer for a new page. finishDoc ends the painter and commits only when a page was drawn, while
 * abortDoc or the destructor throws away a job still being painted.
 */
#include "platform/PrinterQt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace Platform {
namespace {

// Resolution of MakePdfPrinter's files, and of a PDF when the chosen printer reports less than 300
// dpi.
constexpr int kPdfDpi = 600;

class QtPagePrinter final : public Printer {
public:
    // Straight onto a printer.
    explicit QtPagePrinter(QPrinter &printer) : m_printer(&printer), m_device(&printer)
    {
        m_area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        // Pixels per millimetre: at 600 dpi, 600 / 25.4 is about 23.6.
        m_dpmm = printer.resolution() / 25.4;
    }
    // Into a PDF file through a save file.
    QtPagePrinter(const QString &path, const QPageLayout &layout, int dpi)
        : m_file(std::make_unique<QSaveFile>(path))
    {
        // The writer draws into the save file, so the target file is replaced only when finishDoc
        // commits it.
        m_pdf = std::make_unique<QPdfWriter>(m_file.get());
        m_pdf->setResolution(dpi);
        m_pdf->setPageLayout(layout);
        m_pdf->setCreator(QStringLiteral("RE-Z4 support tool"));
        m_device = m_pdf.get();
        m_area = layout.paintRect(QPageLayout::Millimeter);
        m_dpmm = dpi / 25.4;
    }
    ~QtPagePrinter() override
    {
        // A job still being painted when the printer object goes is thrown away, not sent.
        if (m_painter.isActive())
            Abort();
    }

    double ScaleWidth() const override { return m_area.width(); }
    double ScaleHeight() const override { return m_area.height(); }

protected:
    QFont qfont(const Font &f) const
    {
        QFont q(PrintFaceFor(f.name));
        // A size of zero or below is drawn as 1 point.
        q.setPointSizeF(f.size > 0 ? f.size : 1);
        q.setBold(f.bold);
        q.setItalic(f.italic);
        // Bound to the device, so its metrics come out in the device's pixels.
        return QFont(q, m_device);
    }
    double measureWidth(const Font &f, const QString &text) override
    {
        return QFontMetricsF(qfont(f), m_device).horizontalAdvance(text) / m_dpmm;
    }
    double measureHeight(const Font &f) override
    {
        const QFontMetricsF m(qfont(f), m_device);
        return (m.ascent() + m.descent()) / m_dpmm;
    }
    QRectF measureInk(const Font &f, const QString &text) override
    {
        if (text.trimmed().isEmpty())
            return {};
        // The glyphs' bounds about the baseline, which lies an ascent below
        // the top the text is drawn at: the font's tight bounds, which can
        // stop short of the last glyph (of a text ending in "し" by a fifth
        // of the size), joined with the bounds of the outlines drawn, which
        // leave out the slant of a slanted face made from an upright one.
        const QFont q = qfont(f);
        const QFontMetricsF m(q, m_device);
        QPainterPath outline;
        outline.addText(0, 0, q, text);
        const QRectF ink = m.tightBoundingRect(text).united(outline.boundingRect());
        // The glyph bounds are measured from the baseline; adding the ascent makes them relative
        // to the top the text is drawn at.
        return QRectF(ink.left() / m_dpmm, (ink.top() + m.ascent()) / m_dpmm, ink.width() / m_dpmm,
                      ink.height() / m_dpmm);
    }
    bool beginPage(int page) override
    {
        // The painter is already active here; only the first page starts it.
        if (page > 1)
            return m_pdf ? m_pdf->newPage() : m_printer->newPage();
        // The file is opened only once a page is really drawn, so a job with nothing drawn leaves
        // no file behind.
        if (m_file && !m_file->open(QIODevice::WriteOnly))
            return false;
        return m_painter.begin(m_device);
    }
    void drawText(const Font &f, double x, double top, const QString &text) override
    {
        const QFont q = qfont(f);
        m_painter.setFont(q);
        m_painter.setPen(Qt::black);
        const double ascent = QFontMetricsF(q, m_device).ascent();
        // QPainter places text by its baseline, so the ascent moves it down from the requested
        // top.
        m_painter.drawText(QPointF(x * m_dpmm, top * m_dpmm + ascent), text);
    }
    void drawLine(int widthPx, double x1, double y1, double x2, double y2) override
    {
        m_painter.setPen(QPen(Qt::black, widthPx));
        m_painter.drawLine(QPointF(x1 * m_dpmm, y1 * m_dpmm), QPointF(x2 * m_dpmm, y2 * m_dpmm));
    }
    bool finishDoc(int pages) override
    {
        if (pages == 0)
            return true;   // nothing drawn: nothing sent, no file
        if (!m_painter.end())
            return false;
        // A file counts as sent once committed; a printer counts as sent unless it is left in its
        // error state.
        return m_file ? m_file->commit() : m_printer->printerState() != QPrinter::Error;
    }
    void abortDoc() override
    {
        // Only a printer still painting is told to abort the job.
        if (m_printer && m_painter.isActive())
            m_printer->abort();
        if (m_painter.isActive())
            m_painter.end();
        // Drops what was written, leaving any earlier file at the path as it was.
        if (m_file && m_file->isOpen())
            m_file->cancelWriting();
    }

private:
    QPrinter *m_printer = nullptr;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPagedPaintDevice *m_device = nullptr;
    QPainter m_painter;
    QRectF m_area;
    double m_dpmm = 1;
};

} // namespace

std::shared_ptr<Printer> MakeQtPrinter(QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // A printer at 72 dpi gives a 600 dpi PDF; one at 1200 dpi keeps 1200.
        const int dpi = printer.resolution() >= 300 ? printer.resolution() : kPdfDpi;
        return std::make_shared<QtPagePrinter>(printer.outputFileName(), printer.pageLayout(), dpi);
    }
    return std::make_shared<QtPagePrinter>(printer);
}

std::shared_ptr<Printer> MakePdfPrinter(const QString &path)
{
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                         QPageLayout::Millimeter);
    return std::make_shared<QtPagePrinter>(path, a4, kPdfDpi);
}

QPrinter &SharedQPrinter()
{
    // One QPrinter for the whole run, built on the first call, so the settings chosen for it carry
    // over to later printouts.
    static QPrinter printer;
    return printer;
}

} // namespace Platform
