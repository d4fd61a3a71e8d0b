// Modal dialogs and the yes/no question, driven through the main screen's loop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/dialog.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using namespace tktest;

// Runs modal dialogs and the yes/no question inside a real main loop and checks what the requester
// receives and what stays on the screen. A test queues the opening message and the input first,
// then enters the main loop, in which the dialog's own loop nests. The requester's handler stops
// the main loop on the closing message or the answer. Handlers and callbacks are plain functions,
// so they find their objects through the pointers here, which must be set before a loop runs.
ViewMgr* TheMain = nullptr;
// A test that uses a dialog of its own must redirect this, since OkButton sends its answer here
// and the callbacks compare it with the running manager.
Dialog* TheDialog = nullptr;

// The requester: records, and ends the main screen once the question or dialog is over.
int16_t Requester(Message* msg) {
  Record(msg);
  // For a dialog this waits for ACT_CLOSED, not ACT_OK: stopping at OK could leave the closing
  // message undelivered.
  if (msg->actId == ACT_CLOSED || msg->actId == ACT_YES || msg->actId == ACT_NO)
    TheMain->CStopLoop();
  return 0;
}

int16_t OkButton(Message* msg) {
  if (Button::CAction(msg, 1) == 0x80) ViewMgr::CSendMsg(TheDialog, ACT_OK, nullptr, 0, 0);
  return 0;
}

class Dialogs : public ToolkitTest {
 protected:
  // The pattern gives neighbouring pixels different values, so a block put back one pixel off is
  // noticed: (90, 70) gets 24 and (91, 70) gets 20.
  Dialogs() {
    TheMain = &main;
    TheDialog = &dlg;
    main.CRegObject(&req);
    dlg.CRegObject(&ok);
    // Something to save and put back.
    for (int y = 70; y <= 170; ++y)
      for (int x = 90; x <= 230; ++x) VgaPutPixel(x, y, ActivePage, 20 + (x * 3 + y) % 7);
  }
  // Ten pixels more than the dialog on all sides, so damage just outside its rectangle shows too.
  std::vector<int> Under() { return Area(90, 70, 230, 170); }
  // This merely queues the request; the dialog opens once the main loop delivers it.
  void Open() { ViewMgr::CSendMsg(&dlg, ACT_OPEN, &req, 0, 0); }
  // Queues a whole click at the centre of the OK button before any loop runs.
  void ClickOk() {
    m.move(130, 140);
    m.press(1);
    m.release(1);
  }
  std::vector<Got> ToRequester() {
    std::vector<Got> out;
    for (const Got& g : ReceivedBut5())
      if (g.id == 1) out.push_back(g);
    return out;
  }
  static Got Msg(int act, const Object* caller) { return {1, act, 0, 0, caller}; }

  ViewMgr main{0, 0, 319, 239};
  ScrObj req{10, 10, 40, 40, Requester, 1};
  Dialog dlg{100, 80, 220, 160, nullptr, 50};
  Button ok{110, 130, 150, 150, OkButton, 51, "AAC"};
};

TEST_F(Dialogs, OkAnswersInOrderAndPutsTheScreenBack) {
  const std::vector<int> before = Under();
  Open();
  ClickOk();
  main.CMgrLoop();
  // OK comes before CLOSED because the dialog's handler queues OK while the nested loop is still
  // running, and CLOSED after that loop has returned.
  EXPECT_EQ(ToRequester(),
            (std::vector<Got>{Msg(ACT_OPEN, nullptr), Msg(ACT_OK, &dlg), Msg(ACT_CLOSED, &dlg)}));
  EXPECT_EQ(dlg.EndDialog, 1);
  EXPECT_EQ(dlg.SaveScreen, nullptr);
  EXPECT_TRUE(Under() == before) << "the screen under the dialog is back";

  // This pixel lies inside the dialog's area, so a second restore would overwrite the 77.
  VgaPutPixel(150, 100, ActivePage, 77);
  dlg.CRemoveDialog();
  EXPECT_EQ(Pixel(150, 100), 77) << "a second removal does nothing";
}

