// XSysLink following its address: click and Space, the focus rules, colours,
// the tip's text and the error box when the shell refuses.
#include <gtest/gtest.h>

#include <string>

#include "XSysLink.h"
#include "link_probes.h"
#include "link_test_dialog.h"

namespace {

// Attaches links inside a running modal dialog, sends them clicks, keys and queries, and checks
// what the shell was asked, what was drawn and what an error box said. WithLinks does the common
// part: it attaches each link during data exchange and runs the test's body from the shown hook.
// FakeShell replaces the real shell in the tests that follow an address, and MessageBoxCatcher
// must be alive wherever a refusal is expected, since it closes the box that the click opens.
constexpr char kAddress[] = "https://links.halvern.example/first";
constexpr char kOtherAddress[] = "https://links.halvern.example/second";
// ShellExecute reports success with a value above 32, so 42 counts as done.
constexpr INT_PTR kShellDone = 42;

// Runs body with the links attached to the test template's controls.
template <size_t N, class Body>
void WithLinks(const int (&ids)[N], XSysLink (&links)[N], Body body) {
  // The dialog lives only inside this call while the links belong to the caller. DoModal returns
  // after the body has run, so whatever the body captures by reference is still alive.
  LinkTestDialog dlg;
  dlg.m_onExchange = [&](CDataExchange* pDX) {
    for (size_t i = 0; i < N; ++i) DDX_Control(pDX, ids[i], links[i]);
  };
  dlg.m_onShown = [&] { body(dlg.m_hWnd); };
  dlg.DoModal();
}

std::string TextColorOf(HWND hLink) { return ColorText(AskLinkColors(hLink).crText); }

}  // namespace

TEST(XSysLinkFollow, ClickOpensTheAddressOnceWithTheOpenVerb) {
  FakeShell shell(kShellDone);
  XSysLink links[1];
  WithLinks({IDC_LINK_PLAIN}, links, [&](HWND) {
    links[0].SetAddress(kAddress);
    ClickAt(links[0].m_hWnd, ClientMiddle(links[0].m_hWnd));
  });
  // Checked after the dialog has closed, so a second call made at any time up to then would be
  // counted too.
  ASSERT_EQ(1u, shell.m_calls.size());
  const ShellCall& call = shell.m_calls[0];
  EXPECT_EQ(nullptr, call.hwnd);
  EXPECT_EQ("open", call.operation);
  EXPECT_EQ(kAddress, call.file);
  EXPECT_TRUE(call.bNoParameters);
  EXPECT_TRUE(call.bNoDirectory);
  EXPECT_EQ(SW_SHOW, call.nShowCmd);
}

TEST(XSysLinkFollow, SpaceFollowsOncePerKeyDownAutoRepeatIncluded) {
  FakeShell shell(kShellDone);
  XSysLink links[1];
  WithLinks({IDC_LINK_TABSTOP}, links, [&](HWND) {
    HWND hLink = links[0].m_hWnd;
    ::SetFocus(hLink);
    KeyDown(hLink, VK_SPACE);
    // The repeat flag marks the key as already down; the link is expected to follow again all the
    // same.
    KeyDown(hLink, VK_SPACE, true);
    KeyDown(hLink, VK_SPACE, true);
    EXPECT_EQ(3u, shell.m_calls.size()) << "three key-downs of Space";
    KeyDown(hLink, 'A');
    KeyDown(hLink, VK_SHIFT);
    EXPECT_EQ(3u, shell.m_calls.size()) << "other keys";
    EXPECT_EQ(hLink, ::GetFocus());
  });
}

TEST(XSysLinkFollow, LinkWithoutTabStopHandsTheFocusBackAndLeavesNoFrame) {
  FakeShell shell(kShellDone);
  XSysLink links[1];
  WithLinks({IDC_LINK_PLAIN}, links, [&](HWND hDialog) {
    HWND hLink = links[0].m_hWnd;
    HWND hButton = ::GetDlgItem(hDialog, IDC_TEST_BUTTON);
    ::SetFocus(hButton);
    RepaintNow(hDialog);
    // The reference row is taken with the focus on the button and everything freshly painted, so a
    // later difference comes from the link's own drawing.
    const std::vector<COLORREF> unfocused = TopRowPixels(hLink);

    ClickAt(hLink, ClientMiddle(hLink));
    EXPECT_EQ(1u, shell.m_calls.size());
    EXPECT_EQ(hButton, ::GetFocus()) << "after a click";
    EXPECT_EQ(unfocused, TopRowPixels(hLink)) << "no focus frame after a click";

    ::SetFocus(hLink);
    // Nothing is pumped after SetFocus, so the focus must have gone back to the button before that
    // call returned.
    EXPECT_EQ(hButton, ::GetFocus()) << "after SetFocus";
    EXPECT_EQ(unfocused, TopRowPixels(hLink)) << "no focus frame after SetFocus";
  });
}

