// CString and the run-time class records of DECLARE_DYNAMIC and IMPLEMENT_DYNAMIC.
#include <gtest/gtest.h>

#include <afxwin.h>

namespace {

// Checks CString's formatting, copying and conversion, and the class records that the DYNAMIC
// macros build. Exclaim formats a string into itself, so Format has to finish reading its
// arguments before it replaces the text, and the caller's string must stay as it was.
CString Exclaim(CString text) {
  text.Format("%s!", static_cast<LPCTSTR>(text));
  return text;
}

TEST(CStringTest, FormatsCopiesAndPassesByValue) {
  CString empty, fromNull(nullptr);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(fromNull.IsEmpty());
  EXPECT_STREQ(empty, "");

  CString text;
  // 31 is 1F in hexadecimal and 2.5 is padded with zeros to five characters, 002.5, which makes 16
  // characters in all.
  text.Format("ERROR:%X %s %05.1f", 31u, "x", 2.5);
  EXPECT_STREQ(text, "ERROR:1F x 002.5");
  EXPECT_EQ(text.GetLength(), 16);

  CString copy = text;
  copy = "other";
  EXPECT_STREQ(text, "ERROR:1F x 002.5");
  EXPECT_STREQ(Exclaim(copy), "other!");
  EXPECT_STREQ(copy, "other");
}

class DynamicStatic : public CStatic {
  DECLARE_DYNAMIC(DynamicStatic)
};

IMPLEMENT_DYNAMIC(DynamicStatic, CStatic)

TEST(RuntimeClass, RecordsNameBaseSchemaAndNoCreation) {
  DynamicStatic object;
  // Asking through the base type shows that the lookup is virtual and gives the record of the real
  // class.
  const CObject& asObject = object;
  const CRuntimeClass* pClass = asObject.GetRuntimeClass();
  ASSERT_EQ(pClass, RUNTIME_CLASS(DynamicStatic));
  EXPECT_STREQ(pClass->m_lpszClassName, "DynamicStatic");
  EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(DynamicStatic)));
  // IMPLEMENT_DYNAMIC marks a class that cannot be serialized with this schema, and gives it no
  // creation function.
  EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
  EXPECT_EQ(pClass->m_pfnCreateObject, nullptr);
  ASSERT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CStatic));
  EXPECT_STREQ(pClass->m_pBaseClass->m_lpszClassName, "CStatic");
  EXPECT_EQ(pClass->m_pBaseClass->m_pBaseClass, RUNTIME_CLASS(CWnd));
}

}  // namespace