TEST_F(Dialogs, WhileOpenTheFrameShowsAndPressesOutsideAreRefused) {
  static std::vector<int> frame;
  frame.clear();
  struct Local {
    // Looks at the dialog once its loop runs.
    static int16_t Peek(const Object*) {
      // The callback is registered with the main screen but also runs in the dialog's loop, so it
      // waits until the dialog is the current manager. A filled list means the sample has been
      // taken.
      if (CurrentMgr != static_cast<ObjMgr*>(TheDialog) || !frame.empty()) return 0;
      vi_MouseHide();
      // Top and left edge, right and bottom edge, then a point inside, in the order of the
      // expected colours.
      for (auto [x, y] : {std::pair{150, 80}, {100, 120}, {220, 120}, {150, 160}, {150, 100}})
        frame.push_back(VgaGetPixel(x, y, ActivePage));
      return -1;
    }
  };
  main.CRegInt(Local::Peek, nullptr, 0);
  Open();
  m.move(20, 20);  // over the requester, outside the dialog
  m.press(1);
  m.release(1);
  ClickOk();
  main.CMgrLoop();
  EXPECT_EQ(frame, (std::vector<int>{Light(), Light(), Dark(), Dark(), Background()}));
  EXPECT_EQ(ToRequester(),
            (std::vector<Got>{Msg(ACT_OPEN, nullptr), Msg(ACT_OK, &dlg), Msg(ACT_CLOSED, &dlg)}))
      << "the refused press reached nobody";
  // A single on and off pair: one refused press gives one beep, and the OK click gives none.
  EXPECT_EQ(Speaker(), (std::vector<unsigned>{10000, 0}));
}

bool Fired = false;
int16_t StopInDialog(const Object*) {
  // The cancel is handled on a later pass, so without the flag the callback could ask for a stop
  // again before the dialog has closed.
  if (Fired || CurrentMgr != static_cast<ObjMgr*>(TheDialog)) return 0;
  Fired = true;
  return INTC_STOP;
}

// The stop request ends up in Dialog::CStopLoop, which queues ACT_CANCEL to the dialog instead of
// ending a loop. The main loop has to survive it, as the cancel and closing messages still have to
// reach the requester.
TEST_F(Dialogs, ACallbackStopBecomesACancel) {
  Fired = false;
  const std::vector<int> before = Under();
  main.CRegInt(StopInDialog, nullptr, 0);
  Open();
  main.CMgrLoop();
  EXPECT_EQ(ToRequester(), (std::vector<Got>{Msg(ACT_OPEN, nullptr), Msg(ACT_CANCEL, &dlg),
                                             Msg(ACT_CLOSED, &dlg)}))
      << "and the main screen's loop went on to deliver them";
  EXPECT_TRUE(Under() == before);
}

TEST_F(Dialogs, F12EndsTheLoopWithoutAnAnswerAndTheDialogPutsTheScreenBackAsItGoes) {
  const std::vector<int> before = Under();
  // Created on the heap so that the test decides when the destructor runs and can look at the
  // screen before and after.
  auto* shown = new Dialog(100, 80, 220, 160, nullptr, 50);
  TheDialog = shown;
  shown->CRegObject(&ok);
  ViewMgr::CSendMsg(shown, ACT_OPEN, &req, 0, 0);
  m.key(0x86, 0);
  main.CMgrLoop();
  EXPECT_EQ(ToRequester(), (std::vector<Got>{Msg(ACT_OPEN, nullptr), Msg(ACT_CLOSED, shown)}))
      << "neither OK nor cancel";
  // F12 bypasses CRemoveDialog, so EndDialog stays 0; the destructor takes that as its sign to
  // restore the screen.
  EXPECT_EQ(shown->EndDialog, 0) << "the loop has ended, the dialog is still shown";
  EXPECT_EQ(Pixel(150, 80), Light());
  // The button is a member of the fixture and outlives this dialog, so it is taken out before the
  // deletion.
  shown->CUnRegObjByPtr(&ok);
  delete shown;  // as its requester does on 101
  EXPECT_TRUE(Under() == before) << "its picture does not stay on the screen";
}

