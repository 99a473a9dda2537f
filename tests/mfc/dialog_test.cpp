// CDialog: data exchange and binding, the modal loop's pre-translation order, the
// owner during DoModal, reflection, the main window, centring and help routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_app.h"
#include "test_support.h"

namespace {

constexpr UINT WM_TEST_PASS = WM_APP + 5;   // left for the control
constexpr UINT WM_TEST_CLAIM = WM_APP + 6;  // taken by the control's PreTranslateMessage

// Logs at two points, before translation and on dispatch, so the order of the entries shows how
// far the modal loop carried a message.
class RecordingEdit : public CEdit {
 public:
  int m_nPreSubclassCalls = 0;
  // The window procedure at the moment of PreSubclassWindow, which MFC calls before it installs
  // its own. It serves as the "before" value for the swap check.
  WNDPROC m_pfnAtPreSubclass = nullptr;
  // Not owned, and used without a null check: it must be set before either test message is posted
  // to the control.
  std::vector<std::string>* m_pLog = nullptr;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_TEST_PASS || pMsg->message == WM_TEST_CLAIM) {
      m_pLog->push_back(pMsg->message == WM_TEST_PASS ? "edit pre pass" : "edit pre claim");
      // TRUE means the message is used up, so the loop neither offers it to the dialog nor
      // dispatches it. FALSE lets it go on to both.
      return pMsg->message == WM_TEST_CLAIM;
    }
    return CEdit::PreTranslateMessage(pMsg);
  }

 protected:
  void PreSubclassWindow() override {
    ++m_nPreSubclassCalls;
    m_pfnAtPreSubclass = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
  }
  afx_msg LRESULT OnPass(WPARAM, LPARAM) {
    m_pLog->push_back("edit dispatched pass");
    return 0;
  }
  // Its entry must not turn up in the log. The handler exists so that a claimed message dispatched
  // by mistake leaves a trace.
  afx_msg LRESULT OnClaim(WPARAM, LPARAM) {
    m_pLog->push_back("edit dispatched claim");
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingEdit, CEdit)
  ON_MESSAGE(WM_TEST_PASS, OnPass)
  ON_MESSAGE(WM_TEST_CLAIM, OnClaim)
END_MESSAGE_MAP()

class RecordingDialog : public HookDialog {
 public:
  using HookDialog::HookDialog;
  // The edit writes here too through its pointer, which puts the entries of both windows into one
  // sequence.
  std::vector<std::string> m_log;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_TEST_PASS || pMsg->message == WM_TEST_CLAIM)
      m_log.push_back(pMsg->message == WM_TEST_PASS ? "dialog pre pass" : "dialog pre claim");
    return HookDialog::PreTranslateMessage(pMsg);
  }
};

// Follows one bound control from the first exchange to the destruction of its window, for both
// ways of closing the dialog.
TEST(DialogDataExchange, DdxControlSubclassesOnceAndUnbindsAtDestroy) {
  struct Case {
    const char* name;
    UINT command;
    INT_PTR expectedResult;
    // The m_bSaveAndValidate value of each exchange in order: FALSE when the dialog loads its data
    // at the start, TRUE when OK saves it. Cancel skips the second.
    std::vector<BOOL> expectedExchanges;
  };
  const Case cases[] = {
      {"OK saves the data, then ends", IDOK, IDOK, {FALSE, TRUE}},
      {"Cancel ends without exchange", IDCANCEL, IDCANCEL, {FALSE}},
  };
  for (const Case& c : cases) {
    RecordingEdit edit;
    std::vector<BOOL> exchanges;
    HWND hEdit = nullptr;
    WNDPROC pfnWhileRunning = nullptr;
    HookDialog dialog;
    dialog.m_onExchange = [&](CDataExchange* pDX) {
      exchanges.push_back(pDX->m_bSaveAndValidate);
      // Runs again on OK, when the edit already has a window. DDX_Control then leaves it alone,
      // which is why the count of PreSubclassWindow calls stays at 1.
      DDX_Control(pDX, IDC_TEST_EDIT1, edit);
    };
    // The dialog has to live on after m_onShown, because the command that ends it is posted there
    // and handled later by the modal loop.
    dialog.m_bKeepOpen = true;
    dialog.m_onShown = [&](HookDialog& dlg) {
      hEdit = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_EDIT1);
      // Looks in the permanent map, so it proves that the handle belongs to this very object and
      // not to a temporary wrapper.
      EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), &edit) << c.name;
      EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_EDIT1), &edit) << c.name;
      pfnWhileRunning = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hEdit, GWLP_WNDPROC));
      ::PostMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.expectedResult) << c.name;
    EXPECT_EQ(exchanges, c.expectedExchanges) << c.name;
    EXPECT_EQ(edit.m_nPreSubclassCalls, 1) << c.name;
    EXPECT_NE(pfnWhileRunning, edit.m_pfnAtPreSubclass) << c.name << ": the procedure was swapped";
    EXPECT_EQ(edit.m_hWnd, nullptr) << c.name;
    EXPECT_EQ(dialog.m_hWnd, nullptr) << c.name;
    // The window is gone by now; its old handle serves merely as a key to show that the map entry
    // was removed.
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr) << c.name;
  }
}

