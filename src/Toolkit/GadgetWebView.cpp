// Web views: pages in Qt's rich text.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>

using namespace ToolkitGadgets;

namespace {

// Qt's rich text ignores CSS widths and heights: pages are given them as
// attributes when they are loaded.
class WebView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || resource.typeId() != QMetaType::QByteArray)
            return resource;
        const QByteArray bytes = resource.toByteArray();
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        const QString html = decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
        return HtmlWithSizeAttributes(html);
    }
};

} // namespace

namespace ToolkitGadgets {

void LoadAddress(QTextBrowser *browser, const QString &address)
{
    QString path = address;
    if (path.startsWith("file://"))
        path = QUrl(path).toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        browser->setSource(QUrl());
        browser->clear();
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (browser->source() == url)
        browser->reload(); // the file may have been written again
    else
        browser->setSource(url);
}

} // namespace ToolkitGadgets

QWidget *CreateWebView(int gadget, int x, int y, int width, int height, const QString &address)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *browser = new WebView(parent);
    browser->setOpenExternalLinks(false);
    QWidget *w = Register(gadget, GadgetKindWebView, window, browser, x, y, width, height, 0);
    gadgets[gadget].text = address;
    LoadAddress(browser, address);
    return w;
}

QString HtmlWithSizeAttributes(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<(img|table|td)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*(\"[^\"]*\"|'[^']*')"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    int tableWidth = 0; // of the table the cells belong to; 0 when unknown
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString attributes = m.captured(2);
        const QRegularExpressionMatch s = style.match(attributes);
        QString added;
        const bool table = m.captured(1).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
        if (table)
            tableWidth = 0;
        if (s.hasMatch()) {
            const bool image = m.captured(1).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0;
            for (const char *property : {"width", "height"}) {
                if (!image && QByteArrayView(property) == "height")
                    continue; // rows and tables size to their content
                const QRegularExpression length(QStringLiteral("(?:^|[;\\s'\"])%1\\s*:\\s*(\\d+)px").arg(property),
                                                QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch l = length.match(s.captured(1));
                const QRegularExpression present(QStringLiteral("\\b%1\\s*=").arg(property),
                                                 QRegularExpression::CaseInsensitiveOption);
                const int pixels = l.hasMatch() ? l.captured(1).toInt() : 0;
                if (table && QByteArrayView(property) == "width")
                    tableWidth = pixels;
                // A zero width means "as narrow as the content" to a browser,
                // and a cell wider than its table would push the page past
                // the paper's edge.
                const bool cell = !image && !table;
                if (pixels > 0 && !(cell && tableWidth > 0 && pixels > tableWidth) &&
                    !QString(attributes).remove(style).contains(present))
                    added += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(property), l.captured(1));
            }
        }
        out += QStringView(html).mid(last, m.capturedStart(2) + attributes.size() - last);
        out += added;
        last = m.capturedStart(2) + attributes.size();
    }
    out += QStringView(html).mid(last);
    return out;
}
