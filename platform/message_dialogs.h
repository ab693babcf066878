#pragma once
// The message dialogs: the message form of the confirmation and the system message box of
// the error display.
//
// MessageDlgPosHelp(msg, type, buttons, helpCtx, x, y, helpFileName) opens the message form
// and returns its modal result once it has closed:
//   - the caption of the kind, "Confirm" (mtConfirmation) or "Error" (mtError); the icon of the
//     kind (32 x 32, Qt's standard message box question mark or error sign) at the top left,
//     the message beside it, wrapped at half the screen's width; below, a centred row of
//     equally wide buttons in the order "OK", "Cancel", "&Close" (mbOK, mbCancel, mbClose).
//   - a fixed-size dialog frame without minimise and maximise boxes, application modal,
//     owned by the window active when it opens and drawn in its look (the window style reaches
//     the form through its owner, style_manager.h).
//   - the default button (focused at the start, pressed by Enter) is OK, else the first
//     button; Escape presses Cancel, if there is one. An empty set of buttons shows OK. Each
//     button closes the form with its result (mrOk, mrCancel, mrClose); the close box or
//     Alt+F4 gives mrCancel. There is no help system: helpCtx and helpFileName are not used.
//   - x = -1 and y = -1 centre the form in the available geometry of the screen showing the
//     active window; otherwise its frame goes to x, y.
//   - afterwards the window that was active before is activated again.
//   - Ctrl+C or Ctrl+Insert copies the dialog as text, lines ending in "\n":
//       ---------------------------
//       Confirm
//       ---------------------------
//       Programm jetzt beenden?
//       ---------------------------
//       OK   Cancel
//       ---------------------------
//     (each button caption without "&", followed by three blanks).
//
// showSystemMessageBox(text, caption): Qt's message box with the error icon, the text, the
// caption and one "OK" button; application modal; made without a parent and transient for
// the window active at that moment, and in Qt's own palette, so it keeps Qt's own look whatever
// window style is active (style_manager.h); copies itself like the message form, with the
// whole text; afterwards the window that was active before is activated again. The box never
// grows beyond the screen's available area: a text of more than 1000 UTF-16 units is shown
// shortened in the middle with "…" (more than 30 lines likewise), shorter still should the box
// not fit, and long runs without a blank wrap anywhere.

#include <QFlags>
#include <QString>

namespace platform {

enum TMsgDlgType { mtError, mtConfirmation };

enum TMsgDlgBtn { mbOK = 0x1, mbCancel = 0x2, mbClose = 0x4 };
// A set of button kinds: TMsgDlgButtons{mbOK, mbCancel}.
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)

constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrClose = 8;

int MessageDlgPosHelp(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, int x, int y,
                      const QString& helpFileName);

void showSystemMessageBox(const QString& text, const QString& caption);

}  // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::TMsgDlgButtons)