// A message passes from the control up to the dialog before it is dispatched, and the walk ends at
// the first window that claims it.
TEST(DialogModalLoop, PreTranslateMessageAsksTheControlFirstThenTheDialog) {
  // Declared before the edit, which keeps a pointer to this dialog's log.
  RecordingDialog dialog;
  RecordingEdit edit;
  edit.m_pLog = &dialog.m_log;
  dialog.m_onExchange = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_TEST_EDIT1, edit); };
  dialog.m_bKeepOpen = true;
  // The messages are posted because sent ones go straight to the window procedure and bypass
  // PreTranslateMessage. The request to end comes last in the queue, so both test messages are
  // handled first.
  dialog.m_onShown = [&](HookDialog& dlg) {
    ::PostMessageA(edit.m_hWnd, WM_TEST_PASS, 0, 0);
    ::PostMessageA(edit.m_hWnd, WM_TEST_CLAIM, 0, 0);
    ::PostMessageA(dlg.m_hWnd, WM_TEST_END, IDOK, 0);
  };
  dialog.DoModal();
  // The claimed message leaves one entry: no "dialog pre claim" and no "edit dispatched claim".
  const std::vector<std::string> expected = {"edit pre pass", "dialog pre pass", "edit dispatched pass",
                                             "edit pre claim"};
  EXPECT_EQ(dialog.m_log, expected);
}

// Runs a second modal dialog from inside the first, so the outer one can be examined before,
// during and after the inner loop.
TEST(DialogModalLoop, OwnerIsDisabledWhileTheDialogRunsAndActiveAfter) {
  struct Case {
    const char* name;
    bool viaMainWindow;  // else passed as the parent
  };
  for (const Case c : {Case{"given parent", false}, Case{"application's main window", true}}) {
    HookDialog owner;
    // Starts as TRUE, so the check for a disabled owner also fails if the inner callback did not
    // run.
    BOOL ownerEnabledDuring = TRUE;
    HWND ownerOfInner = nullptr;
    RECT ownerRect = {}, innerRect = {};
    owner.m_onShown = [&](HookDialog& outer) {
      if (c.viaMainWindow) theApp.m_pMainWnd = &outer;
      // With a null parent MFC takes the application's main window as owner, which is why the
      // pointer is set just before.
      HookDialog inner(c.viaMainWindow ? nullptr : &outer);
      inner.m_onShown = [&](HookDialog& dlg) {
        ownerEnabledDuring = ::IsWindowEnabled(outer.m_hWnd);
        ownerOfInner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        ::GetWindowRect(outer.m_hWnd, &ownerRect);
        ::GetWindowRect(dlg.m_hWnd, &innerRect);
      };
      EXPECT_EQ(inner.DoModal(), IDOK) << c.name;
      EXPECT_FALSE(ownerEnabledDuring) << c.name;
      EXPECT_EQ(ownerOfInner, outer.m_hWnd) << c.name;
      // Both dialogs have the same size, so centring one over the other makes their rectangles
      // coincide.
      EXPECT_TRUE(::EqualRect(&ownerRect, &innerRect)) << c.name << ": centred over the owner";
      EXPECT_TRUE(::IsWindowEnabled(outer.m_hWnd)) << c.name;
      // Windows can't activate a disabled window, so the owner has to be enabled again before the
      // inner dialog goes away.
      EXPECT_EQ(::GetActiveWindow(), outer.m_hWnd) << c.name;
    };
    owner.DoModal();
    // theApp outlives the loop, and the next case must not find a pointer to this case's dialog.
    theApp.m_pMainWnd = nullptr;
  }
}