TEST_F(Dialogs, AButtonStillHeldWhenTheDialogEndsIsNoPressOnTheScreenUnderneath) {
  // Surrounds the dialog completely, so the mouse at (200, 100) is over this object as soon as the
  // dialog is gone.
  ScrObj under{95, 75, 225, 165, Record, 2};
  main.CRegObject(&under);
  auto* shown = new Dialog(100, 80, 220, 160, nullptr, 50);
  TheDialog = shown;
  shown->CRegObject(&ok);
  ViewMgr::CSendMsg(shown, ACT_OPEN, &req, 0, 0);
  m.move(200, 100);  // on the dialog, beside its button
  m.press(1);
  m.key(0x86, 0);  // F12 ends the dialog while the button is down
  main.CMgrLoop();
  shown->CUnRegObjByPtr(&ok);
  delete shown;
  // These passes run with the button still down, and the later three after its release, so a false
  // press and a false release would both be caught.
  for (int pass = 0; pass < 3; ++pass) main.ObjHandler();
  m.release(1);
  for (int pass = 0; pass < 3; ++pass) main.ObjHandler();
  // Other messages to the object are allowed; just mouse button messages count as a failure.
  for (const Got& g : Received())
    EXPECT_FALSE(g.id == 2 && g.act == ACT_MOUSE) << "buttons " << g.buttons;
  // This local object is destroyed before the main screen, which must not keep a pointer to it.
  main.CUnRegObjByPtr(&under);
}

TEST_F(Dialogs, OpeningWithoutACallerRunsNothing) {
  ViewMgr::CSendMsg(&dlg, ACT_OPEN, nullptr, 0, 0);
  // A single pass instead of the full loop: with no requester nothing would stop the main loop.
  main.ObjHandler();
  EXPECT_EQ(dlg.EndDialog, 1);
  EXPECT_EQ(ViewMgr::otoSender, nullptr) << "the 101 to no requester is dropped";
}

TEST_F(Dialogs, AnAreaTooLargeToSaveStillWorks) {
  // 320 x 220 needs 70402 bytes: no 16-bit block. The rows above it show the message.
  Dialog whole(0, 20, 319, 239);
  whole.CRegObject(&ok);
  TheDialog = &whole;
  ViewMgr::CSendMsg(&whole, ACT_OPEN, &req, 0, 0);
  static BYTE* saved;
  static int messagePixels;
  // A non-null start value, so that finding null later proves the callback has run and read the
  // pointer.
  saved = reinterpret_cast<BYTE*>(1);
  // Minus one means not sampled yet; the callback also uses it to sample just once.
  messagePixels = -1;
  struct Local {
    static int16_t Peek(const Object*) {
      if (CurrentMgr != static_cast<ObjMgr*>(TheDialog) || messagePixels >= 0) return 0;
      saved = TheDialog->SaveScreen;
      vi_MouseHide();
      messagePixels = 0;
      const int width = V_STRPIXELLEN("Dialog::CSaveScrn=> new failed.");
      // Rows 0 to 7 lie above the dialog, which starts at row 20, so its background does not paint
      // over the message.
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < width; ++x)
          messagePixels += VgaGetPixel(x, y, ActivePage) == TextColour();
      return 0;
    }
  };
  main.CRegInt(Local::Peek, nullptr, 0);
  ClickOk();
  main.CMgrLoop();
  EXPECT_EQ(saved, nullptr);
  EXPECT_GT(messagePixels, 100) << "the failure is shown in the text colour at the top left";
  EXPECT_EQ(ToRequester().size(), 3u);
  EXPECT_EQ(whole.EndDialog, 1);
  EXPECT_EQ(Pixel(150, 20), Light()) << "nothing to put back: the frame stays";
}

// ---- the yes/no question ----

ObjMgr* Asking() {
  return YN_Dlg::AskDlg;
}
// Counts passes of the question's loop, not of the main one. Patience advances it and PeekQuestion
// reads it to choose its moment.
int PassesAsked = 0;
bool OpenAtCancel = false;
// Cancels a question that nothing answered within 30 passes.
int16_t Patience(const Object*) {
  // The order of the tests matters: the counter moves only while a question exists and its loop is
  // current. Comparing for equality makes the stop request happen once, on pass 30.
  if (!YN_Dlg::AskDlg || CurrentMgr != Asking() || ++PassesAsked != 30) return 0;
  // Tells a cancelled question from an answered one, since both can end in ACT_NO.
  OpenAtCancel = YN_Dlg::AskDlg->EndDialog == 0;
  return INTC_STOP;
}

