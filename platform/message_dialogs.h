#pragma once
// The message dialogs: the message form of the confirmation and the system message box of
// the error display.
//
// MessageDlgPosHelp(msg, type, buttons, helpCtx, x, y, helpFileName) opens the message form
// and returns its modal result once it has closed:
//   - caption of the kind: "Warning", "Error", "Information", "Confirm" (mtCustom: the
//     application's display name); the icon of the kind (32 x 32, Qt's standard message
//     box icons; none for mtCustom) at the top left, the message beside it, wrapped at half
//     the screen's width; below, a centred row of equally wide buttons in the order of
//     TMsgDlgBtn (mbYes, mbNo, mbOK, mbCancel, ..., mbClose), so "OK" stands left of
//     "Cancel". Captions: "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
//     "No to All", "Yes to All", "Help", "&Close".
//   - a fixed-size dialog frame without minimise and maximise boxes, application modal,
//     owned by the window active when it opens and drawn in the active window style.
//   - the default button (focused at the start, pressed by Enter) is OK, else Yes, else the
//     first button; Escape presses Cancel, else No, else nothing. An empty set of buttons
//     shows OK. The close box or Alt+F4
//     gives mrCancel. Each button closes the form with its result (mbHelp with mrHelp; there
//     is no help system, so helpCtx and helpFileName are not used).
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
// the window active at that moment, so it keeps Qt's own look whatever window style is
// active (style_manager.h); copies itself like the message form; afterwards the window that
// was active before is activated again.

#include <QString>

#include <initializer_list>

namespace platform {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};

// A set of button kinds: TMsgDlgButtons{mbOK, mbCancel}.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons) insert(b);
    }
    constexpr void insert(TMsgDlgBtn b) { bits_ |= 1u << b; }
    constexpr bool contains(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
    constexpr bool empty() const { return bits_ == 0; }

private:
    unsigned bits_ = 0;
};

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrClose = 8;
constexpr int mrHelp = 9;
constexpr int mrAll = 12;
constexpr int mrNoToAll = 13;
constexpr int mrYesToAll = 14;

int MessageDlgPosHelp(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, int x, int y,
                      const QString& helpFileName);

void showSystemMessageBox(const QString& text, const QString& caption);

}  // namespace platform
