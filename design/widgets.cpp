// Ending edits, emptying text boxes and forgetting objects.
#include "design/widgets.h"

#include "toolkit/viewmgr.h"

void EndBoxEdit(StrBox* box) {
  // A box that does not edit, or edits while another box's edit runs, ignores it.
  Message abandon(box, ACT_ABANDON, nullptr, 0, 0);
  StrBox::CStrBoxHand(&abandon);
}

void EmptyBox(StrBox* box) {
  delete[] box->zsSaved;
  box->zsSaved = nullptr;
  box->CSetName(nullptr);
}

void ForgetObject(ScrObj* obj) {
  // Also clears the view manager's working and sent-off objects when they are this one.
  ViewMgr::CPurgeMsgsTo(obj);
  if (ScrObj::HighLite == obj) ScrObj::HighLite = nullptr;
}