// The application holds a plain pointer to the dialog object, so it must be dropped with the
// window and not dangle after the object is gone.
TEST(DialogModalLoop, TheMainWindowPointerIsClearedWhenItsWindowGoes) {
  HookDialog dialog;
  theApp.m_pMainWnd = &dialog;
  CWnd* pMainWhileRunning = nullptr;
  dialog.m_onShown = [&](HookDialog&) { pMainWhileRunning = AfxGetMainWnd(); };
  dialog.DoModal();
  EXPECT_EQ(pMainWhileRunning, &dialog);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

class MovingDialog : public HookDialog {
 public:
  // Moves the window during initialisation, before MFC decides on centring. A dialog that has
  // changed its place by then keeps it.
  BOOL OnInitDialog() override {
    HookDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
  }
};

TEST(DialogPlacement, TemplateAtOriginIsCentredInTheWorkAreaUnlessItMovedItself) {
  MONITORINFO monitor = {};
  // GetMonitorInfoA fails unless the size is filled in first.
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;

  RECT centred = {};
  HookDialog plain;
  plain.m_onShown = [&](HookDialog& dlg) { ::GetWindowRect(dlg.m_hWnd, &centred); };
  plain.DoModal();
  // Halving odd widths in whole pixels can shift a midpoint by one, hence the tolerance.
  EXPECT_NEAR((centred.left + centred.right) / 2, (area.left + area.right) / 2, 1);
  EXPECT_NEAR((centred.top + centred.bottom) / 2, (area.top + area.bottom) / 2, 1);

  RECT moved = {};
  MovingDialog moving;
  moving.m_onShown = [&](HookDialog& dlg) { ::GetWindowRect(dlg.m_hWnd, &moved); };
  moving.DoModal();
  EXPECT_EQ(moved.left, 10);
  EXPECT_EQ(moved.top, 20);
}

class ColorStatic : public CStatic {
 public:
  // Not owned: the test creates and deletes it. Null means that the label declines to choose a
  // brush.
  HBRUSH m_hBrush = nullptr;
  std::vector<UINT> m_types;
  HDC m_hLastDC = nullptr;

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
    m_types.push_back(nCtlColor);
    // Keeps the raw handle, because the CDC object may be a temporary wrapper that doesn't outlast
    // the message.
    m_hLastDC = pDC->m_hDC;
    return m_hBrush;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColorStatic, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(DialogReflection, TheParentHandsCtlColorToTheControlFirst) {
  HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
  ColorStatic label;
  HookDialog dialog;
  dialog.m_onExchange = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_TEST_LABEL, label); };
  dialog.m_onShown = [&](HookDialog& dlg) {
    HDC hDC = ::GetDC(dlg.m_hWnd);
    const LPARAM hLabel = reinterpret_cast<LPARAM>(label.m_hWnd);

    label.m_hBrush = hBrush;
    // The reply to a colour message is the brush handle itself, so equality shows that the label's
    // brush came through the dialog unchanged.
    EXPECT_EQ(::SendMessageA(dlg.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), hLabel),
              reinterpret_cast<LRESULT>(hBrush));
    EXPECT_EQ(label.m_types, std::vector<UINT>{CTLCOLOR_STATIC});
    EXPECT_EQ(label.m_hLastDC, hDC);

    label.m_hBrush = nullptr;
    const LRESULT byDialog = ::SendMessageA(dlg.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), hLabel);
    EXPECT_NE(byDialog, 0) << "a null brush leaves the answer to the dialog";
    EXPECT_EQ(label.m_types.size(), 2u);

    // Forgets the two requests sent by hand, so whatever is recorded next comes from real
    // painting.
    label.m_types.clear();
    RepaintNow(dlg.m_hWnd);
    EXPECT_FALSE(label.m_types.empty()) << "the label's own painting asks through the dialog";
    ::ReleaseDC(dlg.m_hWnd, hDC);
  };
  dialog.DoModal();
  ::DeleteObject(hBrush);
}

TEST(DialogHelp, F1InTheDialogReachesTheApplicationsOnHelp) {
  HookDialog dialog;
  // Need not be reset at the end, since the pointer is cleared when the dialog's window is
  // destroyed.
  theApp.m_pMainWnd = &dialog;
  // The application object is shared by the tests, and the final check compares the whole list.
  theApp.m_helpCommands.clear();
  dialog.m_onShown = [&](HookDialog& dlg) {
    // WM_HELP is what Windows sends for F1; sending it directly avoids depending on keyboard
    // focus.
    HELPINFO info = {};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = dlg.m_hWnd;
    ::SendMessageA(dlg.m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  };
  dialog.DoModal();
  EXPECT_EQ(theApp.m_helpCommands, std::vector<UINT>{HELP_CONTENTS});
}

}  // namespace
