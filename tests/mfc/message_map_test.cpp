// Message maps: cracking, entry order, chaining to the base, default processing,
// binding and unbinding, and the exception boundary.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_map.h"
#include "test_support.h"

namespace {

// Sends real window messages to a subclassed window and checks which handler ran, with which
// arguments and with what result. BaseWnd and DerivedWnd write each handler call as a line of text
// into m_calls, and the tests compare that list with what they sent. The fixture binds a
// DerivedWnd to a hidden STATIC window, so a message goes through the derived map, then the base
// map, and then to the procedure that was replaced. The tests outside the fixture make their own
// window, because they end the object first or bind none at all.
constexpr int kButtonId = 1010;
constexpr int kEditId = 1000;
constexpr int kCommandId = 0x8123;
// Messages from WM_APP up are left to applications, so the STATIC class gives this one no meaning
// of its own.
constexpr UINT WM_TEST_THROW = WM_APP + 1;

// Shares only WM_PAINT with DerivedWnd. Key down and hit test have entries here alone, so a
// recorded call to them proves that the lookup went on into the base map.
class BaseWnd : public CWnd {
 public:
  // Grows in call order and is not emptied by the handlers, so a test that sends several messages
  // clears it between them.
  std::vector<std::string> m_calls;

 protected:
  // The implicit this counts as argument 1, which makes the format argument 2 and the first
  // variable argument 3.
  void Record(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
  afx_msg void OnPaint() { Record("Base::OnPaint"); }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    Record("Base::OnKeyDown %u %u 0x%X", nChar, nRepCnt, nFlags);
  }
  afx_msg LRESULT OnNcHitTest(CPoint point) {
    Record("Base::OnNcHitTest %ld %ld", point.x, point.y);
    return HTCAPTION;
  }

  DECLARE_MESSAGE_MAP()
};

class DerivedWnd : public BaseWnd {
 public:
  HWND m_hWndAtPreSubclass = nullptr;
  WNDPROC m_pfnAtPreSubclass = nullptr;

 protected:
  // Runs inside SubclassWindow. It notes the handle and the procedure in force at that moment,
  // since neither can be observed afterwards.
  void PreSubclassWindow() override {
    m_hWndAtPreSubclass = m_hWnd;
    m_pfnAtPreSubclass = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
  }
  afx_msg void OnPaint() { Record("Derived::OnPaint"); }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point) {
    Record("Derived::OnMouseMove %u %ld %ld", nFlags, point.x, point.y);
  }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    Record("Derived::OnLButtonDown %u %ld %ld", nFlags, point.x, point.y);
  }
  // Comparing with this shows that the handle in wParam was turned back into the bound object and
  // not into a second wrapper for the same window.
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    Record("Derived::OnSetCursor %s %u 0x%X", pWnd == this ? "this" : "other", nHitTest, message);
    return TRUE;
  }
  afx_msg void OnSetFocus(CWnd* pOldWnd) { Record("Derived::OnSetFocus %s", pOldWnd ? "wnd" : "null"); }
  afx_msg void OnKillFocus(CWnd* pNewWnd) { Record("Derived::OnKillFocus %s", pNewWnd ? "wnd" : "null"); }
  // The value is never used as a cursor; it only has to come back unchanged as the result of
  // SendMessage.
  afx_msg HCURSOR OnQueryDragIcon() {
    Record("Derived::OnQueryDragIcon");
    return reinterpret_cast<HCURSOR>(0x1234);
  }
  afx_msg void OnButton() { Record("Derived::OnButton"); }
  afx_msg void OnEditKillFocus() { Record("Derived::OnEditKillFocus"); }
  afx_msg void OnEditUpdate() { Record("Derived::OnEditUpdate"); }
  afx_msg void OnMenuCommand() { Record("Derived::OnMenuCommand"); }
  // The cast holds because a UDN_DELTAPOS notification carries an NMUPDOWN, whose first member is
  // the NMHDR. The 5 stored through pResult must become the result of the WM_NOTIFY message.
  afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult) {
    Record("Derived::OnDeltaPos %d", reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 5;
  }
  // Default passes the message being handled to the replaced procedure, which stores the text.
  // Without that call the handler would swallow WM_SETTEXT and the window would keep its old text.
  afx_msg LRESULT OnSetTextMessage(WPARAM, LPARAM lParam) {
    Record("Derived::OnSetText %s", reinterpret_cast<LPCSTR>(lParam));
    return Default();
  }
  afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }

  DECLARE_MESSAGE_MAP()
};

