#include "platform/style_manager.h"

#include "platform/message_dialogs.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMap>
#include <QMetaEnum>
#include <QPointer>
#include <QStyle>
#include <QStringView>
#include <QStyleFactory>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr const char* kSystemLookProperty = "_velarix_system_look";
constexpr const char* kStyledProperty = "_velarix_style";

// A registered style: what a window needs to be drawn in the style.
struct Style {
    QString name;
    QPalette palette;    // every role of every colour group set (resolve mask full)
    QString styleSheet;  // narrowed to the windows that carry the style (scopedStyleSheet)
};

// The palette of a style.palette file, or std::nullopt when a line has another form or no
// line sets a colour.
std::optional<QPalette> parsePalette(const QString& text)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    QPalette palette;
    // Start from a full resolve mask, so a window that takes this palette does not fall back
    // to the application's colours for any role.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            palette.setColor(group, role, palette.color(group, role));
        }

    bool any = false;
    const QStringList lines = text.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) return std::nullopt;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        const qsizetype dot = key.indexOf(u'.');
        const QString roleName = dot < 0 ? key : key.mid(dot + 1);
        bool ok = false;
        const int role = roles.keyToValue(roleName.toLatin1().constData(), &ok);
        if (!ok || role < 0 || role >= QPalette::NColorRoles || role == QPalette::NoRole) return std::nullopt;
        const QColor colour(value);
        if (!value.startsWith(u'#') || !colour.isValid()) return std::nullopt;
        if (dot < 0) {
            palette.setColor(QPalette::All, static_cast<QPalette::ColorRole>(role), colour);
        } else {
            const int group = groups.keyToValue(key.left(dot).toLatin1().constData(), &ok);
            if (!ok || group < 0 || group >= QPalette::NColorGroups) return std::nullopt;
            palette.setColor(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role),
                             colour);
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return palette;
}

// The index just past the quoted string that starts at `at` (text[at] is its quote mark).
qsizetype pastQuoted(QStringView text, qsizetype at)
{
    const QChar quote = text[at];
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == quote)
            return i + 1;
    }
    return text.size();
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The style sheet text without its comments; quoted strings are kept as they are.
QString withoutComments(const QString& sheet)
{
    QString out;
    out.reserve(sheet.size());
    for (qsizetype i = 0; i < sheet.size();) {
        if (isQuote(sheet[i])) {
            const qsizetype end = pastQuoted(sheet, i);
            out += QStringView(sheet).sliced(i, end - i);
            i = end;
        } else if (sheet[i] == u'/' && i + 1 < sheet.size() && sheet[i + 1] == u'*') {
            const qsizetype close = sheet.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? sheet.size() : close + 2;
            out += u' ';
        } else {
            out += sheet[i++];
        }
    }
    return out;
}

// Splits a selector list at its commas (not at those inside brackets, parentheses or quotes).
QStringList splitSelectors(QStringView list)
{
    QStringList selectors;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < list.size();) {
        const QChar c = list[i];
        if (isQuote(c)) {
            i = pastQuoted(list, i);
            continue;
        }
        if (c == u'[' || c == u'(')
            ++depth;
        else if (c == u']' || c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            selectors.append(list.sliced(from, i - from).trimmed().toString());
            from = i + 1;
        }
        ++i;
    }
    selectors.append(list.sliced(from).trimmed().toString());
    selectors.removeAll(QString());
    return selectors;
}

