#include "ui/widgets/CaptionControls.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace Voske {

namespace {

// The caption as drawn: an access key's "&" is not shown, "&&" shows one.
QString withoutAccessKey(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// A line box for the text, as tall as the font's line, placed so that the
// ink from the tallest glyph down to the underline sits in the middle of
// `area` vertically; horizontally the area's own extent.
QRect inkCentredLine(const QFontMetrics &metrics, const QString &shown, const QRect &area)
{
    const QRect ink = metrics.tightBoundingRect(shown);
    const int above = -ink.top();
    const int below = qMax(ink.bottom() + 1, metrics.underlinePos() + metrics.lineWidth());
    const int baseline = area.top() + (area.height() - above - below) / 2 + above;
    return QRect(area.left(), baseline - metrics.ascent(), area.width(), metrics.height());
}

} // namespace

CaptionButton::CaptionButton(QWidget *parent)
    : QPushButton(parent)
{
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option); // the button without its caption
    if (caption.isEmpty())
        return;
    option.text = caption;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    option.rect = inkCentredLine(fontMetrics(), withoutAccessKey(caption),
                                 QRect(contents.left(), 0, contents.width(), height()));
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

CaptionLabel::CaptionLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    if (text().isEmpty())
        return;
    const int indent = this->indent() > 0 ? this->indent() : 0;
    const QRect area = contentsRect().adjusted(margin() + indent, 0, -margin(), 0);
    const QString shown = buddy() ? withoutAccessKey(text()) : text();
    const QRect line = inkCentredLine(fontMetrics(), shown,
                                      QRect(area.left(), 0, area.width(), height()));
    style()->drawItemText(&painter, line, int(alignment() & Qt::AlignHorizontal_Mask)
                              | Qt::AlignVCenter | (buddy() ? Qt::TextShowMnemonic : 0),
                          palette(), isEnabled(), text(), foregroundRole());
}

} // namespace Voske