TEST(XSysLinkFollow, TabStopLinkDrawsItsFocusFrameWhileFocusedAndErasesIt) {
  FakeShell shell(kShellDone);
  XSysLink links[1];
  WithLinks({IDC_LINK_TABSTOP}, links, [&](HWND hDialog) {
    HWND hLink = links[0].m_hWnd;
    ::SetFocus(::GetDlgItem(hDialog, IDC_TEST_BUTTON));
    RepaintNow(hDialog);
    const std::vector<COLORREF> unfocused = TopRowPixels(hLink);

    ClickAt(hLink, ClientMiddle(hLink));
    EXPECT_EQ(hLink, ::GetFocus());
    // A focus frame runs along the edge of the client area, so its top row is enough to show it.
    EXPECT_NE(unfocused, TopRowPixels(hLink)) << "frame drawn with the focus";

    ::SetFocus(::GetDlgItem(hDialog, IDC_TEST_BUTTON));
    // No messages are pumped between the focus change and this reading, so the frame has to be
    // erased during SetFocus itself, not by a later paint.
    EXPECT_EQ(unfocused, TopRowPixels(hLink)) << "frame erased with the focus gone";
  });
}

TEST(XSysLinkLook, ColoursBlueThenPurpleWhenFollowedThenBlueAgainAfterSetAddress) {
  FakeShell shell(kShellDone);
  XSysLink links[1];
  WithLinks({IDC_LINK_LEFT}, links, [&](HWND) {
    HWND hLink = links[0].m_hWnd;
    const LinkColors fresh = AskLinkColors(hLink);
    EXPECT_EQ(ColorText(kLinkBlue), ColorText(fresh.crText)) << "attached";
    EXPECT_EQ(TRANSPARENT, fresh.nBkMode);
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), fresh.hBrush);

    ClickAt(hLink, ClientMiddle(hLink));
    EXPECT_EQ(ColorText(kLinkPurple), TextColorOf(hLink)) << "followed";
    ClickAt(hLink, ClientMiddle(hLink));
    EXPECT_EQ(ColorText(kLinkPurple), TextColorOf(hLink)) << "followed again";

    links[0].SetAddress(kOtherAddress);
    EXPECT_EQ(ColorText(kLinkBlue), TextColorOf(hLink)) << "after SetAddress";
    // The two calls are the two clicks; SetAddress resets the colour without opening anything.
    EXPECT_EQ(2u, shell.m_calls.size());
  });
}

TEST(XSysLinkLook, OtherColourTypesGetTheNullBrushAndNoTextColour) {
  XSysLink links[1];
  WithLinks({IDC_LINK_LEFT}, links, [&](HWND) {
    // A button's colour message in place of a static's: the brush is still supplied, but the
    // marker colour and the opaque mode set by AskLinkColors must come back unchanged.
    const LinkColors colors = AskLinkColors(links[0].m_hWnd, WM_CTLCOLORBTN);
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), colors.hBrush);
    EXPECT_EQ(ColorText(kUntouchedText), ColorText(colors.crText));
    EXPECT_EQ(OPAQUE, colors.nBkMode);
  });
}

TEST(XSysLinkLook, TipShowsTheWindowTextAtFirstThenEachAddressOverTheFittedClientArea) {
  XSysLink links[1];
  WithLinks({IDC_LINK_LEFT}, links, [&](HWND) {
    HWND hLink = links[0].m_hWnd;
    const TipTool attached = FindTipTool(hLink);
    // A failed ASSERT leaves only this lambda; OnShown then still ends the dialog, so the test
    // does not hang.
    ASSERT_TRUE(attached.bFound);
    EXPECT_EQ("Left-aligned link", attached.text);
    RECT client;
    ::GetClientRect(hLink, &client);
    EXPECT_TRUE(::EqualRect(&client, &attached.rect)) << "tool rectangle";

    links[0].SetAddress(kAddress);
    EXPECT_EQ(kAddress, FindTipTool(hLink).text);
    links[0].SetAddress(kOtherAddress);
    EXPECT_EQ(kOtherAddress, FindTipTool(hLink).text);
  });
}

TEST(XSysLinkLook, AddressSetBeforeAttachingIsKeptAndFillsAnEmptyText) {
  XSysLink links[2];
  // No window exists yet at this point, so each address has to be kept in the link until it is
  // attached.
  links[0].SetAddress(kAddress);
  links[1].SetAddress(kOtherAddress);
  WithLinks({IDC_LINK_EMPTY, IDC_LINK_PLAIN}, links, [&](HWND) {
    char text[128] = "";
    ::GetWindowTextA(links[0].m_hWnd, text, sizeof text);
    EXPECT_STREQ(kAddress, text) << "empty text";
    EXPECT_EQ(kAddress, FindTipTool(links[0].m_hWnd).text);

    ::GetWindowTextA(links[1].m_hWnd, text, sizeof text);
    // A control with a text of its own keeps it, and the address set earlier shows only in the
    // tip.
    EXPECT_STREQ("Plain link", text) << "text of its own";
    EXPECT_EQ(kOtherAddress, FindTipTool(links[1].m_hWnd).text);
  });
}

