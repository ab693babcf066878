#include "ui/fonts_and_colours.h"

#include "platform/font_engine.h"
#include "platform/fonts.h"
#include "platform/labeled_edit.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

constexpr char kStoredFace[] = "Tahoma";
constexpr char kStoredGreekFace[] = "Symbol";

QFont withFace(QFont font, const QString& family)
{
    platform::useLayoutHinting(font);
    const QString stored = font.families().value(0);
    if (stored == QLatin1String(kStoredFace) && !family.isEmpty()) {
        font.setFamilies({family});
    } else if (stored == QLatin1String(kStoredGreekFace)) {
        if (const QString greek = platform::greekFace(); !greek.isEmpty()) font.setFamilies({greek});
    }
    return font;
}

// The layout's own (dynamic) properties of a widget, looked up in the widget's list of them
// first: asked for by name, a property is sought among all of the class's properties before.
struct LayoutProperties {
    explicit LayoutProperties(const QWidget* w) : widget(w), names(w->dynamicPropertyNames()) {}

    // An int-valued property, or 0 when the widget does not carry it.
    int pixelSize(const char* name) const
    {
        return names.contains(name) ? widget->property(name).toInt() : 0;
    }

    QColor color(const char* name) const
    {
        return names.contains(name) ? QColor::fromString(widget->property(name).toString()) : QColor();
    }

    const QWidget* widget;
    QList<QByteArray> names;
};

// Room above and below the line of `font` for ink that reaches beyond the face's ascent and
// descent, so that a label as tall as its text cuts nothing off. The stand-in Tahoma draws
// the dots of Ä, Ö, Ü and the brackets above its ascent and the tails of g, j, p, q, y below
// its descent. Measured on those letters, the room is the same for every label of one font,
// so captions of one size share their baseline; the label's own text counts too (ζ and λ
// come from a fallback face).
QMargins inkMargins(const QFont& font, const QString& text)
{
    // The probe letters decide for Latin text, so the margins are measured once per font;
    // only a caption with other characters (ζ, λ) is measured with its own text.
    bool latin = true;
    for (QChar c : text) latin = latin && c.unicode() <= 0xFF;
    static QHash<QString, QMargins> byFont;
    const QString key = font.key();
    if (latin) {
        if (auto it = byFont.constFind(key); it != byFont.constEnd()) return *it;
    }
    const QFontMetrics fm(font);
    const QRect ink = fm.tightBoundingRect((latin ? QString() : text) + QStringLiteral("ÄÖÜ[]gjpqy"));
    const int top = qMax(0, -(fm.ascent() + ink.top()));
    const int bottom = qMax(0, fm.ascent() + ink.bottom() - (fm.height() - 1));
    const QMargins margins(0, top, 0, bottom);
    if (latin) byFont.insert(key, margins);
    return margins;
}

void applyTo(QWidget* w, const QString& family)
{
    const LayoutProperties own(w);
    if (const int px = own.pixelSize("fontPixelSize"); px > 0) {
        QFont font = withFace(w->font(), family);
        font.setPixelSize(px);
        w->setFont(font);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setContentsMargins(inkMargins(font, label->text()));
            label->adjustSize();
        }
    }
    // A caption has its pixel size from the layout already (LabeledEdit's labelFontPixelSize);
    // here it takes the face in place of the stored one and room for its ink, and re-sizes and
    // re-places itself as its font is set.
    if (auto* edit = qobject_cast<platform::LabeledEdit*>(w); edit && edit->editLabel()) {
        const QFont font = withFace(edit->labelFont(), family);
        edit->editLabel()->setContentsMargins(inkMargins(font, edit->labelText()));
        edit->setLabelFont(font);
    }

    const QColor text = own.color("textColor");
    const QColor background = own.color("backgroundColor");
    if (text.isValid() || background.isValid()) {
        QPalette p = w->palette();
        if (text.isValid()) {
            p.setColor(QPalette::WindowText, text);
            p.setColor(QPalette::Text, text);
            p.setColor(QPalette::ButtonText, text);
        }
        if (background.isValid()) p.setColor(QPalette::Window, background);
        w->setPalette(p);
    }
}

}  // namespace

void applyFontsAndColours(QWidget* root, const QString& family)
{
    // Collect first: setting a label font may create or move child widgets. The window's own
    // font comes last: set first, it would reach every control before the control's own font
    // and have each measure its text once more in a size that no text of the window shows.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.append(root);
    for (QWidget* w : widgets) applyTo(w, family);
}

}  // namespace ui
