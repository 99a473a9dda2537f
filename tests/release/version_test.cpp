// The version that TavikLL.exe shows Windows and the user: its version block
// and its About box's version line, both taken from the build's one version.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the version out of the built program in two places, its version resource and the text line
// of its About dialog, and compares both with the values given by the build. The program is never
// started: the first test loads its version block from the file, the second maps the file as data
// and creates the dialog from its template. ProgramPath looks for the executable in the folder of
// the running test.
const WORD kAboutTemplate = 100;
const int kVersionLineId = 1007;

std::string ProgramPath() {
  char path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string own(path, length);
  // Adding 1 keeps the separator. With no separator, npos + 1 wraps to 0 and leaves just the bare
  // file name.
  return own.substr(0, own.find_last_of("\\/") + 1) + "TavikLL.exe";
}

// An empty result stands for each kind of failure, a file that is missing as well as one without a
// version resource.
std::vector<BYTE> VersionBlock(const std::string& file) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(file.c_str(), &ignored);
  std::vector<BYTE> block(size);
  if (size == 0 || !::GetFileVersionInfoA(file.c_str(), 0, size, block.data())) block.clear();
  return block;
}

// Looks only in the string table for this one language and code page. A missing string gives
// "(none)", which then fails the comparison with a readable message.
std::string StringValue(std::vector<BYTE>& block, const char* name) {
  const std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
  char* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) return "(none)";
  return std::string(value);
}

// Returning FALSE leaves every message to the default dialog handling; the test only needs the
// controls to exist.
INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

TEST(Version, VersionBlockCarriesTheBuildVersionAndName) {
  std::vector<BYTE> block = VersionBlock(ProgramPath());
  ASSERT_FALSE(block.empty()) << "no version block in " << ProgramPath();

  // Will point into block, so it is not freed and is valid only while block lives unchanged.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first, so version 1.2 becomes 0x00010002. The same order puts the
  // patch number above the build number in the next line.
  const DWORD high = MAKELONG(EXPECTED_VERSION_MINOR, EXPECTED_VERSION_MAJOR);
  const DWORD low = MAKELONG(EXPECTED_VERSION_BUILD, EXPECTED_VERSION_PATCH);
  EXPECT_EQ(high, fixed->dwFileVersionMS);
  EXPECT_EQ(low, fixed->dwFileVersionLS);
  EXPECT_EQ(high, fixed->dwProductVersionMS);
  EXPECT_EQ(low, fixed->dwProductVersionLS);

  EXPECT_EQ(EXPECTED_VERSION_TEXT, StringValue(block, "FileVersion"));
  EXPECT_EQ(EXPECTED_VERSION_TEXT, StringValue(block, "ProductVersion"));
  EXPECT_EQ(EXPECTED_PRODUCT_NAME, StringValue(block, "FileDescription"));
  EXPECT_EQ(EXPECTED_PRODUCT_NAME, StringValue(block, "ProductName"));
}

// The line is the product name and the version without its build number.
TEST(Version, AboutBoxVersionLineNamesTheRelease) {
  // Mapped as data, so none of the program's code runs and its resources can still be found.
  HMODULE program = ::LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, program) << ProgramPath();
  HRSRC found = ::FindResourceA(program, MAKEINTRESOURCEA(kAboutTemplate), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
  ASSERT_NE(nullptr, found);
  // The template points into the mapped file, so the library must stay loaded until the dialog has
  // been created.
  auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(::LockResource(::LoadResource(program, found)));
  HWND about = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), dialogTemplate, nullptr, IgnoreMessages, 0);
  ASSERT_NE(nullptr, about);
  char line[128] = {};
  ::GetDlgItemTextA(about, kVersionLineId, line, sizeof line);
  ::DestroyWindow(about);
  ::FreeLibrary(program);

  // The build number is left out: 1, 2 and 3 give "1.2.3".
  const std::string release = std::to_string(EXPECTED_VERSION_MAJOR) + "." + std::to_string(EXPECTED_VERSION_MINOR) +
                              "." + std::to_string(EXPECTED_VERSION_PATCH);
  EXPECT_EQ(std::string(EXPECTED_PRODUCT_NAME) + " Version " + release, line);
}
