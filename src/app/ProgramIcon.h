#pragma once

#include <QIcon>

// The program's icon, drawn in code to match packaging/sobytex-lk.svg (the window needs no SVG
// image plug-in that way).
QIcon ProgramIcon();