class YesNo : public ToolkitTest {
 protected:
  YesNo() {
    TheMain = &main;
    main.CRegObject(&req);
    PassesAsked = 0;
    OpenAtCancel = false;
    main.CRegInt(Patience, nullptr, 0);
  }
  // What the requester received once the question is over.
  std::vector<int> Answer() {
    // Keeps the actions in order, so comparing with a one-element list also proves that the
    // opening and closing messages did not go to the asker.
    std::vector<int> acts;
    for (const Got& g : ReceivedBut5()) acts.push_back(g.act);
    return acts;
  }
  ViewMgr main{0, 0, 319, 239};
  ScrObj req{10, 10, 40, 40, Requester, 1};
};

TEST_F(YesNo, KeysThatAnswerAndKeysThatDoNot) {
  struct Key {
    uint8_t scan, ch;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int answer;
    bool cancelled;  // nothing answered: the patience callback cancelled
  } cases[] = {
      {"Enter", {{0x1C, 13}}, ACT_YES, false},
      {"y", {{0x15, 'y'}}, ACT_YES, false},
      {"Y", {{0x15, 'Y'}}, ACT_YES, false},
      {"n", {{0x31, 'n'}}, ACT_NO, false},
      {"N", {{0x31, 'N'}}, ACT_NO, false},
      {"Esc", {{0x01, 27}}, ACT_NO, true},
      {"F12", {{0x86, 0}}, ACT_NO, true},
      {"Left", {{0x4B, 0}}, ACT_NO, true},
      {"Alt+2", {{0x79, 0}}, ACT_NO, true},
      {"typed ahead", {{0x15, 'y'}, {0x31, 'n'}, {0x15, 'y'}}, ACT_YES, false},
  };
  for (const Case& c : cases) {
    ResetToolkit();
    // Registered again after the reset for each case; without it a key that answers nothing would
    // leave the loop running.
    main.CRegInt(Patience, nullptr, 0);
    PassesAsked = 0;
    OpenAtCancel = false;
    // Stops the test on failure, because without a question no answer would come to end the main
    // loop.
    ASSERT_EQ(YESNO("AAAAA", &req), 1);
    // All keys are queued before the question opens. In the typed-ahead case the first y decides,
    // and the later n changes nothing.
    for (const Key& k : c.keys) m.key(k.scan, k.ch);
    main.CMgrLoop();
    EXPECT_EQ(Answer(), std::vector<int>{c.answer}) << c.name;
    EXPECT_EQ(OpenAtCancel, c.cancelled) << c.name;
    EXPECT_EQ(YN_Dlg::AskDlg, nullptr) << c.name;
    EXPECT_EQ(YN_Dlg::Confirm, nullptr) << c.name;
    EXPECT_EQ(ViewMgr::otoSender, nullptr) << c.name << ": nothing left queued";
  }
}

TEST_F(YesNo, ClicksThatAnswerAndClicksThatDoNot) {
  struct Step {
    char what;  // m move, d down, u up
    int a, b;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int answer;
    bool cancelled;
  } cases[] = {
      {"left on Yes", {{'m', 129, 139}, {'d', 1, 0}, {'u', 1, 0}}, ACT_YES, false},
      {"left on No", {{'m', 189, 139}, {'d', 1, 0}, {'u', 1, 0}}, ACT_NO, false},
      {"Yes released away",
       {{'m', 129, 139}, {'d', 1, 0}, {'m', 160, 120}, {'u', 1, 0}},
       ACT_NO,
       true},
      {"right on Yes", {{'m', 129, 139}, {'d', 2, 0}, {'u', 2, 0}}, ACT_NO, true},
      {"right on No", {{'m', 189, 139}, {'d', 2, 0}, {'u', 2, 0}}, ACT_NO, true},
  };
  for (const Case& c : cases) {
    ResetToolkit();
    main.CRegInt(Patience, nullptr, 0);
    PassesAsked = 0;
    OpenAtCancel = false;
    YESNO("AAAAA", &req);
    for (const Step& s : c.steps) {
      // For a move, a and b are the position; for a press or release a is the button bit and b is
      // unused. The points (129, 139) and (189, 139) are the centres of Yes and No, and (160, 120)
      // is on the dialog but above both buttons.
      if (s.what == 'm') m.move(s.a, s.b);
      if (s.what == 'd') m.press(static_cast<uint8_t>(s.a));
      if (s.what == 'u') m.release(static_cast<uint8_t>(s.a));
    }
    main.CMgrLoop();
    EXPECT_EQ(Answer(), std::vector<int>{c.answer}) << c.name;
    EXPECT_EQ(OpenAtCancel, c.cancelled) << c.name;
  }
}

