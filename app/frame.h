// The application frame: the start sequence, the three windows and the end of the program.
//
// Start, in this order: the floating-point environment; the application object with its
// title "Quellnova"; the format settings from the user's numeric locale; the face Tahoma;
// the window style "Iceberg Classico" (activated before any window exists); Form1, Form2 and
// Form3, created hidden in that order, the info windows owned by Form1; the message loop, which
// shows Form1. Closing Form1 (the "Ende" confirmation, its close box, Alt+F4) ends the loop;
// closing an info window only hides it. The windows are then hidden and destroyed in the order
// Form3, Form2, Form1, and the process exits with code 0. A style resource that cannot be
// loaded ends the start with the "Application Error" box and exit code 1.
#pragma once

class TApplication;
class TForm1;
class TForm2;
class TForm3;

// The program's three windows, owned by the frame from creation to the end.
struct Forms {
    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
};

// Creates the three windows hidden, in the order Form1, Form2, Form3, with the info windows
// owned by Form1; closing Form1 quits the application.
Forms createForms(TApplication& app);

// Hides the windows and destroys them in the order Form3, Form2, Form1.
void destroyForms(Forms& forms);

// The entry routine; returns the process's exit code.
int runVelarix(int argc, char** argv);
