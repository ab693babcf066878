#pragma once
// Windows that fit the screen.
//
// fitToScreen(window): each time the top-level window is shown, its frame at the size its layout
// gave it when fitToScreen was called (once its contents moved: at its current size)
// is measured against the available area of its screen (the screen less task bars and docks).
// A window that fits is left exactly as it is: its controls keep their places, it has no scroll
// bars, and making it smaller cuts its contents off. A window that does not fit is made as large
// as the area allows and placed inside it; its contents, at their stored size, move into a
// scroll area without a frame, so every part of them can be reached: by the mouse wheel, by the
// scroll bars, and by the keys Up, Down, Left, Right, Page Up, Page Down, Home and End (with or
// without Ctrl), whichever control has the focus. The keys still reach that control as well, so
// a picture that reads its table cells to assistive technology goes on doing so. Once moved, the
// contents stay in the scroll area; its bars show only while the window is smaller than them.
// The frame's size is the window's own once the window system told it, else that of another
// window of the program on the screen, else the style's title bar and border.

class QWidget;

namespace platform {

void fitToScreen(QWidget* window);

}  // namespace platform
