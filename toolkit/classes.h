#pragma once
// The toolkit's class names and handler types, for headers that only pass pointers around.
#include <cstdint>

#include "platform/pc/types.h"

class ListNode;
class Object;
class ScrObj;
class Message;
class ObjList;
class MgrObjList;
class InterCs;
class InterCsList;
class ObjMgr;
class ViewMgr;
class Timer;
class Button;
class CheckBox;
class Dialog;
class YN_Dlg;

// An object's handler: every message to the object reaches it here. The dispatcher ignores
// the result.
using OBJH = int16_t (*)(Message* msg);
// A per-loop callback: 0 stays registered, -1 removes it, -2 removes it and stops the running
// loop, -100 stops the running loop at once (see ObjMgr::CallIntCs).
using INTC = int16_t (*)(const Object* arg);
