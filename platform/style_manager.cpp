#include "platform/style_manager.h"

#include "platform/message_dialogs.h"
#include "platform/style_file.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr const char* kSystemLookProperty = "_velarix_system_look";
constexpr const char* kStyledProperty = "_velarix_style";

// A created style object: what a window needs to be drawn in the style.
struct Style {
    QString name;
    QPalette palette;
    QString styleSheet;
};

struct RegisteredStyle {
    QString fileName;
    StyleData data;
};

// Gives each newly polished top-level window the active style's palette and style sheet.
// Under a style sheet Qt no longer passes a window's palette on to its children, so every
// widget of a styled window gets the palette itself: those that exist when the window is
// styled at once, later ones as they are polished.
class WindowStyler : public QObject {
public:
    using QObject::QObject;
    std::shared_ptr<const Style> style;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish || !style || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow())
            styleWindow(w);
        else if (isStyled(w->window()))
            paint(w);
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
        if (w->windowType() == Qt::Desktop || w->property(kSystemLookProperty).toBool() ||
            isStyled(w))
            return;
        w->setProperty(kStyledProperty, style->name);
        paint(w);
        const QList<QWidget*> children = w->findChildren<QWidget*>();
        for (QWidget* c : children)
            if (c->window() == w)
                paint(c);
        // A dialog or pop-up menu of a styled window inherits its window's style sheet.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (isStyled(p))
                return;
        const QString own = w->styleSheet();
        w->setStyleSheet(own.isEmpty() ? style->styleSheet : style->styleSheet + u'\n' + own);
    }
};

struct Registry {
    QString root = StyleManager::DefaultResourceRoot;
    bool discovered = false;
    std::vector<RegisteredStyle> registered;
    std::vector<std::shared_ptr<const Style>> created;
    std::shared_ptr<const Style> active; // null: Qt's own look
    QPointer<WindowStyler> styler;
};

Registry& registry()
{
    static Registry r;
    return r;
}

void discover(Registry& r)
{
    if (r.discovered)
        return;
    std::vector<RegisteredStyle> found;
    const QDir folder(r.root);
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& fileName : files) {
        QFile file(folder.filePath(fileName));
        std::optional<StyleData> data;
        if (file.open(QIODevice::ReadOnly))
            data = unpackStyleFile(file.readAll());
        if (!data)
            throw EStyleLoadError("Unable to load style '" + fileName.toStdString() + "'");
        found.push_back({fileName, std::move(*data)});
    }
    r.registered = std::move(found);
    r.discovered = true;
}

void activate(Registry& r, std::shared_ptr<const Style> style)
{
    r.active = std::move(style);
    if (!r.active)
        return;
    // The style is drawn on top of Fusion; where Qt's own look is another style, the
    // application switches to Fusion (the look on Debian's Qt is Fusion already).
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!r.styler) {
        r.styler = new WindowStyler(qApp);
        qApp->installEventFilter(r.styler);
    }
    r.styler->style = r.active;
}

} // namespace

bool StyleManager::TrySetStyle(const QString& name, bool showErrorDialog)
{
    Registry& r = registry();
    if (name.compare(SystemStyleName, Qt::CaseInsensitive) == 0) {
        activate(r, nullptr);
        if (r.styler)
            r.styler->style = nullptr;
        return true;
    }
    for (const auto& style : r.created)
        if (style->name.compare(name, Qt::CaseInsensitive) == 0) {
            activate(r, style);
            return true;
        }
    discover(r);
    for (const RegisteredStyle& reg : r.registered)
        if (reg.data.name.compare(name, Qt::CaseInsensitive) == 0) {
            auto style = std::make_shared<const Style>(
                Style{reg.data.name, reg.data.palette, reg.data.styleSheet});
            r.created.push_back(style);
            activate(r, std::move(style));
            return true;
        }
    if (showErrorDialog)
        MessageDlgPosHelp(QStringLiteral("Style '%1' not found").arg(name), mtError, {mbClose}, 0,
                          -1, -1, QString());
    return false;
}

QStringList StyleManager::StyleNames()
{
    Registry& r = registry();
    discover(r);
    QStringList names{SystemStyleName};
    for (const RegisteredStyle& reg : r.registered)
        names.append(reg.data.name);
    return names;
}

QString StyleManager::ActiveStyleName()
{
    const Registry& r = registry();
    return r.active ? r.active->name : SystemStyleName;
}

bool StyleManager::IsSystemStyle()
{
    return !registry().active;
}

void StyleManager::markSystemLook(QWidget* window)
{
    window->setProperty(kSystemLookProperty, true);
}

void StyleManager::setResourceRoot(const QString& folder)
{
    Registry& r = registry();
    r.root = folder;
    r.discovered = false;
    r.registered.clear();
    r.created.clear();
}

QString StyleManager::resourceRoot()
{
    return registry().root;
}

} // namespace platform