// Text beyond 127 characters is cut off, and vsnprintf still terminates it, so an expected call
// has to fit that length.
void BaseWnd::Record(const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  m_calls.push_back(text);
}

// The second name in each map is the class whose map is searched when this one has no matching
// entry. DerivedWnd names BaseWnd, not CWnd; otherwise the base handlers would be skipped.
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_NCHITTEST()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(kButtonId, OnButton)
  ON_EN_KILLFOCUS(kEditId, OnEditKillFocus)
  ON_EN_UPDATE(kEditId, OnEditUpdate)
  ON_COMMAND(kCommandId, OnMenuCommand)
  ON_NOTIFY(UDN_DELTAPOS, kEditId, OnDeltaPos)
  ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
  ON_MESSAGE(WM_TEST_THROW, OnThrow)
END_MESSAGE_MAP()

HWND CreatePlainWindow() {
  // Created without WS_VISIBLE, so painting and mouse input do not add stray calls to the ones the
  // tests send.
  return ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                           AfxGetInstanceHandle(), nullptr);
}

// TearDown destroys the window while m_wnd is still alive, so the object is unbound before its own
// destructor runs.
class MessageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hWnd = CreatePlainWindow();
    ASSERT_NE(m_hWnd, nullptr);
    // Has to be read before SubclassWindow, which puts another procedure in its place.
    m_pfnOriginal = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    ASSERT_TRUE(m_wnd.SubclassWindow(m_hWnd));
  }
  void TearDown() override {
    // One test destroys the window itself, so it may already be gone here.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  }

  HWND m_hWnd = nullptr;
  WNDPROC m_pfnOriginal = nullptr;
  DerivedWnd m_wnd;
};

TEST_F(MessageMapTest, EachEntryCracksItsMessage) {
  NMUPDOWN delta = {};
  delta.hdr.idFrom = kEditId;
  delta.hdr.code = UDN_DELTAPOS;
  delta.iDelta = -1;
  // Differs from delta only in the control id, so a match on the notification code alone would
  // wrongly reach OnDeltaPos.
  NMUPDOWN otherDelta = delta;
  otherDelta.hdr.idFrom = kEditId + 1;
  HWND hOther = m_hWnd;  // any non-null window handle
  const LPARAM fromControl = reinterpret_cast<LPARAM>(hOther);

  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expectedCall;  // null: no handler
    LRESULT expectedResult;
  };
  // Coordinates are signed 16-bit halves: MAKELPARAM(-5, 300) holds 0xFFFB in its low word, which
  // must arrive as -5 and not 65531. For the key, the low word 3 is the repeat count, the high
  // word 0x401E the flags, and 'A' prints as 65.
  const Case cases[] = {
      {"paint: the derived entry wins", WM_PAINT, 0, 0, "Derived::OnPaint", 0},
      {"key down: found in the base map", WM_KEYDOWN, 'A', MAKELPARAM(3, 0x401E), "Base::OnKeyDown 65 3 0x401E", 0},
      {"hit test: screen point, signed", WM_NCHITTEST, 0, MAKELPARAM(-5, 300), "Base::OnNcHitTest -5 300",
       HTCAPTION},
      {"mouse move", WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-2, 7), "Derived::OnMouseMove 1 -2 7", 0},
      {"left button down", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 9), "Derived::OnLButtonDown 1 4 9", 0},
      {"set cursor", WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE),
       "Derived::OnSetCursor this 1 0x200", TRUE},
      {"set focus, no old window", WM_SETFOCUS, 0, 0, "Derived::OnSetFocus null", 0},
      {"kill focus", WM_KILLFOCUS, reinterpret_cast<WPARAM>(hOther), 0, "Derived::OnKillFocus wnd", 0},
      {"query drag icon", WM_QUERYDRAGICON, 0, 0, "Derived::OnQueryDragIcon", 0x1234},
      {"button click", WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), fromControl, "Derived::OnButton", 0},
      {"click of another button", WM_COMMAND, MAKEWPARAM(kButtonId + 1, BN_CLICKED), fromControl, nullptr, 0},
      {"edit loses focus", WM_COMMAND, MAKEWPARAM(kEditId, EN_KILLFOCUS), fromControl,
       "Derived::OnEditKillFocus", 0},
      {"edit update", WM_COMMAND, MAKEWPARAM(kEditId, EN_UPDATE), fromControl, "Derived::OnEditUpdate", 0},
      {"edit change: no entry", WM_COMMAND, MAKEWPARAM(kEditId, EN_CHANGE), fromControl, nullptr, 0},
      {"accelerator command", WM_COMMAND, MAKEWPARAM(kCommandId, 1), 0, "Derived::OnMenuCommand", 0},
      {"notification", WM_NOTIFY, kEditId, reinterpret_cast<LPARAM>(&delta), "Derived::OnDeltaPos -1", 5},
      {"notification from another id", WM_NOTIFY, kEditId + 1, reinterpret_cast<LPARAM>(&otherDelta), nullptr,
       0},
  };
  for (const Case& c : cases) {
    m_wnd.m_calls.clear();
    const LRESULT result = ::SendMessageA(m_hWnd, c.message, c.wParam, c.lParam);
    // Compares the whole list, so a message that reached both the derived and the base handler
    // would fail as surely as one that reached neither.
    const std::vector<std::string> expected =
        c.expectedCall ? std::vector<std::string>{c.expectedCall} : std::vector<std::string>{};
    EXPECT_EQ(m_wnd.m_calls, expected) << c.name;
    EXPECT_EQ(result, c.expectedResult) << c.name;
  }
}

