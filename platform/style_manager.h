#pragma once
// The style manager: the program's window styles and the active one.
//
// A style is a folder of three plain files among the program's resources, by default each
// folder in ":/styles" (the program holds one, ":/styles/ICEBERGCLASSICO", carrying the style
// "Iceberg Classico"):
//   name.txt       the style's name, one line: "Iceberg Classico"
//   style.qss      the Qt style sheet, drawn on top of Qt's Fusion style
//   style.palette  the colours, one "Role = #rrggbb" (all three colour groups) or
//                  "Group.Role = #rrggbb" a line; Role a QPalette::ColorRole, Group Active,
//                  Inactive or Disabled; blank lines and lines starting with "#" are skipped
// The first lookup runs the discovery once: each folder is read and registered under the name
// in its name.txt, not under the folder's name. A folder with a file missing or empty, a name of
// more than one line or the name "System", or a palette line of another form makes the
// discovery fail with EStyleLoadError "Unable to load style 'ICEBERGCLASSICO'" (the folder's
// name); a later lookup tries again.
//
// TrySetStyle(name, showErrorDialog) looks the name up among the registered styles without
// regard to letter case; the name SystemStyleName ("System") stands for Qt's own look.
//   found     -> the style becomes the active style; returns true.
//   not found -> with showErrorDialog, the message form (message_dialogs.h) with the caption
//                "Error", the error sign, "Style 'Iceberg Classico' not found" (the name asked
//                for) and one button "&Close"; then returns false; the active style stays.
//
// While a style is active the application is drawn in Qt's Fusion style with the style's palette,
// and styleWindow(window) gives a window the style's sheet; what the window owns takes it from
// the window (its child widgets, the dialogs it owns, the context menus of its fields). Each
// window of the program asks for it once its controls are built. A window that does not ask
// and is owned by none that did (the system message box of the error display) has no sheet:
// it keeps Qt's own look once it also takes Qt's own palette (QStyle::standardPalette()).
// A window styled before another style became active keeps the sheet it has.
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

class QWidget;

namespace platform {

class EStyleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StyleManager {
public:
    static inline const QString SystemStyleName = QStringLiteral("System");
    static inline const QString DefaultResourceRoot = QStringLiteral(":/styles");

    static bool TrySetStyle(const QString& name, bool showErrorDialog = true);
    // Qt's own look first, then the registered styles in discovery order. Runs the discovery.
    static QStringList styleNames();
    static QString activeStyleName();
    static bool isSystemStyle();

    // Gives a top-level window the active style's sheet (none under Qt's own look).
    static void styleWindow(QWidget* window);

    // For tests: the folder whose style folders the discovery reads (a resource folder such as
    // ":/styles" or a directory on disk). Setting it forgets the registered styles, so the next
    // lookup discovers again; the active style stays active until another is set.
    static void setResourceRoot(const QString& folder);
};

}  // namespace platform
