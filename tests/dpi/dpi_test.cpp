// The program at the display's scale: the manifest it carries, Common Controls 6, the
// pictures drawn for the dialogs' scale shown pixel for pixel, texts that fit their
// controls, and a window that fits a 1366 x 768 screen at 150 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AboutDialog.h"
#include "ConverterDialog.h"
#include "ScaledArt.h"

namespace {

class DpiTestApp : public CWinApp {
 public:
  DpiTestApp() : CWinApp("dpi_tests") { SetRegistryKey("halvern-tests"); }
};

DpiTestApp theApp;

constexpr UINT kTickMs = 50;
constexpr int kMaxTicks = 200;

// Runs the converter dialog; each step runs from a thread timer inside whichever modal
// loop is current, and returns false while what it waits for has not happened yet.
void RunConverter(std::vector<std::function<bool(HWND hDlg)>> steps) {
  static std::vector<std::function<bool(HWND)>>* s_pSteps;
  static size_t s_nNext;
  static int s_nTicks;
  static bool s_bBusy;
  s_pSteps = &steps;
  s_nNext = 0;
  s_nTicks = 0;
  s_bBusy = false;
  const UINT_PTR nTimer = ::SetTimer(nullptr, 0, kTickMs, [](HWND, UINT, UINT_PTR, DWORD) {
    CWnd* pMain = AfxGetMainWnd();
    if (s_bBusy || pMain == nullptr || pMain->m_hWnd == nullptr) return;
    s_bBusy = true;
    if (s_nNext < s_pSteps->size() && (*s_pSteps)[s_nNext](pMain->m_hWnd)) ++s_nNext;
    if (s_nNext == s_pSteps->size() || ++s_nTicks > kMaxTicks) {
      if (s_nNext < s_pSteps->size()) ADD_FAILURE() << "step " << s_nNext << " still waiting";
      s_nNext = s_pSteps->size();
      ::PostMessageA(pMain->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    }
    s_bBusy = false;
  });
  ConverterDialog dlg;
  theApp.m_pMainWnd = &dlg;
  dlg.DoModal();
  ::KillTimer(nullptr, nTimer);
  EXPECT_EQ(steps.size(), s_nNext) << "steps done";
}

HWND AboutBox() { return ::FindWindowA(nullptr, "About Tavik LL..."); }

UINT ScreenDpi() {
  HDC hDC = ::GetDC(nullptr);
  const int nDpi = ::GetDeviceCaps(hDC, LOGPIXELSY);
  ::ReleaseDC(nullptr, hDC);
  return static_cast<UINT>(nDpi);
}

// The pixels of a bitmap, or of a window's client area as the screen shows it, 0x00RRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<DWORD> rgb;
  DWORD At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

Pixels ReadBitmap(HDC hDC, HBITMAP hBitmap, int width, int height) {
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgb.resize(static_cast<size_t>(width) * height);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  ::GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(height), pixels.rgb.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

Pixels ResourceBitmap(UINT nID) {
  HBITMAP hBitmap = static_cast<HBITMAP>(
      ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP bm = {};
  ::GetObjectA(hBitmap, sizeof bm, &bm);
  HDC hDC = ::GetDC(nullptr);
  Pixels pixels = ReadBitmap(hDC, hBitmap, bm.bmWidth, bm.bmHeight);
  ::ReleaseDC(nullptr, hDC);
  ::DeleteObject(hBitmap);
  return pixels;
}

Pixels Screen(HWND hWnd) {
  ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT client;
  ::GetClientRect(hWnd, &client);
  HDC hWindowDC = ::GetDC(hWnd);
  HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
  HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, client.right, client.bottom);
  HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
  ::BitBlt(hMemDC, 0, 0, client.right, client.bottom, hWindowDC, 0, 0, SRCCOPY);
  ::SelectObject(hMemDC, hOld);
  Pixels pixels = ReadBitmap(hMemDC, hBitmap, client.right, client.bottom);
  ::DeleteObject(hBitmap);
  ::DeleteDC(hMemDC);
  ::ReleaseDC(hWnd, hWindowDC);
  return pixels;
}

// Pixels of the picture that the control shows otherwise than the bitmap has them, within the
// dialog's edges; where bSeeThrough, the bitmap's white shows the dialog's own colour.
int Mismatches(HWND hPicture, UINT nIDBitmap, bool bSeeThrough) {
  const DWORD dialogColour = Screen(::GetParent(hPicture)).At(1, 1);
  const Pixels shown = Screen(hPicture);
  const Pixels drawn = ResourceBitmap(nIDBitmap);
  RECT parent;
  ::GetClientRect(::GetParent(hPicture), &parent);
  ::MapWindowPoints(::GetParent(hPicture), hPicture, reinterpret_cast<POINT*>(&parent), 2);
  const int width = std::min({shown.width, drawn.width, static_cast<int>(parent.right)});
  const int height = std::min({shown.height, drawn.height, static_cast<int>(parent.bottom)});
  int nBad = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const DWORD expected = bSeeThrough && drawn.At(x, y) == 0xFFFFFF ? dialogColour : drawn.At(x, y);
      if (shown.At(x, y) != expected && nBad++ == 0)
        ADD_FAILURE() << "first at " << x << "," << y << ": shown " << std::hex << shown.At(x, y) << ", expected "
                      << expected << std::dec << "; shown " << shown.width << "x" << shown.height << ", drawn "
                      << drawn.width << "x" << drawn.height;
    }
  }
  return nBad;
}

struct Scale {
  UINT nPercent;
  UINT nIDBiplane;
  UINT nIDBanner;
};
constexpr Scale kScales[] = {
    {100, IDB_BIPLANE, IDB_BANNER},           {125, IDB_BIPLANE_125, IDB_BANNER_125},
    {150, IDB_BIPLANE_150, IDB_BANNER_150},   {200, IDB_BIPLANE_200, IDB_BANNER_200},
    {250, IDB_BIPLANE_250, IDB_BANNER_250},
};

// The scale drawn for a layout of nPercent: the largest not above it, give or take 10 % for font rounding.
const Scale& ScaleFor(UINT nPercent) {
  const Scale* pPick = &kScales[0];
  for (const Scale& scale : kScales)
    if (scale.nPercent <= nPercent * 11 / 10) pPick = &scale;
  return *pPick;
}

std::string Text(HWND hWnd) {
  char text[256] = "";
  ::GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

// Each line's width in the control's font; mnemonic ampersands are not drawn.
SIZE TextExtent(HWND hWnd, std::string text) {
  if (!(::GetWindowLongPtrA(hWnd, GWL_STYLE) & SS_NOPREFIX))
    for (size_t at; (at = text.find('&')) != std::string::npos;) text.erase(at, 1);
  HDC hDC = ::GetDC(hWnd);
  HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageA(hWnd, WM_GETFONT, 0, 0)));
  SIZE extent = {0, 0};
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(text.find('\n', start), text.size());
    SIZE line = {0, 0};
    ::GetTextExtentPoint32A(hDC, text.c_str() + start, static_cast<int>(end - start), &line);
    extent.cx = std::max(extent.cx, line.cx);
    extent.cy += line.cy;
    if (end == text.size()) break;
    start = end + 1;
  }
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(hWnd, hDC);
  return extent;
}

