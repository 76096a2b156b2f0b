// The settings window.
#pragma once
#include "app/PictureRules.h"

// Shows the settings window on the calling thread and returns when it closes. The window
// edits the program's settings and tables in place. While it is open (on any thread), a
// further call brings it to the front and returns at once.
void SETTINGS();

// Maps the window's values back on OK: a strip-alpha value other than 0 becomes 1, and the
// explorer's resize mode the window shows becomes ST.RESIZEIMAGE.
void R$CHECKVALUES(ResizeMode locResize);