// The style sheet of a style, narrowed to the windows that carry the style: each selector
// also asks for the style's mark, on the window the widget stands in ("[mark] QLineEdit")
// or on the widget that is such a window itself ("QMenu[mark]", a parentless pop-up). So
// the sheet can be the application's one style sheet, read once for all windows, while a
// window without the mark (the system message box) keeps Qt's own look.
QString scopedStyleSheet(const QString& sheet, const QString& name)
{
    QString value = name;
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    const QString mark = QStringLiteral("[%1=\"%2\"]").arg(QLatin1String(kStyledProperty), value);

    const QString text = withoutComments(sheet);
    QString out;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype open = text.indexOf(u'{', at);
        if (open < 0) break;
        qsizetype close = open + 1;
        while (close < text.size() && text[close] != u'}')
            close = isQuote(text[close]) ? pastQuoted(text, close) : close + 1;
        QStringList scoped;
        for (const QString& selector : splitSelectors(QStringView(text).sliced(at, open - at))) {
            // The first compound's type name ends at the first character that starts a
            // class, attribute, pseudo state or sub-control, or at a combinator.
            qsizetype typeEnd = 0;
            while (typeEnd < selector.size() &&
                   (selector[typeEnd].isLetterOrNumber() || selector[typeEnd] == u'_' ||
                    selector[typeEnd] == u'-' || selector[typeEnd] == u'*'))
                ++typeEnd;
            scoped.append(mark + u' ' + selector);
            scoped.append(selector.left(typeEnd) + mark + selector.mid(typeEnd));
        }
        out += scoped.join(QStringLiteral(", "));
        out += u' ' + text.mid(open, close - open + 1).simplified() + u'\n';
        at = close + 1;
    }
    return out;
}

// Qt polishes a widget once; one polished under the application's style sheet keeps what the
// sheet gave it then. After its window's mark changed, it is polished again.
void repolishPolished(QWidget* window)
{
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* c : children)
        if (c->window() == window && c->testAttribute(Qt::WA_WState_Polished)) {
            c->style()->unpolish(c);
            c->style()->polish(c);
        }
}

// Marks each new top-level window with the active style and gives it the style's palette; the
// style sheet reaches the marked windows through the application's style sheet. A window is
// marked as it is created, since Qt may polish a widget (asked for its size) before its window;
// a window created before the style became active is marked when it is first polished. The
// palette is given when the window is polished. Under a style sheet Qt no longer passes a
// window's palette on to its children, so every widget of a styled window gets the palette
// itself: those that exist when the window is polished at once, later ones as they are
// polished.
class WindowStyler : public QObject {
public:
    using QObject::QObject;
    std::shared_ptr<const Style> style;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Create && type != QEvent::Polish && type != QEvent::ParentChange) ||
            !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // A widget made without a parent was marked as a window; put into one, it is not.
        if (type == QEvent::ParentChange) {
            // (The widget's own list, not property(): that first searches all of the class's
            // properties, and every widget changes parent as it is made.)
            if (!w->isWindow() && w->dynamicPropertyNames().contains(kStyledProperty))
                w->setProperty(kStyledProperty, QVariant());
            return false;
        }
        if (!style) return false;
        if (!w->isWindow()) {
            const QWidget* window = w->window();
            if (type == QEvent::Polish && isStyled(window) && window->testAttribute(Qt::WA_WState_Polished))
                paint(w);
        } else if (w->windowType() != Qt::Desktop && !w->property(kSystemLookProperty).toBool()) {
            if (type == QEvent::Create)
                w->setProperty(kStyledProperty, style->name);
            else
                styleWindow(w);
        }
        return false;
    }

private:
    bool isStyled(const QWidget* window) const
    {
        return window->property(kStyledProperty).toString() == style->name;
    }

    // Colours a widget set for itself (a white info window, a navy heading) stay; every
    // other role comes from the style.
    void paint(QWidget* w) const
    {
        const QPalette own = w->palette();
        w->setPalette(own.resolveMask() != 0 ? own.resolve(style->palette) : style->palette);
    }

    void styleWindow(QWidget* w) const
    {
        const bool markedAtCreation = isStyled(w);
        w->setProperty(kStyledProperty, style->name);
        paint(w);
        const QList<QWidget*> children = w->findChildren<QWidget*>();
        for (QWidget* c : children)
            if (c->window() == w) paint(c);
        if (!markedAtCreation) repolishPolished(w);
    }
};