TEST_F(MessageMapTest, DefaultHandsTheCurrentMessageToTheReplacedProcedure) {
  ::SetWindowTextA(m_hWnd, "hello");
  // SetWindowText sends WM_SETTEXT and waits for it, so the call is already recorded. The text
  // read back below shows that the old procedure got the message too.
  EXPECT_EQ(m_wnd.m_calls, std::vector<std::string>{"Derived::OnSetText hello"});
  CString text;
  m_wnd.GetWindowText(text);
  EXPECT_STREQ(text, "hello");
}

TEST_F(MessageMapTest, PreSubclassWindowRunsBoundButBeforeTheProcedureIsSwapped) {
  EXPECT_EQ(m_wnd.m_hWndAtPreSubclass, m_hWnd);
  EXPECT_EQ(m_wnd.m_pfnAtPreSubclass, m_pfnOriginal);
  EXPECT_NE(reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)), m_pfnOriginal);
  EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), &m_wnd);
  EXPECT_FALSE(DerivedWnd().SubclassWindow(m_hWnd)) << "a window binds to one object only";
}

TEST_F(MessageMapTest, DestroyingTheWindowUnbindsTheObject) {
  ::DestroyWindow(m_hWnd);
  EXPECT_EQ(m_wnd.m_hWnd, nullptr);
  // Windows can hand out a handle value again, so an entry left in the map would tie a later
  // window to this object.
  EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), nullptr);
}

TEST(MessageMapBinding, DestroyingTheObjectDestroysItsWindow) {
  HWND hWnd = CreatePlainWindow();
  {
    // The inner scope ends the object's life while its window still exists, the reverse of the
    // test above.
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
  }
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(MessageMapTest, AnExceptionStopsAtTheWindowProcedure) {
  // The exception must end as a result of 0, because unwinding through the system's SendMessage
  // code cannot be relied on.
  EXPECT_EQ(::SendMessageA(m_hWnd, WM_TEST_THROW, 0, 0), 0);
  m_wnd.m_calls.clear();
  ::SendMessageA(m_hWnd, WM_PAINT, 0, 0);
  EXPECT_EQ(m_wnd.m_calls, std::vector<std::string>{"Derived::OnPaint"}) << "the window still works";
}

TEST(TemporaryWrappers, BorrowAndNeverDestroy) {
  HWND hWnd = CreatePlainWindow();
  CWnd* pTemp = CWnd::FromHandle(hWnd);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_EQ(pTemp->m_hWnd, hWnd);
  EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp) << "one wrapper per handle";
  // A borrowed wrapper is kept apart from the bound objects, so the permanent lookup must not find
  // it.
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

  HDC hDC = ::CreateCompatibleDC(nullptr);
  EXPECT_EQ(CDC::FromHandle(hDC)->m_hDC, hDC);

  // Frees the temporary wrappers, so pTemp must not be used from here on. Only the raw handles are
  // checked, and the test destroys them itself.
  AfxDeleteTempMaps();
  EXPECT_TRUE(::IsWindow(hWnd));
  EXPECT_EQ(::GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC));
  ::DeleteDC(hDC);
  ::DestroyWindow(hWnd);
}

}  // namespace