// Controls of the dialog whose text is cut off: the text's extent against the room the control gives it.
std::vector<std::string> ClippedTexts(HWND hDlg) {
  std::vector<std::string> clipped;
  for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    char className[32] = "";
    ::GetClassNameA(hChild, className, sizeof className);
    const std::string kind = className;
    const LONG_PTR style = ::GetWindowLongPtrA(hChild, GWL_STYLE);
    const std::string text = Text(hChild);
    if (text.empty() || kind == "msctls_updown32" || (kind == "Static" && (style & SS_TYPEMASK) == SS_BITMAP))
      continue;
    RECT client;
    ::GetClientRect(hChild, &client);
    int room = client.right, roomHeight = client.bottom;
    if (kind == "Button" && (style & BS_TYPEMASK) != BS_GROUPBOX) {
      room -= 2 * ::GetSystemMetrics(SM_CXEDGE) + 2;  // the push button's edge and focus frame
    } else if (kind == "Edit") {
      const LRESULT margins = ::SendMessageA(hChild, EM_GETMARGINS, 0, 0);
      room -= LOWORD(margins) + HIWORD(margins);
    }
    const SIZE extent = TextExtent(hChild, text);
    if (extent.cx > room || extent.cy > roomHeight)
      clipped.push_back("\"" + text + "\" needs " + std::to_string(extent.cx) + "x" + std::to_string(extent.cy) +
                        ", has " + std::to_string(room) + "x" + std::to_string(roomHeight));
  }
  return clipped;
}

}  // namespace