struct Registry {
    QString root = StyleManager::DefaultResourceRoot;
    bool discovered = false;
    std::vector<std::shared_ptr<const Style>> registered;
    std::shared_ptr<const Style> active;  // null: Qt's own look
    QPointer<WindowStyler> styler;
    // The narrowed style sheets the application's style sheet holds, by style name.
    QMap<QString, QString> applicationSheets;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The text of a file in a style folder; empty when the file is missing.
QString readText(const QDir& folder, const char* file)
{
    QFile f(folder.filePath(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The style in a style folder, or std::nullopt when the name is missing, not one line or the
// system look's, the style sheet is missing or blank, or the palette is not well formed.
std::optional<Style> readStyle(const QDir& folder)
{
    const QString name = readText(folder, "name.txt").trimmed();
    const QString sheet = readText(folder, "style.qss");
    const std::optional<QPalette> palette = parsePalette(readText(folder, "style.palette"));
    if (name.isEmpty() || name.contains(u'\n') ||
        name.compare(StyleManager::SystemStyleName, Qt::CaseInsensitive) == 0 || sheet.trimmed().isEmpty() ||
        !palette)
        return std::nullopt;
    return Style{name, *palette, scopedStyleSheet(sheet, name)};
}

void discover(Registry& r)
{
    if (r.discovered) return;
    std::vector<std::shared_ptr<const Style>> found;
    const QDir root(r.root);
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        std::optional<Style> style = readStyle(QDir(root.filePath(folder)));
        if (!style) throw EStyleLoadError("Unable to load style '" + folder.toStdString() + "'");
        found.push_back(std::make_shared<const Style>(std::move(*style)));
    }
    r.registered = std::move(found);
    r.discovered = true;
}

void activate(Registry& r, std::shared_ptr<const Style> style)
{
    r.active = std::move(style);
    if (!r.styler) {
        r.styler = new WindowStyler(qApp);
        qApp->installEventFilter(r.styler);
    }
    r.styler->style = r.active;
    if (!r.active) return;
    // The style is drawn on top of Fusion; where Qt's own look is another style, the
    // application switches to Fusion (the look on Debian's Qt is Fusion already). Once the
    // application carries a style sheet, its style is the style sheet's own over Fusion.
    if (r.applicationSheets.isEmpty() &&
        QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The application's style sheet holds every style used so far, each narrowed to its own
    // windows; it changes only when a style is used for the first time (or its sheet differs),
    // since a new application style sheet makes Qt polish every widget again.
    auto known = r.applicationSheets.constFind(r.active->name);
    if (known != r.applicationSheets.constEnd() && *known == r.active->styleSheet) return;
    r.applicationSheets.insert(r.active->name, r.active->styleSheet);
    QString sheet;
    for (const QString& part : std::as_const(r.applicationSheets)) sheet += part;
    qApp->setStyleSheet(sheet);
}

}  // namespace

bool StyleManager::TrySetStyle(const QString& name, bool showErrorDialog)
{
    Registry& r = registry();
    if (name.compare(SystemStyleName, Qt::CaseInsensitive) == 0) {
        activate(r, nullptr);
        return true;
    }
    discover(r);
    for (const auto& style : r.registered)
        if (style->name.compare(name, Qt::CaseInsensitive) == 0) {
            activate(r, style);
            return true;
        }
    if (showErrorDialog)
        MessageDlgPosHelp(QStringLiteral("Style '%1' not found").arg(name), mtError, {mbClose}, 0, -1, -1,
                          QString());
    return false;
}

QStringList StyleManager::styleNames()
{
    Registry& r = registry();
    discover(r);
    QStringList names{SystemStyleName};
    for (const auto& style : r.registered) names.append(style->name);
    return names;
}

QString StyleManager::activeStyleName()
{
    const Registry& r = registry();
    return r.active ? r.active->name : SystemStyleName;
}

bool StyleManager::isSystemStyle()
{
    return !registry().active;
}

void StyleManager::markSystemLook(QWidget* window)
{
    window->setProperty(kSystemLookProperty, true);
    // Marked with the active style as it was created, the window gives the mark back, and
    // its widgets polished since then lose what the style sheet gave them.
    if (window->property(kStyledProperty).isValid()) {
        window->setProperty(kStyledProperty, QVariant());
        repolishPolished(window);
    }
}

void StyleManager::setResourceRoot(const QString& folder)
{
    Registry& r = registry();
    r.root = folder;
    r.discovered = false;
    r.registered.clear();
}

}  // namespace platform
