// CWinApp's names and its profile functions against the real registry.
#include <gtest/gtest.h>

#include <string>

#include "test_app.h"

namespace {

// Tests the application object's names and its integer profile functions against the current
// user's part of the real registry. ProfileTest deletes its key tree before and after each test
// and sets the registry key again, so every such test starts without stored values. KeyExists,
// SetRawValue and direct registry calls go around theApp, so a mistake made alike in writing and
// reading cannot cancel itself out.
constexpr char kCompany[] = "TavikLayerTest";
constexpr char kCompanyPath[] = "Software\\TavikLayerTest";
// The last part must equal theApp's name, which the names test expects to be mfc_tests; renaming
// the executable means changing this path too.
constexpr char kAppPath[] = "Software\\TavikLayerTest\\mfc_tests";

// Any failure to open counts as absent, including a key that exists but may not be read.
bool KeyExists(const char* path) {
  HKEY hKey = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
  ::RegCloseKey(hKey);
  return true;
}

// Creates the key if needed and opens it otherwise. A failed ASSERT leaves only this helper, and
// the calling test carries on.
void SetRawValue(const char* name, DWORD type, const void* data, DWORD size) {
  HKEY hKey = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kAppPath, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExA(hKey, name, 0, type, static_cast<const BYTE*>(data), size);
  ::RegCloseKey(hKey);
}

class ProfileTest : public ::testing::Test {
 protected:
  // Deletes first as well, since a run that was broken off leaves its keys behind. The result is
  // ignored because normally there is nothing to delete.
  void SetUp() override {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyPath);
    theApp.SetRegistryKey(kCompany);
  }
  void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyPath); }
};

TEST(ApplicationNames, NameAndHelpPathComeFromTheExecutable) {
  char path[MAX_PATH];
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string expectedHelp = path;
  // Only the last dot counts: C:\a.b\mfc_tests.exe becomes C:\a.b\mfc_tests.HLP.
  expectedHelp = expectedHelp.substr(0, expectedHelp.rfind('.')) + ".HLP";
  EXPECT_STREQ(theApp.m_pszAppName, "mfc_tests");
  EXPECT_EQ(std::string(theApp.m_pszHelpFilePath), expectedHelp);
  EXPECT_EQ(AfxGetApp(), &theApp);
}

TEST_F(ProfileTest, ReadingCreatesTheKeysAndGivesTheDefault) {
  EXPECT_FALSE(KeyExists(kCompanyPath));
  EXPECT_EQ(static_cast<int>(theApp.GetProfileInt("", "FractionalDigits", 4)), 4);
  EXPECT_TRUE(KeyExists(kAppPath));
}

TEST_F(ProfileTest, WrittenValuesLieInTheApplicationKeyAsDwords) {
  // Zero must be told apart from a missing value, which would give 4. The value -3 is stored as
  // the DWORD 0xFFFFFFFD and has to survive the way back.
  for (const int value : {7, 0, -3, 2147483647}) {
    ASSERT_TRUE(theApp.WriteProfileInt("", "FractionalDigits", value)) << value;
    EXPECT_EQ(static_cast<int>(theApp.GetProfileInt("", "FractionalDigits", 4)), value) << value;
    DWORD type = REG_NONE, stored = 0, size = sizeof stored;
    EXPECT_EQ(::RegGetValueA(HKEY_CURRENT_USER, kAppPath, "FractionalDigits", RRF_RT_ANY, &type, &stored, &size),
              ERROR_SUCCESS)
        << value;
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << value;
    EXPECT_EQ(static_cast<int>(stored), value) << value;
  }
}

TEST_F(ProfileTest, ValuesOfOtherTypesGiveTheDefault) {
  const DWORD dword = 9;
  const ULONGLONG qword = 9;
  struct Case {
    const char* name;
    DWORD type;
    const void* data;
    DWORD size;
    int expected;
  };
  // The binary case holds the same four bytes as the dword, so the type and not the size must
  // decide. Data of 9 against a default of 4 makes a misread value visible.
  const Case cases[] = {
      {"dword", REG_DWORD, &dword, sizeof dword, 9},
      {"string", REG_SZ, "9", 2, 4},
      {"binary of four bytes", REG_BINARY, &dword, sizeof dword, 4},
      {"qword", REG_QWORD, &qword, sizeof qword, 4},
  };
  for (const Case& c : cases) {
    SetRawValue(c.name, c.type, c.data, c.size);
    EXPECT_EQ(static_cast<int>(theApp.GetProfileInt("", c.name, 4)), c.expected) << c.name;
  }
}

TEST_F(ProfileTest, ANamedSectionIsASubkey) {
  ASSERT_TRUE(theApp.WriteProfileInt("Window", "Left", 12));
  EXPECT_TRUE(KeyExists("Software\\TavikLayerTest\\mfc_tests\\Window"));
  EXPECT_EQ(theApp.GetProfileInt("Window", "Left", 0), 12u);
  // The same name read without a section must not find the value in the subkey.
  EXPECT_EQ(theApp.GetProfileInt("", "Left", 0), 0u);
}

}  // namespace
