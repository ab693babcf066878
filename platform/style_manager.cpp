#include "platform/style_manager.h"

#include "platform/message_dialogs.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
namespace {

// A registered style: what a window needs to be drawn in the style.
struct Style {
    QString name;
    QPalette palette;  // every role of every colour group set (resolve mask full)
    QString styleSheet;
};

// The palette of a style.palette file, or std::nullopt when a line has another form or no
// line sets a colour.
std::optional<QPalette> parsePalette(const QString& text)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    QPalette palette;
    // Every role of every group set: the roles the file leaves out keep Qt's own colours.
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

struct Registry {
    QString root = StyleManager::DefaultResourceRoot;
    bool discovered = false;
    std::vector<std::shared_ptr<const Style>> registered;
    std::shared_ptr<const Style> active;  // null: Qt's own look
    std::optional<QPalette> ownPalette;   // Qt's own, saved when a style is first activated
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
    return Style{name, *palette, sheet};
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
    if (!r.active) {
        if (r.ownPalette) QApplication::setPalette(*r.ownPalette);
        return;
    }
    if (!r.ownPalette) r.ownPalette = QApplication::palette();
    // The style is drawn on top of Fusion; where Qt's own look is another style, the
    // application switches to Fusion (the look on Debian's Qt is Fusion already).
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(r.active->palette);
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

void StyleManager::styleWindow(QWidget* window)
{
    const Registry& r = registry();
    window->setStyleSheet(r.active ? r.active->styleSheet : QString());
}

void StyleManager::setResourceRoot(const QString& folder)
{
    Registry& r = registry();
    r.root = folder;
    r.discovered = false;
    r.registered.clear();
}

}  // namespace platform
