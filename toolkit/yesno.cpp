// The yes/no question: a small centred dialog with "Yes" and "No".
#include "platform/pc/dos.h"
#include "toolkit/dialog.h"
#include "toolkit/statics.h"
#include "toolkit/vidinter.h"

// Runs one modeless yes/no question at a time, with its state in static members that the
// constructor, the key handler and the button callback share. YESNO builds the dialog and returns
// at once. Keys and button releases both become ACT_OK or ACT_CANCEL sent to the dialog.
// YesNoHandler records the answer, and on ACT_CLOSED posts it to the asker and frees everything.
YN_Dlg* YN_Dlg::AskDlg = nullptr;
Button* YN_Dlg::Confirm = nullptr;
Button* YN_Dlg::Cancel = nullptr;
Object* YN_Dlg::requester = nullptr;
const char* YN_Dlg::questionStr = nullptr;
int16_t YN_Dlg::confirm_id = 0;
static const StaticsReset kResetDialog(StaticsReset::release, [] {
  delete YN_Dlg::Confirm;
  delete YN_Dlg::Cancel;
  delete YN_Dlg::AskDlg;
  YN_Dlg::Confirm = YN_Dlg::Cancel = nullptr;
  YN_Dlg::AskDlg = nullptr;
  YN_Dlg::requester = nullptr;
  YN_Dlg::questionStr = nullptr;
  YN_Dlg::confirm_id = 0;
});

namespace {
constexpr int kMinWidth = 90;  // room for both buttons
constexpr int16_t kTop = 110, kBottom = 150, kButtonTop = 132, kButtonBottom = 146;
constexpr int16_t kQuestionY = 114;
constexpr WORD kYesId = 1, kNoId = 0;
}  // namespace

YN_Dlg::YN_Dlg(const char* question, Object* asker, ListNode* first, WORD id)
    : Dialog(0, 0, 0, 0, first, id) {
  requester = asker;
  // Only the pointer is kept, so the caller's text must stay valid until ACT_OPEN draws it. Null
  // becomes an empty string.
  questionStr = question ? question : "";
  int16_t len = V_STRPIXELLEN(questionStr);
  if (len < kMinWidth) len = kMinWidth;
  // Centres the box on a 320-pixel row with a margin around the text. At the minimum len of 90,
  // left is 229 / 2 - 4 = 110, right is 209 and b is 114, so Yes spans 114 to 144 and No 174 to
  // 204.
  const auto left = static_cast<int16_t>(static_cast<int16_t>(319 - len) / 2 - 4);
  const auto right = static_cast<int16_t>(319 - left);
  const auto b = static_cast<int16_t>(static_cast<int16_t>(left + right - kMinWidth) / 2);
  Confirm = new Button(b, kButtonTop, b + 30, kButtonBottom, YesNoHandler, kYesId, "Yes");
  Cancel = new Button(b + 60, kButtonTop, b + 90, kButtonBottom, YesNoHandler, kNoId, "No");
  CRegObject(Confirm);
  CRegObject(Cancel);
  AskDlg = this;
  CSetUpper(left, kTop);
  CSetLower(right, kBottom);
  // Opens when this is delivered, with "Yes" as the dialog's own requester.
  CSendMsg(AskDlg, ACT_OPEN, Confirm, 0, 0);
}

void YN_Dlg::KeyBoardHandler() {
  while (!EndDialog && dos::kbhit()) {
    const int key = ViewMgr::ReadKey();
    if (key == KEY_ENTER || key == 'Y' || key == 'y')
      CSendMsg(AskDlg, ACT_OK, nullptr, 0, 0);
    else if (key == 'N' || key == 'n')
      CSendMsg(AskDlg, ACT_CANCEL, nullptr, 0, 0);
  }
}

int16_t YesNoHandler(Message* msg) {
  Object* to = msg->ToObj;
  if (!to) return 0;
  const WORD id = to->ObjID;
  // Confirm doubles as the dialog's requester, so non-mouse messages to it are handled as dialog
  // events. Its mouse messages, and everything for Cancel, go to the button code below.
  if (id == kYesId && msg->actId != ACT_MOUSE) {
    switch (msg->actId) {
      case ACT_OPEN: {
        const char* q = YN_Dlg::questionStr;
        YN_Dlg* dlg = YN_Dlg::AskDlg;
        if (dlg)
          __PRINTMSGMA(V_CENTERMSGX(dlg->x1(), dlg->x2(), q), kQuestionY, DefColors[1],
                       DefColors[0], V_STRPIXELLEN(q), q);
        break;
      }
      case ACT_OK:
        YN_Dlg::confirm_id = ACT_YES;
        break;
      case ACT_CANCEL:
        YN_Dlg::confirm_id = ACT_NO;
        break;
      case ACT_CLOSED:
        // The answer must be sent before the deletes.
        ViewMgr::CSendMsg(YN_Dlg::requester, YN_Dlg::confirm_id, nullptr, 0, 0);
        // `to` is Confirm: nothing touches it after this.
        delete YN_Dlg::Confirm;
        YN_Dlg::Confirm = nullptr;
        delete YN_Dlg::Cancel;
        YN_Dlg::Cancel = nullptr;
        delete YN_Dlg::AskDlg;
        // A null AskDlg lets YESNO open the next question.
        YN_Dlg::AskDlg = nullptr;
        break;
      default:
        Button::CAction(msg, MB_LEFT);
        break;
    }
    return 0;
  }
  if (Button::CAction(msg, MB_LEFT) == MB_RELEASED)
    ViewMgr::CSendMsg(YN_Dlg::AskDlg, id == kYesId ? ACT_OK : ACT_CANCEL, nullptr, 0, 0);
  return 0;
}

// Returns 0 if a question is already open. A 1 means only that the dialog was created; the answer
// reaches asker later as ACT_YES or ACT_NO.
BBOOL YESNO(const char* question, Object* asker) {
  if (YN_Dlg::AskDlg) return 0;
  new YN_Dlg(question, asker, nullptr, 0);
  return 1;
}
