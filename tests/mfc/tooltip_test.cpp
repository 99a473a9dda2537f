// CToolTipCtrl: the popup it creates, tools by window and by rectangle, and the
// window it reports under a point.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <string>

#include "test_support.h"

namespace {

// Checks a tooltip control by reading its tools back with TTM_ENUMTOOLS and by asking it which
// window lies under a point. Each test creates the tip inside the dialog's modal loop, where the
// owner and its controls exist. ToolAt asks for one tool by index and has the control copy the tip
// text into the caller's buffer, so each call overwrites the text of the one before.
TOOLINFOA ToolAt(CToolTipCtrl& tip, UINT index, char* text) {
  TOOLINFOA ti = {};
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.lpszText = text;
  tip.SendMessage(TTM_ENUMTOOLSA, index, reinterpret_cast<LPARAM>(&ti));
  return ti;
}

TEST(ToolTip, CreatesAnOwnedPopupAndRegistersTools) {
  HookDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    // Lives inside the body, so its destructor removes the popup before the dialog ends.
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&dlg, TTS_ALWAYSTIP | TTS_BALLOON));
    EXPECT_EQ(tip.GetStyle() & (WS_POPUP | 0x41), static_cast<DWORD>(WS_POPUP | 0x41));
    EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), dlg.m_hWnd);

    CWnd* pEdit = dlg.GetDlgItem(IDC_TEST_EDIT1);
    CWnd* pLabel = dlg.GetDlgItem(IDC_TEST_LABEL);
    const RECT area = {1, 2, 30, 12};
    EXPECT_TRUE(tip.AddTool(pEdit, "Edit tip"));
    // A rectangle tool is known by its window and id together, so the update below must pass the
    // same pLabel and 1.
    EXPECT_TRUE(tip.AddTool(pLabel, "Label tip", &area, 1));
    EXPECT_FALSE(tip.AddTool(nullptr, "none"));
    // The refused null window must not leave an entry behind, so two tools remain out of three
    // calls.
    ASSERT_EQ(tip.SendMessage(TTM_GETTOOLCOUNT), 2);

    char text[80] = "";
    const TOOLINFOA byWindow = ToolAt(tip, 0, text);
    // TTF_SUBCLASS is in the mask to show that it is not set: the tip does not hook the tool's
    // window, so mouse messages have to be relayed to it.
    EXPECT_EQ(byWindow.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), static_cast<UINT>(TTF_IDISHWND));
    EXPECT_EQ(byWindow.uId, reinterpret_cast<UINT_PTR>(pEdit->m_hWnd));
    EXPECT_EQ(byWindow.hwnd, dlg.m_hWnd) << "owned by the control's parent";
    EXPECT_STREQ(text, "Edit tip");

    const TOOLINFOA byRect = ToolAt(tip, 1, text);
    EXPECT_EQ(byRect.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), 0u);
    EXPECT_EQ(byRect.uId, 1u);
    EXPECT_EQ(byRect.hwnd, pLabel->m_hWnd);
    EXPECT_TRUE(::EqualRect(&byRect.rect, &area));
    EXPECT_STREQ(text, "Label tip");

    tip.UpdateTipText("Changed", pLabel, 1);
    // Fills text afresh from the control; without this the comparison would still see the old tip.
    ToolAt(tip, 1, text);
    EXPECT_STREQ(text, "Changed");
    tip.UpdateTipText("Edit changed", pEdit);
    ToolAt(tip, 0, text);
    EXPECT_STREQ(text, "Edit changed");
  };
  dialog.DoModal();
}

// The system's own WindowFromPoint passes over disabled windows, so the control's answer to
// TTM_WINDOWFROMPOINT has to find them in another way.
TEST(ToolTip, WindowFromPointFindsDisabledControls) {
  HookDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&dlg, TTS_ALWAYSTIP));
    HWND hEnabled = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_EDIT1);
    HWND hDisabled = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_EDIT2);
    ::EnableWindow(hDisabled, FALSE);
    struct Case {
      const char* name;
      HWND hControl;
    };
    for (const Case c : {Case{"enabled", hEnabled}, Case{"disabled", hDisabled}}) {
      RECT rect;
      ::GetWindowRect(c.hControl, &rect);
      // The centre in screen coordinates, which is what both GetWindowRect gives and the message
      // expects.
      POINT pt = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
      const HWND hFound = reinterpret_cast<HWND>(tip.SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&pt)));
      EXPECT_EQ(hFound, c.hControl) << c.name;
    }
  };
  dialog.DoModal();
}

TEST(ToolTip, DestroyedWithItsOwner) {
  HWND hTip = nullptr;
  // Declared outside the body so that the object outlives the dialog and can be checked after
  // DoModal. The handle is copied to hTip because m_hWnd is cleared by then.
  CToolTipCtrl tip;
  HookDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    tip.Create(&dlg);
    hTip = tip.m_hWnd;
  };
  dialog.DoModal();
  EXPECT_FALSE(::IsWindow(hTip));
  EXPECT_EQ(tip.m_hWnd, nullptr) << "unbound, so its destructor destroys nothing";
}

}  // namespace
