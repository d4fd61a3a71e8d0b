#pragma once
// The toolkit keeps its program-wide state in statics: the message queue and pool, the callback
// list, the view manager's mouse state, the shared text editor and caret, the yes/no dialog. On
// DOS a program starts once and that is all it needs. Tests run many programs, one after
// another, in one process: ResetToolkitStatics() puts every such static back as a fresh
// program finds it.
//
// Each file that defines statics registers their reset right beside them:
//
//   BYTE Button::pending = 0;
//   static const StaticsReset kReset(StaticsReset::values, [] { Button::pending = 0; });
//
// so that a new static gets its reset where it is written, not in a list far away.
class StaticsReset {
 public:
  // What is held (queued messages, callbacks, dialogs) is given back before plain values are
  // set, since giving it back may still read them.
  enum Phase { release, values };
  StaticsReset(Phase phase, void (*reset)());
};

void ResetToolkitStatics();