TEST(Manifest, TheProgramCarriesItAsTheTestsDo) {
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program = path;
  program = program.substr(0, program.find_last_of("\\/") + 1) + "TavikLL.exe";
  HMODULE hProgram = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(hProgram, nullptr) << program;
  auto manifestOf = [](HMODULE hModule) {
    HRSRC hResource = ::FindResourceA(hModule, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (hResource == nullptr) return std::string();
    const char* p = static_cast<const char*>(::LockResource(::LoadResource(hModule, hResource)));
    return std::string(p, ::SizeofResource(hModule, hResource));
  };
  const std::string carried = manifestOf(hProgram);
  ::FreeLibrary(hProgram);
  EXPECT_EQ(carried, manifestOf(::GetModuleHandleA(nullptr)));
  for (const char* part : {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "true/pm", "asInvoker"})
    EXPECT_NE(carried.find(part), std::string::npos) << part;
}

// The manifest's dependency makes the loader bind the program to version 6, which Wine
// keeps under winsxs; without it comctl32.dll comes from system32.
TEST(CommonControls, VersionSixIsTheOneTheControlsUse) {
  RunConverter({[](HWND hDlg) {
    EXPECT_NE(::GetDlgItem(hDlg, IDC_DIGITS_SPIN), nullptr);
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(::GetModuleHandleA("comctl32.dll"), path, MAX_PATH);
    std::string module = path;
    for (char& c : module) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(module.find("common-controls"), std::string::npos) << path;
    EXPECT_NE(module.find("_6.0."), std::string::npos) << path;
    return true;
  }});
}

TEST(ConverterAtThisScale, FitsA1366x768ScreenAt150PercentWithNoTextCutOff) {
  RunConverter({[](HWND hDlg) {
    RECT window;
    ::GetWindowRect(hDlg, &window);
    const UINT nDpi = ScreenDpi();
    // The same layout at 144 DPI, on a 768-pixel screen less a 48-pixel taskbar.
    EXPECT_LE(::MulDiv(window.right - window.left, 144, static_cast<int>(nDpi)), 1366);
    EXPECT_LE(::MulDiv(window.bottom - window.top, 144, static_cast<int>(nDpi)), 768 - 48);
    EXPECT_EQ(ClippedTexts(hDlg), std::vector<std::string>());
    return true;
  }});
}

TEST(ConverterAtThisScale, ShowsTheBiplaneDrawnForItsScale) {
  RunConverter({[](HWND hDlg) {
    const Scale& scale = ScaleFor(ScaledArt::LayoutPercent(hDlg));
    HWND hPicture = ::GetDlgItem(hDlg, IDC_PICTURE);
    const Pixels drawn = ResourceBitmap(scale.nIDBiplane);
    RECT client;
    ::GetClientRect(hPicture, &client);
    EXPECT_EQ(client.right, drawn.width) << scale.nPercent << " %";
    EXPECT_EQ(client.bottom, drawn.height) << scale.nPercent << " %";
    EXPECT_EQ(Mismatches(hPicture, scale.nIDBiplane, true), 0) << scale.nPercent << " %";
    return true;
  }});
}

TEST(AboutAtThisScale, TheBannerDrawnForTheScaleFillsTheTopAndNoTextIsCutOff) {
  RunConverter({[](HWND hDlg) {
                  ::PostMessageA(::GetDlgItem(hDlg, IDC_ABOUT), BM_CLICK, 0, 0);
                  return true;
                },
                [](HWND) {
                  HWND hAbout = AboutBox();
                  if (hAbout == nullptr) return false;
                  // The About box's font scales smoothly, so its layout follows the DPI.
                  const UINT nLayout = ScaledArt::LayoutPercent(hAbout);
                  const Scale& scale = ScaleFor(nLayout);
                  EXPECT_EQ(scale.nPercent, ScaleFor(::MulDiv(ScreenDpi(), 100, 96)).nPercent);
                  HWND hBanner = ::GetDlgItem(hAbout, IDC_BANNER_LINK);
                  RECT banner, client;
                  ::GetWindowRect(hBanner, &banner);
                  ::MapWindowPoints(nullptr, hAbout, reinterpret_cast<POINT*>(&banner), 2);
                  ::GetClientRect(hAbout, &client);
                  EXPECT_LE(banner.left, 0);
                  EXPECT_EQ(banner.top, 0);
                  EXPECT_GE(banner.right, client.right) << "edge to edge";
                  // The box in the template, 169 x 84 dialog units: the picture covers it.
                  RECT box = {0, 0, 169, 84};
                  ::MapDialogRect(hAbout, &box);
                  EXPECT_GE(banner.right, box.right);
                  EXPECT_GE(banner.bottom, box.bottom);
                  EXPECT_EQ(Mismatches(hBanner, scale.nIDBanner, false), 0) << scale.nPercent << " %";
                  EXPECT_EQ(ClippedTexts(hAbout), std::vector<std::string>());
                  ::PostMessageA(hAbout, WM_COMMAND, IDOK, 0);
                  return true;
                },
                [](HWND) { return AboutBox() == nullptr; }});
}

int SmallIconWidth(HWND hDlg) {
  ICONINFO info = {};
  if (!::GetIconInfo(reinterpret_cast<HICON>(::SendMessageA(hDlg, WM_GETICON, ICON_SMALL, 0)), &info)) return 0;
  BITMAP colour = {};
  ::GetObjectA(info.hbmColor, sizeof colour, &colour);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  return colour.bmWidth;
}

// A move to a monitor of another scale: the caption's icon for the new DPI, the picture for the
// layout the system gives the dialog there (Wine keeps one scale, so the layout stays).
TEST(ConverterAtThisScale, ADpiChangeBringsTheIconAndPictureForTheNewScale) {
  RunConverter({[](HWND hDlg) {
    EXPECT_EQ(SmallIconWidth(hDlg), ::GetSystemMetrics(SM_CXSMICON));
    const UINT nOtherDpi = ScreenDpi() == 192 ? 96 : 192;
    RECT window;
    ::GetWindowRect(hDlg, &window);
    ::SendMessageA(hDlg, WM_DPICHANGED, MAKEWPARAM(nOtherDpi, nOtherDpi), reinterpret_cast<LPARAM>(&window));
    EXPECT_EQ(SmallIconWidth(hDlg), nOtherDpi == 192 ? 32 : 16);
    const Scale& scale = ScaleFor(ScaledArt::LayoutPercent(hDlg));
    EXPECT_EQ(Mismatches(::GetDlgItem(hDlg, IDC_PICTURE), scale.nIDBiplane, true), 0);
    return true;
  }});
}

// The icon group has an image with alpha at each size the shell asks for, the cursor at 32, 48
// and 64 pixels with its hot spot on the fingertip.
TEST(Resources, IconAndCursorAtEverySize) {
  HMODULE hModule = ::GetModuleHandleA(nullptr);
  HRSRC hGroup = ::FindResourceA(hModule, MAKEINTRESOURCEA(IDI_MAINFRAME), MAKEINTRESOURCEA(14));
  ASSERT_NE(hGroup, nullptr);
  BYTE* pGroup = static_cast<BYTE*>(::LockResource(::LoadResource(hModule, hGroup)));
  for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
    const int nID = ::LookupIconIdFromDirectoryEx(pGroup, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC hIcon = ::FindResourceA(hModule, MAKEINTRESOURCEA(nID), MAKEINTRESOURCEA(3));
    ASSERT_NE(hIcon, nullptr) << size;
    const BYTE* pImage = static_cast<const BYTE*>(::LockResource(::LoadResource(hModule, hIcon)));
    if (size == 256) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(pImage) + 1, 3), "PNG") << "256 pixels as PNG";
      continue;
    }
    const BITMAPINFOHEADER* pHeader = reinterpret_cast<const BITMAPINFOHEADER*>(pImage);
    EXPECT_EQ(pHeader->biWidth, size);
    EXPECT_EQ(pHeader->biBitCount, 32) << size << " pixels with alpha";
  }
  for (int size : {32, 48, 64}) {
    HCURSOR hCursor = static_cast<HCURSOR>(
        ::LoadImageA(hModule, MAKEINTRESOURCEA(IDC_HAND_CURSOR), IMAGE_CURSOR, size, size, LR_DEFAULTCOLOR));
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(hCursor, &info)) << size;
    BITMAP mask = {};
    ::GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, size);
    EXPECT_EQ(info.yHotspot, 0u) << "the fingertip is the top row";
    EXPECT_EQ(info.xHotspot, static_cast<DWORD>(6 * size / 32)) << size;
    if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyCursor(hCursor);
  }
}
