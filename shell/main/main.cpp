#include "shell/MavletRetailWin.h"

// The program's entry point. The application object is made first and goes
// last; start-up and the message loop are not run yet.
int main(int, char**) {
    MavletRetailWin application;
    return 0;
}