TEST(XSysLinkLook, HandCursorOverTheWholeWindow) {
  XSysLink links[1];
  WithLinks({IDC_LINK_LEFT}, links, [&](HWND) {
    HWND hLink = links[0].m_hWnd;
    RECT window;
    ::GetWindowRect(hLink, &window);
    // The second point lies 50 pixels beyond the window's corner: the answer must be HTCLIENT
    // wherever the point is. A plain static would answer HTTRANSPARENT and get no mouse input.
    const POINT points[] = {{window.left, window.top}, {window.right + 50, window.bottom + 50}};
    for (const POINT& pt : points)
      EXPECT_EQ(HTCLIENT, ::SendMessageA(hLink, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)))
          << "at " << pt.x << "," << pt.y;

    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    // The cursor was just set to the arrow, so the hand found below can only come from this
    // message.
    EXPECT_EQ(TRUE, ::SendMessageA(hLink, WM_SETCURSOR, reinterpret_cast<WPARAM>(hLink),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // LoadCursor gives the same shared handle each time for one resource, so comparing handles is
    // enough.
    EXPECT_EQ(::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_HAND)), ::GetCursor());
  });
}

TEST(XSysLinkLook, RuntimeClassNamesXSysLinkOverCStatic) {
  XSysLink link;
  // A schema of 0xFFFF with no create function is what IMPLEMENT_DYNAMIC produces: the class can
  // be identified at run time but not created by name. The m_pBaseClass member exists only where
  // MFC is linked statically.
  const CRuntimeClass* pClass = link.GetRuntimeClass();
  EXPECT_STREQ("XSysLink", pClass->m_lpszClassName);
  EXPECT_EQ(RUNTIME_CLASS(CStatic), pClass->m_pBaseClass);
  EXPECT_EQ(0xFFFFu, pClass->m_wSchema);
  EXPECT_EQ(nullptr, pClass->m_pfnCreateObject);
}

TEST(XSysLinkRefusal, ShellRefusalShowsItsCodeInTheErrorBoxAndKeepsTheColour) {
  struct Case {
    const char* name;
    INT_PTR nFirstResult;  // an earlier follow, 0 for none
    INT_PTR nResult;
    const char* message;
    COLORREF crAfter;
  };
  // The code is shown in hexadecimal: 31 is 1 * 16 + 15, hence 1F, and 32 is 20. 32 is also the
  // highest value that still counts as a refusal. In the last case the link is purple from its
  // first follow, and the refusal must not turn it blue again.
  const Case cases[] = {
      {"code 2", 0, 2, "ERROR:2 Cannot follow link.", kLinkBlue},
      {"code 31 in hexadecimal", 0, 31, "ERROR:1F Cannot follow link.", kLinkBlue},
      {"code 32, the last refusal", 0, 32, "ERROR:20 Cannot follow link.", kLinkBlue},
      {"after a successful follow", kShellDone, 0, "ERROR:0 Cannot follow link.", kLinkPurple},
  };
  for (const Case& c : cases) {
    // With 0 there is no earlier click, so this value is replaced before the shell is ever called.
    FakeShell shell(c.nFirstResult);
    XSysLink links[1];
    WithLinks({IDC_LINK_LEFT}, links, [&](HWND hDialog) {
      HWND hLink = links[0].m_hWnd;
      if (c.nFirstResult != 0) ClickAt(hLink, ClientMiddle(hLink));
      shell.m_nResult = c.nResult;
      // Created just before the click that fails: the box runs its own loop inside ClickAt, which
      // returns only once the catcher's timer has closed the box.
      MessageBoxCatcher catcher;
      ClickAt(hLink, ClientMiddle(hLink));
      ASSERT_EQ(1u, catcher.m_boxes.size()) << c.name;
      const CaughtBox& box = catcher.m_boxes[0];
      EXPECT_EQ("Pelmora", box.caption) << c.name;
      EXPECT_EQ(c.message, box.text) << c.name;
      EXPECT_EQ(1, box.nButtons) << c.name;
      // The owner must be the dialog, which keeps it disabled while the box is open.
      EXPECT_EQ(hDialog, box.hOwner) << c.name;
      EXPECT_EQ(ColorText(c.crAfter), TextColorOf(hLink)) << c.name;
    });
  }
}

TEST(XSysLinkRefusal, RealShellRefusesAMissingFile) {
  XSysLink links[1];
  WithLinks({IDC_LINK_LEFT}, links, [&](HWND) {
    // No FakeShell is alive here, so the call reaches the system, and 2 is its code for a file
    // that was not found.
    links[0].SetAddress("C:\\tavik-no-such-folder\\no-such-file.tavik");
    MessageBoxCatcher catcher;
    ClickAt(links[0].m_hWnd, ClientMiddle(links[0].m_hWnd));
    ASSERT_EQ(1u, catcher.m_boxes.size());
    EXPECT_EQ("ERROR:2 Cannot follow link.", catcher.m_boxes[0].text);
    EXPECT_EQ(ColorText(kLinkBlue), TextColorOf(links[0].m_hWnd));
  });
}
