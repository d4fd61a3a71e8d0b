#pragma once
// The Save and Load buttons and their file-name dialog.
#include "toolkit/object.h"

// The handler of the Save and Load buttons, of the dialog's OK and CANCEL and of its file-name
// box: a click queues the layout editor's 1010 to the clicked button, which opens the dialog;
// OK or Enter saves or loads with the typed name, CANCEL or Esc closes it.
int16_t SAVELOAD(Message* msg);
