#include "shell/MavletRetailWin.h"

MavletRetailWin::MavletRetailWin() = default;

MavletRetailWin::~MavletRetailWin() = default;
