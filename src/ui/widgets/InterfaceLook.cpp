/*
 * Builds the single font every window uses and a proxy style that repaints two cases over the
 * desktop's style. InterfaceFont picks its family once and fixes every font property;
 * ApplyInterfaceLook puts that font on a window and registers the window with the screen-fitting
 * filter. InterfaceStyle takes over the bevel and label of checked, non-flat push buttons and the
 * panel of read-only line edits, and hands every other element to the base style unchanged.
 */
#include "ui/widgets/InterfaceLook.h"

#include "ui/widgets/ScreenFit.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

namespace Voske {

QFont InterfaceFont()
{
    // The family is chosen once among the installed fonts. Given as a list,
    // every new size or weight of it would ask fontconfig again for the
    // families that are not there before finding one that is.
    static const QString family = [] {
        // The first installed name in list order wins; the static is initialised once, so the font
        // database is searched only on the first call.
        for (const QString &name : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                    QStringLiteral("Noto Sans CJK JP")})
            if (QFontDatabase::hasFamily(name))
                return name;
        // A generic family as last resort; the SansSerif style hint set below steers matching when
        // the family itself is absent.
        return QStringLiteral("Sans Serif");
    }();
    // 9 points, normal weight, not italic.
    QFont font(family, 9, QFont::Normal, false);
    font.setStyleHint(QFont::SansSerif);
    // Every property fixed here, none taken over from the desktop's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void ApplyInterfaceLook(QWidget *window)
{
    // Set before the controls exist, so children created afterwards inherit it unless they set
    // their own font.
    window->setFont(InterfaceFont());
    KeepOnScreen(window);
}

void InterfaceStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    // The cast gives null for options that are not button options, so `checked` is false for them
    // and they fall through to the base style.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    // Flat checked buttons keep the base style's own look.
    const bool checked = button && (button->state & State_On)
        && !(button->features & QStyleOptionButton::Flat);
    if (checked && element == CE_PushButtonBevel) {
        const bool enabled = button->state & State_Enabled;
        // An unantialiased one-pixel outline drawn with drawRect covers width + 1 by height + 1
        // pixels, so the rect shrinks by one: a 75 x 23 button gives r of 74 x 22, whose outline
        // covers exactly 75 x 23.
        const QRect r = button->rect.adjusted(0, 0, -1, -1);
        // Saved and restored so the pen, brush and render hint set here do not reach the caller's
        // later drawing.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(button->palette.color(QPalette::Shadow));
        painter->setBrush(button->palette.color(enabled ? QPalette::Highlight : QPalette::Mid));
        painter->drawRect(r);
        painter->restore();
        return;
    }
    if (checked && element == CE_PushButtonLabel) {
        // A copy, so the caller's option and palette stay as they were.
        QStyleOptionButton label = *button;
        const bool enabled = button->state & State_Enabled;
        const QColor text = button->palette.color(enabled ? QPalette::HighlightedText
                                                          : QPalette::Light);
        // The colour goes into the current group and into the Disabled group, so the base style
        // draws it whichever group it takes the label colour from.
        label.palette.setColor(QPalette::ButtonText, text);
        label.palette.setColor(QPalette::Disabled, QPalette::ButtonText, text);
        // Pressed, the caption stays where it was.
        label.state &= ~(State_On | State_Sunken);
        QProxyStyle::drawControl(element, &label, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void InterfaceStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    // Only read-only panels change: their base colour becomes the window colour.
    if (element == PE_PanelLineEdit && (option->state & State_ReadOnly)) {
        QStyleOption readOnly = *option;
        readOnly.palette.setColor(QPalette::Base, option->palette.color(QPalette::Window));
        // A frame option is copied as QStyleOptionFrame so its line width and features survive;
        // the plain QStyleOption copy would drop them.
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            QStyleOptionFrame f = *frame;
            f.palette = readOnly.palette;
            QProxyStyle::drawPrimitive(element, &f, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, &readOnly, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace Voske
