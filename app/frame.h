#pragma once
// The application frame: the start sequence, the three windows and the end of the program.
//
// Start, in this order: the floating-point environment; the application object with its
// title "Quellnova" and the desktop file name (the application id example.velarix.Velarix);
// the format settings from the user's numeric locale; the face Tahoma;
// the window style "Iceberg Classico" (activated before any window exists); Form1, Form2 and
// Form3, created hidden in that order by the one object that owns them (Forms below); the message
// loop, which shows Form1. Closing Form1 (the "Ende" confirmation, its close box, Alt+F4) ends the loop;
// closing an info window only hides it. The windows are then hidden and destroyed in the order
// Form3, Form2, Form1, and the process exits with code 0. A style resource that cannot be
// loaded ends the start with the "Application Error" box and exit code 1.

#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm4;

namespace app {

class TApplication;

// The program's windows, and their one owner. Constructing it creates them hidden in the
// order Form1, Form2, Form3, the info windows owned by Form1 as the window manager sees it
// (transient for it, no taskbar entry of their own); closing Form1 quits the application.
// Destroying it hides the info windows and "Bemessung", and the members then destroy the windows
// in the reverse order of their creation: Form4, Form3, Form2, Form1.
//
// "Bemessung" is opened from the main window by Ctrl+B (a shortcut of the window, so no control
// of it changes) and, on Windows, by the item "Bemessung …" of its system menu.
struct Forms {
    explicit Forms(TApplication& app);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // The window "Bemessung", made on its first opening (and so destroyed first), and shown,
    // raised and activated by each. It is a top-level window of its own, not owned by Form1, so
    // that "Übernehmen" can bring Form1 in front of it; closing it only hides it.
    TForm4* designWindow();
    void showDesignWindow();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
};

// The entry routine; returns the process's exit code.
int runVelarix(int argc, char** argv);

}  // namespace app