std::vector<int> QuestionRow, QuestionColumn;
// Looks at the question a few passes after it opened.
int16_t PeekQuestion(const Object*) {
  if (!YN_Dlg::AskDlg || CurrentMgr != Asking() || PassesAsked != 5) return 0;
  // Hides the pointer so that its pixels are not read as part of the question.
  vi_MouseHide();
  QuestionRow.clear();
  QuestionColumn.clear();
  for (int x = 138; x <= 148; ++x) QuestionRow.push_back(VgaGetPixel(x, 114, ActivePage));
  for (int y = 112; y <= 117; ++y) QuestionColumn.push_back(VgaGetPixel(140, y, ActivePage));
  return 0;
}

TEST_F(YesNo, TheQuestionIsCentredInTheDialogAtRow114) {
  // The font must be set before the question is created, because the dialog's position and the
  // text's depend on its width.
  UseTestFont();
  main.CRegInt(PeekQuestion, nullptr, 0);
  ASSERT_EQ(YESNO("AAAAA", &req), 1);
  // Nothing answers here; the loop ends when Patience cancels on pass 30, long after the sample on
  // pass 5.
  main.CMgrLoop();
  // 40 pixels in (110, 209): x = 110 + (99 - 40 + 1) / 2 = 140; 'A' sets 7 columns of 2 rows.
  const int b = Background(), t = TextColour();
  // Columns 138 and 139 are clear, 140 to 146 belong to the first letter, 147 is the gap and 148
  // starts the second letter.
  EXPECT_EQ(QuestionRow, (std::vector<int>{b, b, t, t, t, t, t, t, t, b, t}));
  EXPECT_EQ(QuestionColumn, (std::vector<int>{b, b, t, t, b, b}));
}

// A 40-pixel question and an empty one both get the 100-pixel minimum, 110 to 209. The 200-pixel
// one gets 210, from 55 to 264, around the same centre. The buttons keep their screen positions
// whatever the width.
TEST_F(YesNo, GeometryCentresTheDialogAndKeepsTheButtons) {
  UseTestFont();
  struct Case {
    std::string question;  // 'A' is 8 pixels wide
    int left, right;
  } cases[] = {{"AAAAA", 110, 209}, {std::string(25, 'A'), 55, 264}, {"", 110, 209}};
  for (const Case& c : cases) {
    ResetToolkit();
    // No loop is run: the dialog and its buttons exist as soon as YESNO returns. The question
    // stays pending, so the reset at the start of the next case has to clear it for this call to
    // succeed.
    ASSERT_EQ(YESNO(c.question.c_str(), &req), 1);
    const YN_Dlg* d = YN_Dlg::AskDlg;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ((std::vector<int>{d->x1(), d->y1(), d->x2(), d->y2()}),
              (std::vector<int>{c.left, 110, c.right, 150}))
        << c.question;
    const Button* yes = YN_Dlg::Confirm;
    const Button* no = YN_Dlg::Cancel;
    EXPECT_EQ((std::vector<int>{yes->x1(), yes->y1(), yes->x2(), yes->y2(), yes->ObjID}),
              (std::vector<int>{114, 132, 144, 146, 1}));
    EXPECT_EQ((std::vector<int>{no->x1(), no->x2(), no->ObjID}), (std::vector<int>{174, 204, 0}));
    EXPECT_EQ(YESNO("again", &req), 0) << "one question at a time";
    // The refused second call must leave the pending question in place.
    EXPECT_EQ(YN_Dlg::AskDlg, d);
  }
}

}  // namespace
